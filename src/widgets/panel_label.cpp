#include "widgets/panel_label.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QWheelEvent>

namespace vexlo {

// Takes the focus for the panel, which shows it, at the panel's place in the
// Tab order however much later the panel became clickable. Keys it gets go on
// to the panel, its parent, as it takes none. It has no size, so it is never
// painted and never in the mouse's way.
class PanelLabel::TabStop : public QWidget {
 public:
  explicit TabStop(PanelLabel& panel) : QWidget(&panel) {
    setFocusPolicy(Qt::TabFocus);
    setGeometry(0, 0, 0, 0);
    // Qt orders only widgets that take the focus.
    panel.setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(&panel, this);
    panel.setFocusPolicy(Qt::NoFocus);
    show();
  }

 protected:
  void focusInEvent(QFocusEvent*) override { parentWidget()->update(); }
  void focusOutEvent(QFocusEvent*) override { parentWidget()->update(); }
};

PanelLabel::PanelLabel(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void PanelLabel::SetFixedTextWidth(int width) {
  const QMargins margins = contentsMargins();
  fixed_size_ = QSize(width, fontMetrics().height() + margins.top() + margins.bottom() + 2 * margin());
  updateGeometry();
}

QSize PanelLabel::sizeHint() const { return fixed_size_.isValid() ? fixed_size_ : QLabel::sizeHint(); }

QSize PanelLabel::minimumSizeHint() const { return fixed_size_.isValid() ? fixed_size_ : QLabel::minimumSizeHint(); }

void PanelLabel::SetClickable(bool clickable) {
  if (clickable == clickable_) return;
  clickable_ = clickable;
  if (clickable) {
    tab_stop_ = new TabStop(*this);
    setFocusProxy(tab_stop_);
    setCursor(Qt::PointingHandCursor);
  } else {
    setFocusProxy(nullptr);
    delete tab_stop_;
    tab_stop_ = nullptr;
    unsetCursor();
    DrawPressed(false);
  }
}

void PanelLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit RightPressed(event->globalPosition().toPoint());
    return;
  }
  if (event->button() == Qt::LeftButton && clickable_) DrawPressed(true);
  QLabel::mousePressEvent(event);
}

void PanelLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !pressed_) return;
  DrawPressed(false);
  if (clickable_ && rect().contains(event->position().toPoint())) emit Clicked();
}

bool PanelLabel::Turnable() const { return isSignalConnected(QMetaMethod::fromSignal(&PanelLabel::Turned)); }

void PanelLabel::wheelEvent(QWheelEvent* event) {
  if (!Turnable()) {
    QLabel::wheelEvent(event);
    return;
  }
  event->accept();
  if (const int notches = notches_.Take(*event); notches != 0) emit Turned(notches);
}

void PanelLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (clickable_ && enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    emit Clicked();
    return;
  }
  // The arrow keys move a value as one wheel notch does.
  if (Turnable() && event->modifiers() == Qt::NoModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    emit Turned(key == Qt::Key_Up ? 1 : -1);
    return;
  }
  QLabel::keyPressEvent(event);
}

void PanelLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = contentsRect();
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void PanelLabel::DrawPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  if (pressed) {
    resting_shadow_ = frameShadow();
    setFrameShadow(resting_shadow_ == QFrame::Raised ? QFrame::Sunken : QFrame::Raised);
  } else {
    setFrameShadow(resting_shadow_);
  }
}

}  // namespace vexlo
