#pragma once

#include <QPointer>

class QAbstractSlider;
class QObject;
class QWheelEvent;

namespace vexlo {

// Moves a value slider (a slider, a knob, a scroll bar of its own) one step a
// wheel notch: Qt's three lines a notch suit a list, not a value of a few
// positions. The part notches of a smooth wheel add up; Ctrl or Shift still
// move a page, and the scroll bars of a list or a scroll area keep their lines.
class SliderWheel {
 public:
  // Moves `target` by `event` when it is a value slider; whether it did.
  bool Turn(QObject* target, const QWheelEvent& event);

 private:
  QPointer<QAbstractSlider> slider_;  // the one the rest belongs to
  int rest_ = 0;                      // angle not yet worth a whole step
};

}  // namespace vexlo
