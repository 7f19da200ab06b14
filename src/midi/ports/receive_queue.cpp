/*
 * Feeds each arriving piece through the SysEx joiner under the mutex, queues the whole messages
 * that pass the filter and counts what the joiner threw away; Drain and TakeDrops hand over and
 * empty the queue and the counts.
 */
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

bool ReceiveQueue::Receive(const Bytes& piece, const MessageTap& tap) {
  std::vector<Bytes> seen;
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    // The joiner is reset so a SysEx begun before disabling is never completed afterwards.
    if (!enabled_) {
      joiner_.Reset();
      return false;
    }
    // The joiner fills `seen` only when a tap exists; the tap itself runs after the lock is let
    // go.
    for (Bytes& message : joiner_.Feed(piece, tap ? &seen : nullptr)) {
      if (IsFiltered(message)) continue;
      Queue(std::move(message));
      changed = true;
    }
    const std::size_t overlong = joiner_.TakeOverlong();
    const std::size_t unfinished = joiner_.TakeUnfinished();
    drops_.overlong_sysex += overlong;
    drops_.unfinished_sysex += unfinished;
    changed = changed || overlong != 0 || unfinished != 0;
  }
  for (const Bytes& bytes : seen) tap(bytes);
  return changed;
}

void ReceiveQueue::Queue(Bytes message) {
  queued_bytes_ += message.size();
  queue_.push_back(std::move(message));
  // The newest message always stays, even if alone it passes the limit; older ones are dropped
  // from the front, each counted, until the total fits.
  while (queued_bytes_ > kQueuedBytesLimit && queue_.size() > 1) {
    queued_bytes_ -= queue_.front().size();
    queue_.pop_front();
    ++drops_.overflowed;
  }
}

std::vector<Bytes> ReceiveQueue::Drain() {
  std::lock_guard lock(mutex_);
  std::vector<Bytes> taken(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  queue_.clear();
  queued_bytes_ = 0;
  return taken;
}

MidiInput::Drops ReceiveQueue::TakeDrops() {
  std::lock_guard lock(mutex_);
  const MidiInput::Drops taken = drops_;
  drops_ = {};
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
