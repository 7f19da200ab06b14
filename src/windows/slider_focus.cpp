/*
 * Registers a panel slider as the session's focused slider each time it takes the focus, so that
 * an external controller moves it.
 */
#include "windows/slider_focus.h"

#include <QAbstractSlider>
#include <QEvent>

#include "windows/controller_moves.h"

namespace vexlo {

SliderFocus::SliderFocus(QAbstractSlider& slider, Session& session)
    : QObject(&slider), slider_(slider), session_(session) {
  slider_.installEventFilter(this);
  // Makes the slider one that FocusFirstSlider may give the focus when its window is shown.
  MarkMovedByController(slider_);
}

SliderFocus::~SliderFocus() {
  // Cleared only while this slider still holds it, so the session does not keep a slider that is
  // gone.
  if (session_.slider.Focused() == this) session_.slider.SetFocusedSlider(nullptr);
}

int SliderFocus::Min() const { return slider_.minimum(); }

int SliderFocus::Max() const { return slider_.maximum(); }

std::string SliderFocus::ToolTip() const { return slider_.toolTip().toStdString(); }

void SliderFocus::SetValue(int value) { slider_.setValue(value); }

bool SliderFocus::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &slider_ && event->type() == QEvent::FocusIn) session_.slider.SetFocusedSlider(this);
  return QObject::eventFilter(watched, event);
}

}  // namespace vexlo
