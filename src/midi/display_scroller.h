#pragma once

#include <optional>
#include <string>

namespace vexlo {

// The line the block diagram scrolls over the instrument's display: a greeting
// that moves left and a version text that moves right, one step on every
// fourth tick of the display timer.
class DisplayScroller {
 public:
  static constexpr std::size_t kLineLength = 81;

  // `version` is the number ("1.2.3") shown after "Vexlo Version ".
  explicit DisplayScroller(const std::string& version);

  // One tick of the timer: the display line when this tick moves the texts.
  std::optional<std::string> Tick();

 private:
  std::string greeting_;
  std::string version_;
  int ticks_ = 0;
};

}  // namespace vexlo
