/*
 * Keeps a bounded log of MIDI messages that several threads share, with a serial and a timestamp
 * on each. Record stamps the time since construction, takes the next serial under the mutex and
 * trims the oldest entries until both limits hold. Since hands readers a slice chosen by serial.
 * Clear empties the ring but leaves the serials running on.
 */
#include "midi/midi_capture.h"

#include <algorithm>

namespace vexlo {

std::string_view PortRoleText(MidiPortRole port) {
  switch (port) {
    case MidiPortRole::kInstrumentIn:
      return "in  instrument";
    case MidiPortRole::kKeyboardIn:
      return "in  keyboard";
    case MidiPortRole::kInstrumentOut:
      return "out instrument";
  }
  // Reached only for a value outside the three roles, and returns an empty view.
  return {};
}

MidiCapture::MidiCapture() : start_(std::chrono::steady_clock::now()) {}

void MidiCapture::Record(MidiPortRole port, const Bytes& bytes) {
  // Made outside the lock: the copy is the costly part.
  auto message = std::make_shared<CapturedMessage>();
  message->microseconds =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  message->port = port;
  message->bytes = bytes;
  std::lock_guard lock(mutex_);
  message->serial = next_++;
  bytes_ += message->bytes.size();
  ring_.push_back(std::move(message));
  // The newest message is never trimmed, even one larger than kByteLimit, so trimming never
  // empties the ring.
  while (ring_.size() > 1 && (ring_.size() > kMessageLimit || bytes_ > kByteLimit)) {
    bytes_ -= ring_.front()->bytes.size();
    ring_.pop_front();
    ++dropped_;
  }
}

MidiCapture::Taken MidiCapture::Since(std::uint64_t from, std::size_t limit) const {
  std::lock_guard lock(mutex_);
  Taken taken;
  taken.next = next_;
  taken.dropped = dropped_;
  taken.oldest_kept = ring_.empty() ? next_ : ring_.front()->serial;
  const std::uint64_t first = std::max(from, taken.oldest_kept);
  if (first >= next_) return taken;
  // Serials in the ring run without gaps from oldest_kept, so their difference is the index: from
  // 7 with oldest 5 starts at ring_[2].
  const auto begin = ring_.begin() + static_cast<std::ptrdiff_t>(first - taken.oldest_kept);
  const auto end = begin + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(limit, next_ - first));
  taken.messages.assign(begin, end);
  return taken;
}

// next_ is left as it is, so serials keep rising and a reader's saved position can still be
// compared.
void MidiCapture::Clear() {
  std::lock_guard lock(mutex_);
  ring_.clear();
  bytes_ = 0;
  dropped_ = 0;
}

}  // namespace vexlo
