/*
 * Paints the wave envelope through the base drawing, then overlays the loops last given to
 * SetLoops. Each loop gets two dashed vertical lines at its start and end and a bar between them;
 * the key-on bar sits at the top edge and the key-off bar at the bottom edge.
 */
#include "windows/sound/wave_envelope_drawing.h"

#include <algorithm>

#include <QPainter>

#include "sound/envelope_geometry.h"

namespace vexlo {

namespace {

const QColor kKeyOnColour(90, 200, 120);
const QColor kKeyOffColour(110, 160, 240);
constexpr double kBarHeight = 4;

}  // namespace

WaveEnvelopeDrawing::WaveEnvelopeDrawing(QWidget* parent)
    : EnvelopeDrawing(QSizeF(kWaveEnvelopeWidth, kEnvelopeHeight), parent) {}

void WaveEnvelopeDrawing::SetLoops(std::optional<Loop> key_on, bool key_on_reversed, std::optional<Loop> key_off) {
  key_on_ = key_on;
  key_on_reversed_ = key_on_reversed;
  key_off_ = key_off;
  update();
}

QSize WaveEnvelopeDrawing::sizeHint() const { return QSize(600, 170); }

void WaveEnvelopeDrawing::paintEvent(QPaintEvent* event) {
  EnvelopeDrawing::paintEvent(event);
  QPainter painter(this);
  // The bar runs from the smaller x to the larger, so a loop whose end lies left of its start
  // still gets a bar of positive width. Only the key-on call can pass hatched, taken from
  // key_on_reversed_; the key-off bar is always solid.
  const auto draw = [&](const Loop& loop, const QColor& colour, double bar_top, bool hatched) {
    painter.setPen(QPen(colour, 1, Qt::DashLine));
    for (const double x : {loop.start, loop.end}) {
      painter.drawLine(ToWidget({x, 0}), ToWidget({x, kEnvelopeHeight}));
    }
    const QPointF a = ToWidget({std::min(loop.start, loop.end), bar_top});
    const QPointF b = ToWidget({std::max(loop.start, loop.end), bar_top + kBarHeight});
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(colour, hatched ? Qt::BDiagPattern : Qt::SolidPattern));
    painter.drawRect(QRectF(a, b));
  };
  if (key_on_) draw(*key_on_, kKeyOnColour, 0, key_on_reversed_);
  if (key_off_) draw(*key_off_, kKeyOffColour, kEnvelopeHeight - kBarHeight, false);
}

}  // namespace vexlo
