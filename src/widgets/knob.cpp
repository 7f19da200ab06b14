#include "widgets/knob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QWheelEvent>

namespace vexlo {

namespace {

constexpr double kStartAngle = 225;  // degrees, counter-clockwise from three o'clock
constexpr double kSweep = 270;
constexpr int kDiameter = 44;

double TrackWidth(double side) { return std::max(3.0, side / 10); }
QRectF ArcRect(const QRectF& dial, double track_width) {
  return dial.adjusted(track_width / 2, track_width / 2, -track_width / 2, -track_width / 2);
}
QRectF BodyRect(const QRectF& dial, double track_width) {
  const double inset = track_width * 1.8;
  return dial.adjusted(inset, inset, -inset, -inset);
}

}  // namespace

Knob::Knob(QWidget* parent) : QAbstractSlider(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setOrientation(Qt::Vertical);
  setRange(0, 127);
  setPageStep(8);
  setCursor(Qt::SizeVerCursor);
  // The caption stays under the dial however tall the row around it is.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  connect(this, &QAbstractSlider::valueChanged, this, qOverload<>(&QWidget::update));
}

void Knob::SetCaption(const QString& caption) {
  caption_ = caption;
  updateGeometry();
  update();
}

void Knob::SetValueText(std::function<QString(int)> text) {
  value_text_ = std::move(text);
  update();
}

QString Knob::ValueText() const { return value_text_ ? value_text_(value()) : QString::number(value()); }

void Knob::SetColour(const QColor& colour) {
  colour_ = colour;
  update();
}

QSize Knob::sizeHint() const {
  const int caption_height = caption_.isEmpty() ? 0 : fontMetrics().height();
  const int width = std::max(kDiameter + 6, fontMetrics().horizontalAdvance(caption_) + 4);
  return {width, kDiameter + 6 + caption_height};
}

QSize Knob::minimumSizeHint() const { return sizeHint(); }

namespace {

// The parts of a dial that its value does not move: the track and the shaded
// body with its rim. Antialiased arcs and gradients are slow to draw, and a
// window shows dozens of knobs of a few sizes, so each size and look is drawn
// once and shared. `offset` is the dial's fraction of a pixel within the picture,
// so that the picture matches the dial drawn in place to the pixel.
QPixmap DialPicture(int side, QPointF offset, const QColor& track, const QPen& rim, qreal pixel_ratio) {
  const QString key = QStringLiteral("vexlo-knob-%1-%2-%3-%4-%5-%6-%7")
                          .arg(side)
                          .arg(offset.x())
                          .arg(offset.y())
                          .arg(track.rgba())
                          .arg(rim.color().rgba())
                          .arg(rim.widthF())
                          .arg(pixel_ratio);
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  const int extent = side + 2;  // room for the offset and the rim's outer half
  picture = QPixmap(QSize(extent, extent) * pixel_ratio);
  picture.setDevicePixelRatio(pixel_ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF dial(offset, QSizeF(side, side));
  const double track_width = TrackWidth(side);
  painter.setPen(QPen(track, track_width, Qt::SolidLine, Qt::FlatCap));
  painter.drawArc(ArcRect(dial, track_width), int(kStartAngle * 16), int(-kSweep * 16));
  const QRectF body = BodyRect(dial, track_width);
  QRadialGradient shade(body.center() - QPointF(body.width() / 6, body.height() / 6), body.width() / 1.4);
  shade.setColorAt(0, QColor(96, 96, 100));
  shade.setColorAt(1, QColor(36, 36, 40));
  painter.setPen(rim);
  painter.setBrush(shade);
  painter.drawEllipse(body);
  painter.end();
  QPixmapCache::insert(key, picture);
  return picture;
}

}  // namespace

void Knob::paintEvent(QPaintEvent*) {
  const int caption_height = caption_.isEmpty() ? 0 : fontMetrics().height();
  const int side = std::max(10, std::min(width(), height() - caption_height) - 4);
  const QRectF dial((width() - side) / 2.0, 2, side, side);
  // Every showing of a window repaints all its knobs: the dial of one whose
  // value and look did not change is copied from its last picture instead of
  // drawn again. The texts are drawn in place: on a transparent picture they
  // would lose the screen's subpixel smoothing.
  Look look{size(), dial, devicePixelRatio(), value(), minimum(), maximum(), isEnabled(), hasFocus(), colour_,
            palette()};
  if (picture_.isNull() || look != look_) {
    picture_ = QPixmap(size() * look.pixel_ratio);
    picture_.setDevicePixelRatio(look.pixel_ratio);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    DrawDial(painter, dial);
    look_ = std::move(look);
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPixmap(0, 0, picture_);
  DrawTexts(painter, BodyRect(dial, TrackWidth(side)), caption_height);
}

void Knob::DrawDial(QPainter& painter, const QRectF& dial) const {
  painter.setRenderHint(QPainter::Antialiasing);
  const int side = int(dial.width());
  const double fraction = maximum() > minimum() ? double(value() - minimum()) / (maximum() - minimum()) : 0.0;
  const bool enabled = isEnabled();

  // The track and the body from the shared picture, then the part of the track up to the value.
  const QPointF corner(std::floor(dial.left()), std::floor(dial.top()));
  painter.drawPixmap(corner, DialPicture(side, dial.topLeft() - corner, palette().color(QPalette::Mid),
                                         hasFocus() ? QPen(palette().color(QPalette::Highlight), 2)
                                                    : QPen(QColor(20, 20, 20), 1),
                                         devicePixelRatio()));
  const double track_width = TrackWidth(side);
  painter.setPen(QPen(enabled ? colour_ : palette().color(QPalette::Disabled, QPalette::WindowText), track_width,
                      Qt::SolidLine, Qt::FlatCap));
  painter.drawArc(ArcRect(dial, track_width), int(kStartAngle * 16), int(-kSweep * fraction * 16));

  // The pointer.
  const QRectF body = BodyRect(dial, track_width);
  const double angle = (kStartAngle - kSweep * fraction) * std::numbers::pi / 180;
  const QPointF centre = body.center();
  const double radius = body.width() / 2;
  const QPointF direction(std::cos(angle), -std::sin(angle));
  painter.setPen(QPen(enabled ? Qt::white : QColor(140, 140, 140), std::max(2.0, side / 20.0), Qt::SolidLine,
                      Qt::RoundCap));
  painter.drawLine(centre + direction * radius * 0.62, centre + direction * radius * 0.95);
}

void Knob::DrawTexts(QPainter& painter, const QRectF& body, int caption_height) const {
  const bool enabled = isEnabled();
  // The value in figures, in the middle of the body.
  QFont figures = font();
  const QString text = ValueText();
  // As large as the body lets the text be.
  for (int size = std::max(7, int(body.width() / 2 * 0.62)); size >= 7; --size) {
    figures.setPixelSize(size);
    if (QFontMetrics(figures).horizontalAdvance(text) <= body.width() * 0.92) break;
  }
  painter.setFont(figures);
  painter.setPen(enabled ? Qt::white : QColor(150, 150, 150));
  painter.drawText(body, Qt::AlignCenter, text);

  if (caption_height > 0) {
    painter.setFont(font());
    painter.setPen(palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(QRectF(0, height() - caption_height, width(), caption_height), Qt::AlignCenter, caption_);
  }
}

void Knob::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit RightPressed();
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  dragging_ = true;
  drag_start_y_ = event->position().y();
  drag_start_value_ = value();
  setSliderDown(true);
  event->accept();
}

void Knob::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // Upwards turns it up; with Shift the same range takes four times the way.
  const double span = kDragSpan * ((event->modifiers() & Qt::ShiftModifier) ? 4.0 : 1.0);
  const double steps = (drag_start_y_ - event->position().y()) * (maximum() - minimum()) / span;
  setSliderPosition(std::clamp(drag_start_value_ + int(std::lround(steps)), minimum(), maximum()));
  event->accept();
}

void Knob::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  setSliderDown(false);
  event->accept();
}

void Knob::wheelEvent(QWheelEvent* event) {
  if (wheel_.Turn(this, *event)) {
    event->accept();
  } else {
    QAbstractSlider::wheelEvent(event);
  }
}

}  // namespace vexlo
