#pragma once

#include <string>

#include <QEvent>

#include "midi/controller_to_slider.h"
#include "widgets/slider.h"
#include "windows/controller_moves.h"

namespace vexlo {

// A plain slider of a macro window that, with the focus, is the slider a
// controller moves; its own valueChanged handling does the rest.
class ControllerSlider : public Slider, public FocusedSlider {
 public:
  ControllerSlider(Qt::Orientation orientation, ControllerToSlider& controller, QWidget* parent)
      : Slider(orientation, parent), controller_(controller) {
    MarkMovedByController(*this);
  }
  ~ControllerSlider() override {
    if (controller_.Focused() == this) controller_.SetFocusedSlider(nullptr);
  }
  int Min() const override { return minimum(); }
  int Max() const override { return maximum(); }
  std::string ToolTip() const override { return toolTip().toStdString(); }
  void SetValue(int value) override { setValue(value); }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    controller_.SetFocusedSlider(this);
    Slider::focusInEvent(event);
  }

 private:
  ControllerToSlider& controller_;
};

}  // namespace vexlo
