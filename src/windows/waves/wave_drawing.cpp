/*
 * Paints a 64-sample wave as a trace in logical drawing units scaled to the widget's size, and
 * turns left-button drags into sample writes. A press starts a stroke but only reports the pointed
 * position. Each move reports the position and, unless busy, writes one sample, repaints and emits
 * SampleDrawn. A release emits StrokeEnded only if the stroke wrote something. StepPicture paints
 * the small per-step picture with the same colours.
 */
#include "windows/waves/wave_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>

#include "waves/wave_editing.h"

namespace vexlo {
namespace {

// Shared by the widget's paintEvent and StepPicture, so the big drawing and the step pictures
// match.
const QColor kBackground(16, 32, 24);
const QColor kTrace(96, 255, 128);
const QColor kMiddle(64, 96, 80);

}  // namespace

WaveDrawing::WaveDrawing(QWidget* parent) : QWidget(parent) {
  // Until SetWave is called, every sample sits at kFlatSample.
  wave_.fill(kFlatSample);
  setMinimumSize(256, 200);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // paintEvent fills the whole rectangle first, so Qt can skip erasing the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void WaveDrawing::SetWave(const WaveSamples& wave) {
  wave_ = wave;
  update();
}

// Logical and Position are inverse scalings; e.g. on a 512-pixel-wide widget with a drawing width
// of 64, pixel x 256 gives logical 256 * 64 / 512 = 32.
QPointF WaveDrawing::Logical(QPointF p) const {
  return {p.x() * kDrawingWidth / width(), p.y() * kDrawingHeight / height()};
}

QPointF WaveDrawing::Position(double x, double y) const {
  return {x * width() / kDrawingWidth, y * height() / kDrawingHeight};
}

void WaveDrawing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  painter.setPen(QPen(kMiddle, 1));
  painter.drawLine(Position(0, 127.5), Position(kDrawingWidth, 127.5));
  std::array<QPointF, kSamplesPerWave + 1> points;
  // Value v goes to logical y 255 - v, so 255 is at the top and 0 at the bottom.
  for (int i = 0; i < kSamplesPerWave; ++i) points[i] = Position(i, 255 - wave_[i]);
  // The extra point at x = 64 brings the trace back to the middle line after the last sample.
  points[kSamplesPerWave] = Position(kSamplesPerWave, 127.5);
  // Without antialiasing: with it the trace alone takes many times a whole redraw.
  painter.setPen(QPen(kTrace, 2));
  painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void WaveDrawing::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit MenuRequested(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  drew_ = false;
  const QPointF p = Logical(event->position());
  // A press writes no sample. Clamping keeps the reported numbers in range: logical x 70 reports
  // sample 63, and logical y 300 is clamped to 255 and reports value 0.
  emit Pointed(static_cast<int>(std::clamp(p.x(), 0.0, 63.0)), 255 - static_cast<int>(std::clamp(p.y(), 0.0, 255.0)));
}

void WaveDrawing::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPointF p = Logical(event->position());
  emit Pointed(static_cast<int>(std::clamp(p.x(), 0.0, 63.0)), 255 - static_cast<int>(std::clamp(p.y(), 0.0, 255.0)));
  // While busy the position is still reported, but nothing is written or redrawn.
  if (busy_) return;
  const DrawnSample s = SampleAt(p.x(), p.y());
  wave_[s.index] = s.value;
  drew_ = true;
  update();
  emit SampleDrawn(s.index, s.value);
}

void WaveDrawing::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  update();
  // A click with no move, or a stroke made while busy, ends without StrokeEnded.
  if (drew_ && !busy_) emit StrokeEnded();
}

QPixmap StepPicture(const WaveSamples& wave, QSize size) {
  QPixmap picture(size);
  picture.fill(kBackground);
  QPainter painter(&picture);
  // Vertically the picture spans 256 units. Each stroke runs from 240 - v to 255 - v, 15 units
  // tall, and the band at 124..127 marks the middle. A pen width of 0 stays one pixel wide
  // whatever the scale.
  painter.scale(size.width() / kDrawingWidth, size.height() / 256.0);
  painter.fillRect(QRectF(0, 124, kDrawingWidth, 3), kMiddle);
  painter.setPen(QPen(kTrace, 0));
  for (int j = 0; j < kSamplesPerWave; ++j) {
    painter.drawLine(QPointF(j + 0.5, 240 - wave[j]), QPointF(j + 0.5, 255 - wave[j]));
  }
  return picture;
}

}  // namespace vexlo
