#pragma once

#include <chrono>
#include <cstddef>

namespace vexlo {

// Keeps a burst of sends below a byte rate. A JACK output hands RtMidi's
// 16 kB ring buffer to the server once per period and silently drops what does
// not fit, so a bank dump written at full speed loses most of its pieces.
// Short messages pass at once; a long run is spread out so that no more than
// `burst_bytes` plus one period's worth is ever waiting.
class SendPacer {
 public:
  using Clock = std::chrono::steady_clock;

  SendPacer(std::size_t bytes_per_second, std::size_t burst_bytes);

  // How long to wait, from `now`, before sending `bytes`; books them.
  Clock::duration Reserve(std::size_t bytes, Clock::time_point now);

 private:
  Clock::duration CostOf(std::size_t bytes) const;

  std::size_t bytes_per_second_;
  Clock::duration burst_;
  // When the bytes booked so far will have drained at the set rate.
  Clock::time_point drained_at_{};
};

}  // namespace vexlo
