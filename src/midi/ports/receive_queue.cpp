#include "midi/ports/receive_queue.h"

namespace vexlo {

namespace {

bool IsFiltered(const Bytes& message) {
  switch (ByteAt(message, 0)) {
    case 0xF1:  // MTC quarter frame
    case 0xF8:  // timing clock
    case 0xF9:
    case 0xFE:  // active sensing
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ReceiveQueue::Receive(const Bytes& piece) {
  std::lock_guard lock(mutex_);
  if (!enabled_) {
    joiner_.Reset();
    return false;
  }
  bool queued = false;
  for (Bytes& message : joiner_.Feed(piece)) {
    if (IsFiltered(message)) continue;
    queue_.push_back(std::move(message));
    queued = true;
  }
  return queued;
}

std::vector<Bytes> ReceiveQueue::Drain() {
  std::lock_guard lock(mutex_);
  std::vector<Bytes> taken;
  taken.swap(queue_);
  return taken;
}

void ReceiveQueue::SetEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  enabled_ = enabled;
  if (!enabled) joiner_.Reset();
}

void ReceiveQueue::Reset() {
  std::lock_guard lock(mutex_);
  joiner_.Reset();
}

}  // namespace vexlo
