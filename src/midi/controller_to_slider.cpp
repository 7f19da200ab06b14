/*
 * Maps a controller value onto the focused slider's range and moves that slider, and always
 * reports the value and the last edited parameter in the status line. With no focused slider both
 * bounds are 0, so the status still shows (target 0) but nothing moves.
 */
#include "midi/controller_to_slider.h"

namespace vexlo {

// Whole-number arithmetic in 64 bits. Example: min 1, max 3, v 32 gives 128 + 64 = 192, so
// quotient 1 and remainder 64, a tie with an odd quotient, so the result is 2.
int SliderTarget(int min, int max, int v) {
  if (v == 127) return max;
  // Rounded as a whole: the parity that breaks a tie is that of the sum, min included.
  const long long scaled = static_cast<long long>(min) * 128 + static_cast<long long>(v) * (max - min);
  long long quotient = scaled / 128;
  long long remainder = scaled % 128;
  // Division truncates toward zero, so a negative sum is turned into floor and remainder: −1270
  // gives −9 and −94, which become −10 and 34.
  if (remainder < 0) {
    remainder += 128;
    --quotient;
  }
  if (remainder > 64 || (remainder == 64 && quotient % 2 != 0)) ++quotient;
  return static_cast<int>(quotient);
}

ControllerToSlider::ControllerToSlider(Workspace& workspace, WorkspaceObserver& observer)
    : workspace_(workspace), observer_(observer) {}

void ControllerToSlider::Move(int v) {
  const int min = slider_ ? slider_->Min() : 0;
  const int max = slider_ ? slider_->Max() : 0;
  const std::string tool_tip = slider_ ? slider_->ToolTip() : std::string();
  const int target = SliderTarget(min, max, v);
  observer_.StatusText(" Val: " + std::to_string(target) + " Par: " + std::to_string(workspace_.last_parameter) +
                       " - " + tool_tip);
  // Controller steps that land on the same slider value call SetValue only once, so the slider's
  // change handling sends one parameter change per new value.
  if (!slider_ || previous_target_ == target) return;
  previous_target_ = target;
  slider_->SetValue(target);
}

}  // namespace vexlo
