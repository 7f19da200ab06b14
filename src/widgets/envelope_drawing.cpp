/*
 * Draws an envelope and turns mouse input on its handles into signals; the widget itself never
 * moves a handle, so a new position shows only after the owner calls SetHandles. Lines, handles
 * and the mark are held in drawing units and painted through ToWidget, which scales them onto
 * Area, the widget less a margin, while ToUnits maps pointer pixels back. A left press on a handle
 * makes it active and starts a drag. Each move with the button held then emits HandleDragged with
 * the pointer in units.
 */
#include "widgets/envelope_drawing.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace vexlo {

namespace {

// Room around the drawing's units, so handles on the edges show whole.
constexpr int kMargin = 6;
// Side of a handle's square, in pixels.
constexpr double kHandleSize = 8;
constexpr int kGridColumns = 10;
constexpr int kGridRows = 4;
const QColor kBackground(24, 32, 40);
const QColor kGrid(58, 74, 88);
const QColor kMarkColour(120, 140, 150);
const QColor kLineColour(250, 214, 80);

}  // namespace

// Mouse tracking lets moves without a pressed button reach mouseMoveEvent, which highlights the
// handle under the pointer; the opaque attribute holds because paintEvent fills the whole
// rectangle first.
EnvelopeDrawing::EnvelopeDrawing(QSizeF units, QWidget* parent) : QWidget(parent), units_(units) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void EnvelopeDrawing::SetLines(std::vector<QLineF> lines) {
  lines_ = std::move(lines);
  update();
}

void EnvelopeDrawing::SetHandles(std::vector<QPointF> handles) {
  handles_ = std::move(handles);
  // Keeps the active index inside the new list; a drag on a handle that no longer exists stops.
  if (active_ >= static_cast<int>(handles_.size())) {
    active_ = -1;
    dragging_ = false;
  }
  update();
}

void EnvelopeDrawing::SetMark(std::optional<double> y) {
  mark_ = y;
  update();
}

// A 200 by 100 widget gives an area of 188 by 88 starting at (6, 6).
QRectF EnvelopeDrawing::Area() const { return QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin); }

QPointF EnvelopeDrawing::ToWidget(QPointF point) const {
  const QRectF area = Area();
  // With units 100 by 50 and that area, point (50, 25) maps to pixel (100, 50).
  return {area.left() + point.x() * area.width() / units_.width(),
          area.top() + point.y() * area.height() / units_.height()};
}

QPointF EnvelopeDrawing::ToUnits(QPointF pixel) const {
  const QRectF area = Area();
  // A widget no larger than its margins has no area, so this returns the origin instead of
  // dividing by zero.
  if (area.width() <= 0 || area.height() <= 0) return {};
  // Not clamped: a pointer outside the area gives units below 0 or beyond units_.
  return {(pixel.x() - area.left()) * units_.width() / area.width(),
          (pixel.y() - area.top()) * units_.height() / area.height()};
}

QSize EnvelopeDrawing::sizeHint() const {
  // Units 400 by 100 give 412 by 132: the height gets a fifth more room, and both sides get the
  // margins.
  return QSize(static_cast<int>(units_.width()), static_cast<int>(units_.height() * 1.2)) +
         QSize(2 * kMargin, 2 * kMargin);
}

QSize EnvelopeDrawing::minimumSizeHint() const { return sizeHint() / 2; }

int EnvelopeDrawing::HandleAt(QPointF pixel) const {
  // Six pixels each way, a little more than half a handle.
  const double reach = kHandleSize / 2 + 2;
  // Searched from the last handle, which is painted on top.
  for (int i = static_cast<int>(handles_.size()) - 1; i >= 0; --i) {
    const QPointF d = pixel - ToWidget(handles_[i]);
    if (std::abs(d.x()) <= reach && std::abs(d.y()) <= reach) return i;
  }
  return -1;
}

void EnvelopeDrawing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  const QRectF area = Area();
  painter.setPen(QPen(kGrid, 1));
  for (int i = 0; i <= kGridColumns; ++i) {
    const double x = area.left() + area.width() * i / kGridColumns;
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  }
  for (int i = 0; i <= kGridRows; ++i) {
    const double y = area.top() + area.height() * i / kGridRows;
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
  }
  // The grid stays unsmoothed; the mark, lines and handles are antialiased.
  painter.setRenderHint(QPainter::Antialiasing);
  if (mark_) {
    painter.setPen(QPen(kMarkColour, 1, Qt::DashLine));
    painter.drawLine(ToWidget({0, *mark_}), ToWidget({units_.width(), *mark_}));
  }
  painter.setPen(QPen(kLineColour, 2));
  for (const QLineF& line : lines_) painter.drawLine(ToWidget(line.p1()), ToWidget(line.p2()));
  for (int i = 0; i < static_cast<int>(handles_.size()); ++i) {
    const QPointF centre = ToWidget(handles_[i]);
    painter.setPen(QPen(Qt::black, 1));
    // The active handle is orange, the others white.
    painter.setBrush(i == active_ ? QColor(255, 150, 60) : QColor(Qt::white));
    painter.drawRect(QRectF(centre.x() - kHandleSize / 2, centre.y() - kHandleSize / 2, kHandleSize, kHandleSize));
  }
}

void EnvelopeDrawing::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit RightPressed(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // A press off every handle leaves the active one and the drag state unchanged.
  const int handle = HandleAt(event->position());
  if (handle < 0) return;
  active_ = handle;
  dragging_ = true;
  update();
}

void EnvelopeDrawing::mouseMoveEvent(QMouseEvent* event) {
  // The drag goes on only while the left button is held; any other move ends it, even if the
  // release happened elsewhere.
  if (dragging_ && (event->buttons() & Qt::LeftButton)) {
    emit HandleDragged(active_, ToUnits(event->position()));
    return;
  }
  dragging_ = false;
  const int handle = HandleAt(event->position());
  // Hovering makes a handle active; moving off every handle keeps the last one active.
  if (handle >= 0 && handle != active_) {
    active_ = handle;
    update();
  }
  setCursor(handle >= 0 ? Qt::CrossCursor : Qt::ArrowCursor);
}

void EnvelopeDrawing::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing other buttons leaves a left-button drag running.
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

void EnvelopeDrawing::hideEvent(QHideEvent* event) {
  // A drag ends with its window; the next press starts afresh.
  dragging_ = false;
  QWidget::hideEvent(event);
}

}  // namespace vexlo
