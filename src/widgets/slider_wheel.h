#pragma once

#include <QPointer>

class QAbstractSlider;
class QObject;
class QWheelEvent;

namespace vexlo {

// Whole notches of a wheel: the part notches of a smooth wheel add up, and a
// turn the other way starts afresh.
class WheelNotches {
 public:
  // The whole notches `event` completes; away from the user is positive.
  int Take(const QWheelEvent& event);
  void Forget() { rest_ = 0; }

 private:
  int rest_ = 0;  // angle not yet worth a whole notch
};

// Moves a value slider (a slider, a knob, a scroll bar of its own) one step a
// wheel notch: Qt's three lines a notch suit a list, not a value of a few
// positions. The part notches of a smooth wheel add up; Ctrl or Shift still
// move a page, and the scroll bars of a list or a scroll area keep their lines.
class SliderWheel {
 public:
  // Moves `target` by `event` when it is a value slider; whether it did.
  bool Turn(QObject* target, const QWheelEvent& event);

 private:
  QPointer<QAbstractSlider> slider_;  // the one the notches belong to
  WheelNotches notches_;
};

}  // namespace vexlo
