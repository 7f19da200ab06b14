/*
 * A fixed 110×110 dark square that follows the left button. A press sets held_ and at_, moves
 * while held update at_, and a release clears held_; each step repaints. paintEvent draws dotted
 * centre guides and, while held, a ring at at_. Positions are in widget coordinates and go out
 * with the pad's size.
 */
#include "widgets/xy_pad.h"

#include <QMouseEvent>
#include <QPainter>

namespace vexlo {

XyPad::XyPad(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setFixedSize(110, 110);
  setCursor(Qt::CrossCursor);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(24, 40, 24));
  setPalette(colours);
}

void XyPad::paintEvent(QPaintEvent* event) {
  // The base class paints the sunken frame and the filled background first, so the guides lie on
  // top.
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QPen(QColor(0, 160, 0), 1, Qt::DotLine));
  painter.drawLine(width() / 2, 0, width() / 2, height());
  painter.drawLine(0, height() / 2, width(), height() / 2);
  if (held_) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 255, 0), 2));
    painter.drawEllipse(at_, 5, 5);
  }
}

void XyPad::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  held_ = true;
  at_ = event->position();
  update();
  emit Held(at_, QSizeF(size()), true);
}

void XyPad::mouseMoveEvent(QMouseEvent* event) {
  // held_ is checked as well as the button, so a move that follows a press with another button
  // reports nothing.
  if (!held_ || !(event->buttons() & Qt::LeftButton)) return;
  at_ = event->position();
  update();
  emit Held(at_, QSizeF(size()), false);
}

void XyPad::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !held_) return;
  held_ = false;
  update();
  emit Released();
}

}  // namespace vexlo
