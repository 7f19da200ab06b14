#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace vexlo::test {

// A turn of the mouse wheel over the middle of `target`; 120 is one notch away from the user.
inline void TurnWheel(QWidget& target, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF at(target.width() / 2.0, target.height() / 2.0);
  QWheelEvent wheel(at, target.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&target, &wheel);
}

}  // namespace vexlo::test
