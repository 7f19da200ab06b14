/*
 * Paces sends by booking each one's cost at the set rate onto a drain time, and asks a wait only
 * for whatever lies beyond the burst allowance.
 */
#include "midi/ports/send_pacer.h"

#include <algorithm>

namespace vexlo {

SendPacer::SendPacer(std::size_t bytes_per_second, std::size_t burst_bytes)
    : bytes_per_second_(bytes_per_second), burst_(0) {
  burst_ = CostOf(burst_bytes);
}

SendPacer::Clock::duration SendPacer::CostOf(std::size_t bytes) const {
  using std::chrono::nanoseconds;
  return std::chrono::duration_cast<Clock::duration>(
      nanoseconds(static_cast<long long>(bytes) * 1'000'000'000LL / static_cast<long long>(bytes_per_second_)));
}

SendPacer::Clock::duration SendPacer::Reserve(std::size_t bytes, Clock::time_point now) {
  drained_at_ = std::max(drained_at_, now) + CostOf(bytes);
  // With 32768 bytes a second and a 1024-byte burst, the allowance is 31.25 ms. An idle 256-byte
  // piece costs 7.8125 ms, so it waits zero.
  return std::max(Clock::duration::zero(), drained_at_ - burst_ - now);
}

}  // namespace vexlo
