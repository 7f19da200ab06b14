/*
 * Paints the slider by asking the style for its groove, handle and any tick marks directly at
 * whole device pixel ratios, and leaves fractional ratios such as 1.5 to QSlider's own painting.
 */
#include "widgets/slider.h"

#include <cmath>

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace vexlo {

void Slider::paintEvent(QPaintEvent* event) {
  const qreal ratio = devicePixelRatioF();
  if (ratio != std::round(ratio)) {
    QSlider::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  if (tickPosition() != NoTicks) option.subControls |= QStyle::SC_SliderTickmarks;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

}  // namespace vexlo
