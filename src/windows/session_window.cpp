#include "windows/session_window.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

#include "widgets/disconnect_children.h"
#include "widgets/slider_wheel.h"
#include "widgets/typed_characters.h"
#include "windows/controller_moves.h"

namespace vexlo {

// Sees the window's events before the window does.
class SessionWindow::Watch : public QObject {
 public:
  Watch(SessionWindow& owner, QWidget& window) : QObject(&window), owner_(owner), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
        SwallowsTypedCharacter(watched, *static_cast<QKeyEvent*>(event))) {
      return true;
    }
    if (type == QEvent::Wheel && wheel_.Turn(watched, *static_cast<QWheelEvent*>(event))) return true;
    if (watched != &window_) return false;
    switch (type) {
      case QEvent::KeyPress:
        return owner_.Escaped(*static_cast<QKeyEvent*>(event));
      case QEvent::Show:
        // Children made since the last showing are watched for typed characters too.
        for (QWidget* child : window_.findChildren<QWidget*>()) child->installEventFilter(this);
        since_show_.start();
        owner_.Refresh();
        // After the refresh, which shows or hides controls by the values.
        if (window_.focusWidget() == nullptr) FocusFirstSlider(window_);
        break;
      case QEvent::WindowActivate:
        if (since_show_.isValid() && since_show_.elapsed() < kActivationOfShowing) {
          since_show_.invalidate();
          break;
        }
        owner_.Refresh();
        break;
      case QEvent::WindowDeactivate:
      case QEvent::Hide:
        since_show_.invalidate();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // A window manager activates a window this soon after it is shown.
  static constexpr qint64 kActivationOfShowing = 500;

  SessionWindow& owner_;
  QWidget& window_;
  QElapsedTimer since_show_;
  SliderWheel wheel_;
};

// A window opens with the first of its sliders that an external controller
// moves in the focus, so that the controller moves it at once rather than a
// slider of a window behind.
void SessionWindow::FocusFirstSlider(QWidget& window) {
  for (QWidget* widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain()) {
    if (MovedByController(*widget) && widget->window() == &window && widget->isVisibleTo(&window) &&
        widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

SessionWindow::SessionWindow(QWidget& window, Session& session)
    : session_(session), window_(window), watch_(new Watch(*this, window)) {
  session_.observers.Add(this);
}

void SessionWindow::SetCloseButton(QAbstractButton& button) { close_button_ = &button; }

bool SessionWindow::Escaped(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape || event.modifiers() != Qt::NoModifier) return false;
  if (close_button_ != nullptr) {
    close_button_->click();
  } else if (closes_on_escape_) {
    window_.close();
  } else {
    return false;
  }
  return true;
}

SessionWindow::~SessionWindow() {
  session_.observers.Remove(this);
  window_.removeEventFilter(watch_);
  DisconnectChildren(window_);
}

}  // namespace vexlo
