/*
 * Draws one horizontal line per row over a 0..127 scale and maps mouse positions back to a row and
 * a value in those units. SetLine stores a row's bottom and top, and painting scales the painter
 * so that these values are used as coordinates directly. A press picks the row from y, emits
 * Pressed and is handled at once as the first drag. Moves emit Dragged for each held button, and a
 * release emits Released, forgetting the row only when no button is still held.
 */
#include "windows/multi/zone_picture.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace vexlo {

ZonePicture::ZonePicture(QWidget* parent) : QWidget(parent) {
  // Bottoms start at 0 and tops at 127, so each row first spans the whole scale.
  tops_.fill(kScale);
  setMinimumSize(160, kRows * 10);
  setAutoFillBackground(true);
  QPalette look = palette();
  look.setColor(QPalette::Window, QColor(24, 24, 24));
  setPalette(look);
}

void ZonePicture::SetLine(int row, int bottom, int top) {
  // Rows outside 0..7 are ignored.
  if (row < 0 || row >= kRows) return;
  bottoms_[row] = bottom;
  tops_[row] = top;
  update();
}

void ZonePicture::SetCurrentRow(int row) {
  current_row_ = row;
  update();
}

int ZonePicture::RowAt(double y) const {
  // With a height of 80 and y = 35: 35 * 8 / 80 = 3.5, which floors to row 3. The max guards a
  // zero height, and the clamp keeps a drag above or below the widget in rows 0..7.
  const int row = static_cast<int>(std::floor(y * kRows / std::max(1, height())));
  return std::clamp(row, 0, kRows - 1);
}

int ZonePicture::ValueAt(double x) const {
  // With a width of 128 and x = 64: 64 * 127 / 127 gives 64. The clamp keeps a velocity drag from
  // reaching 0 once lowest_ is 1.
  const int value = static_cast<int>(std::lround(x * kScale / std::max(1, width() - 1)));
  return std::clamp(value, lowest_, kScale);
}

void ZonePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The picture's own units: 0..127 across, one unit of height per row.
  painter.scale((width() - 1) / static_cast<double>(kScale), height() / static_cast<double>(kRows));
  // A pen width of 0 draws one pixel wide whatever the scale, with a line at every 12 units from
  // 12 to 120.
  QPen grid(QColor(70, 70, 70), 0);
  painter.setPen(grid);
  for (int octave = 12; octave < kScale; octave += 12) painter.drawLine(QPointF(octave, 0), QPointF(octave, kRows));
  for (int row = 0; row < kRows; ++row) {
    const bool current = row == current_row_;
    QPen line(current ? QColor(0, 255, 0) : QColor(0, 255, 255), current ? 4 : 2);
    // A cosmetic pen keeps its 4 or 2 pixels instead of being stretched by the scale.
    line.setCosmetic(true);
    line.setCapStyle(Qt::FlatCap);
    painter.setPen(line);
    // Each line runs through the middle of its row's band.
    const double y = row + 0.5;
    // Values stored outside 0..127 are drawn at the nearest edge.
    painter.drawLine(QPointF(std::clamp(bottoms_[row], 0, kScale), y), QPointF(std::clamp(tops_[row], 0, kScale), y));
  }
}

void ZonePicture::mousePressEvent(QMouseEvent* event) {
  if (!takes_mouse_) return QWidget::mousePressEvent(event);
  pressed_row_ = RowAt(event->position().y());
  emit Pressed(pressed_row_);
  // Handling the press as a move gives the value under the press point without waiting for the
  // mouse to move.
  mouseMoveEvent(event);
}

void ZonePicture::mouseMoveEvent(QMouseEvent* event) {
  // Moves that did not start with a press on this widget are ignored.
  if (!takes_mouse_ || pressed_row_ < 0) return;
  const int x = ValueAt(event->position().x());
  if (event->buttons() & Qt::LeftButton) emit Dragged(pressed_row_, Qt::LeftButton, x);
  if (event->buttons() & Qt::RightButton) emit Dragged(pressed_row_, Qt::RightButton, x);
}

void ZonePicture::mouseReleaseEvent(QMouseEvent* event) {
  if (!takes_mouse_ || pressed_row_ < 0) return;
  const int row = pressed_row_;
  // With both buttons held, letting go of one keeps the row, so the other button goes on dragging
  // it.
  if (event->buttons() == Qt::NoButton) pressed_row_ = -1;
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) emit Released(row, event->button());
}

}  // namespace vexlo
