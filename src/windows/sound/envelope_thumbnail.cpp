/*
 * Draws an envelope line, given in its own units, on a small fixed-height widget and reports a
 * left click when clickable.
 */
#include "windows/sound/envelope_thumbnail.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

namespace vexlo {

namespace {

constexpr int kPixelsHigh = 36;

}  // namespace

EnvelopeThumbnail::EnvelopeThumbnail(int units_wide, int units_high, QWidget* parent)
    : QWidget(parent), units_wide_(units_wide), units_high_(units_high) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kPixelsHigh);
}

void EnvelopeThumbnail::SetLine(std::vector<EnvelopePoint> line) {
  line_ = std::move(line);
  update();
}

void EnvelopeThumbnail::SetClickable(bool clickable) {
  clickable_ = clickable;
  if (clickable) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

// The width keeps the units' aspect ratio at 36 pixels high, using integer division: 120 by 36
// units gives 120 pixels, and 100 by 72 gives 50.
QSize EnvelopeThumbnail::sizeHint() const { return {kPixelsHigh * units_wide_ / units_high_, kPixelsHigh}; }

void EnvelopeThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(0x12, 0x18, 0x20));
  painter.setPen(QPen(QColor(0x4a, 0x56, 0x66), 1));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  // This scales units to pixels so the points can be drawn as given, and the cosmetic pen below
  // keeps its 1.5-pixel width despite the scale.
  painter.scale(static_cast<qreal>(width()) / units_wide_, static_cast<qreal>(height()) / units_high_);
  QPolygonF polygon;
  for (const EnvelopePoint& point : line_) polygon << QPointF(point.x, point.y);
  QPen pen(QColor(0x7c, 0xe0, 0x8a), 1.5);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.drawPolyline(polygon);
}

void EnvelopeThumbnail::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // A click counts only when the left button is released inside the widget, so dragging off the
  // widget before releasing cancels it.
  if (clickable_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}

}  // namespace vexlo
