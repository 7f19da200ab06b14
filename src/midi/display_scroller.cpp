#include "midi/display_scroller.h"

#include <algorithm>

namespace vexlo {

namespace {

constexpr std::size_t kGreetingLength = 40;
constexpr std::size_t kVersionLength = 41;
constexpr int kTicksPerStep = 4;

}  // namespace

DisplayScroller::DisplayScroller(const std::string& version)
    : greeting_(std::string(39, ' ') + "Thanks for playing the MicroWave" + std::string(39, ' ')),
      version_(std::string(39, ' ') + "Vexlo Version " + version + " - made with care" + std::string(91, ' ')) {}

std::optional<std::string> DisplayScroller::Tick() {
  // The count is checked before it goes up: the first step is on the fifth
  // tick, then on every fourth.
  const bool step = ticks_ >= kTicksPerStep;
  if (step) ticks_ = 0;
  ++ticks_;
  if (!step) return std::nullopt;
  std::rotate(greeting_.begin(), greeting_.begin() + 1, greeting_.end());
  std::rotate(version_.rbegin(), version_.rbegin() + 1, version_.rend());
  return greeting_.substr(0, kGreetingLength) + version_.substr(0, kVersionLength);
}

}  // namespace vexlo
