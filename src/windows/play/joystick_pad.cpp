/*
 * Draws the pad and turns mouse drags on it into signals in pad units. PointOf and UnitsOf convert
 * between pad units and widget points over the contents rectangle, so with two pixels per unit the
 * drawing area is 254 pixels square inside the frame. SetLines stores where the lines meet and
 * repaints only on a change; paintEvent turns the upward controller y into the downward pad y.
 */
#include "windows/play/joystick_pad.h"

#include <QMouseEvent>
#include <QPainter>

namespace vexlo {

namespace {

constexpr int kPixelsPerUnit = 2;

}  // namespace

JoystickPad::JoystickPad(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  // 127 units at 2 pixels each plus the frame on both sides, the same each way.
  setFixedSize(kUnits * kPixelsPerUnit + 2 * frameWidth(), kUnits * kPixelsPerUnit + 2 * frameWidth());
  setCursor(Qt::CrossCursor);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(16, 24, 48));
  setPalette(colours);
}

void JoystickPad::SetLines(int x, int y) {
  if (x == line_x_ && y == line_y_) return;
  line_x_ = x;
  line_y_ = y;
  update();
}

QPointF JoystickPad::PointOf(QPointF units) const {
  const QRectF area = contentsRect();
  // Example: with a 254-pixel area, unit 63.5 lands 127 pixels from the area's left edge.
  return {area.left() + units.x() * area.width() / kUnits, area.top() + units.y() * area.height() / kUnits};
}

QPointF JoystickPad::UnitsOf(QPointF point) const {
  const QRectF area = contentsRect();
  return {(point.x() - area.left()) * kUnits / area.width(), (point.y() - area.top()) * kUnits / area.height()};
}

void JoystickPad::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setClipRect(contentsRect());
  // A grid of eighths, to aim by.
  painter.setPen(QPen(QColor(48, 64, 112), 1, Qt::DotLine));
  for (int i = 1; i < 8; ++i) {
    const double at = kUnits * i / 8.0;
    painter.drawLine(PointOf({at, 0}), PointOf({at, double(kUnits)}));
    painter.drawLine(PointOf({0, at}), PointOf({double(kUnits), at}));
  }
  // Controller y is flipped: 127 puts the horizontal line at the top, 0 on the bottom edge.
  const QPointF meet = PointOf({double(line_x_), double(kUnits - line_y_)});
  painter.setPen(QPen(QColor(255, 220, 0), 1));
  painter.drawLine(PointOf({0, double(kUnits - line_y_)}), meet);
  painter.drawLine(PointOf({double(line_x_), double(kUnits)}), meet);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(255, 220, 0));
  painter.drawEllipse(meet, 3, 3);
}

void JoystickPad::mousePressEvent(QMouseEvent* event) {
  // A press alone sends nothing: the pad plays when the pointer moves.
  event->accept();
}

void JoystickPad::mouseMoveEvent(QMouseEvent* event) {
  // Only the left and right buttons count; a move with neither, or with only the middle button,
  // emits nothing.
  const Qt::MouseButtons held = event->buttons() & (Qt::LeftButton | Qt::RightButton);
  if (held != Qt::NoButton) emit Dragged(UnitsOf(event->position()), held);
}

void JoystickPad::mouseReleaseEvent(QMouseEvent* event) {
  // Releases of other buttons are dropped.
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) emit Released(event->button());
}

}  // namespace vexlo
