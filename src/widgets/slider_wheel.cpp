/*
 * Turns wheel events into whole notches, and notches into single slider steps. WheelNotches::Take
 * adds the angle to rest_ and hands out whole notches. SliderWheel::Turn feeds it, drops the
 * remainder when the wheel moves to another slider, and turns down the scroll bars of scroll
 * areas.
 */
#include "widgets/slider_wheel.h"

#include <cstdlib>

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace vexlo {

namespace {

constexpr int kNotch = 120;  // angle delta of one wheel notch

// Only the nearest enclosing scroll area is checked, and the bar counts just when that area uses
// it as its own vertical or horizontal bar.
bool ScrollsAnArea(const QAbstractSlider& slider) {
  const auto* bar = qobject_cast<const QScrollBar*>(&slider);
  if (bar == nullptr) return false;
  for (const QWidget* up = bar->parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
      return area->verticalScrollBar() == bar || area->horizontalScrollBar() == bar;
    }
  }
  return false;
}

}  // namespace

int WheelNotches::Take(const QWheelEvent& event) {
  const QPoint angle = event.angleDelta();
  // As Qt reads it: a sideways turn to the right is negative.
  int delta = std::abs(angle.x()) > std::abs(angle.y()) ? -angle.x() : angle.y();
  if (event.inverted()) delta = -delta;
  if ((rest_ < 0) != (delta < 0)) rest_ = 0;
  rest_ += delta;
  // Division truncates toward zero, so the rest keeps its sign: 200 gives one notch and keeps 80,
  // and a later -50 first drops that 80, then keeps -50.
  const int notches = rest_ / kNotch;
  rest_ -= notches * kNotch;
  return notches;
}

bool SliderWheel::Turn(QObject* target, const QWheelEvent& event) {
  auto* slider = qobject_cast<QAbstractSlider*>(target);
  if (slider == nullptr || ScrollsAnArea(*slider)) return false;
  if (event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) return false;
  if (slider != slider_) notches_.Forget();
  slider_ = slider;
  int notches = notches_.Take(event);
  if (slider->invertedControls()) notches = -notches;
  for (int i = 0; i < std::abs(notches); ++i) {
    slider->triggerAction(notches > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
  }
  return true;
}

}  // namespace vexlo
