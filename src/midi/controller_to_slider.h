#pragma once

#include <optional>
#include <string>

#include "core/workspace.h"
#include "core/workspace_observer.h"

namespace vexlo {

// The slider of an editor window that has the focus; a slider registers
// itself when it receives the focus.
class FocusedSlider {
 public:
  virtual ~FocusedSlider() = default;
  virtual int Min() const = 0;
  virtual int Max() const = 0;
  virtual std::string ToolTip() const = 0;
  // Moves the slider; its own change handling stores and sends the parameter.
  virtual void SetValue(int value) = 0;
};

// A controller value 0..127 moves the focused slider over its whole range.
// Driven by the keyboard controller and by the main window's remote slider.
class ControllerToSlider {
 public:
  ControllerToSlider(Workspace& workspace, WorkspaceObserver& observer);

  // Null when no slider has the focus.
  void SetFocusedSlider(FocusedSlider* slider) { slider_ = slider; }
  FocusedSlider* Focused() const { return slider_; }

  void Move(int v);

 private:
  Workspace& workspace_;
  WorkspaceObserver& observer_;
  FocusedSlider* slider_ = nullptr;
  std::optional<int> previous_target_;
};

// min + v × (max − min) / 128 rounded to the nearest whole number, halves to
// the even one; v = 127 gives max exactly.
int SliderTarget(int min, int max, int v);

}  // namespace vexlo
