/*
 * Checks that the project's Slider draws exactly like a plain QSlider. Both are set up the same
 * way across every mix of orientation, length, tick setting, value and enabled state, rendered
 * into images and compared pixel by pixel. A final case compares them with the handle held down by
 * a mouse press.
 */
#include "widgets/slider.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace vexlo {
namespace {

// Renders onto a transparent background of the slider's own size. The images compare equal only
// when both the sizes and all pixels match.
QImage Picture(QSlider& slider) {
  QImage image(slider.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  slider.render(&image);
  return image;
}

// Tall and short, across, with and without ticks, at either end and between,
// enabled or not, and held down by the mouse.
TEST(Slider, LooksJustLikeAQSlider) {
  // The nested loops cover 2 × 2 × 2 × 3 × 2, that is 48, configurations, each named by
  // SCOPED_TRACE.
  for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    for (const int length : {60, 180}) {
      for (const QSlider::TickPosition ticks : {QSlider::NoTicks, QSlider::TicksBothSides}) {
        for (const int value : {0, 37, 127}) {
          for (const bool enabled : {true, false}) {
            SCOPED_TRACE(testing::Message() << orientation << " " << length << " " << ticks << " " << value << " "
                                            << enabled);
            QSlider plain(orientation);
            Slider ours(orientation);
            // Each step is applied to both sliders through the QSlider interface, so the only
            // difference between them is the class.
            for (QSlider* slider : {&plain, static_cast<QSlider*>(&ours)}) {
              slider->setRange(0, 127);
              slider->setValue(value);
              slider->setTickPosition(ticks);
              slider->setEnabled(enabled);
              slider->resize(orientation == Qt::Vertical ? QSize(30, length) : QSize(length, 30));
            }
            EXPECT_EQ(Picture(ours), Picture(plain));
          }
        }
      }
    }
  }
  QSlider plain(Qt::Vertical);
  Slider ours(Qt::Vertical);
  for (QSlider* slider : {&plain, static_cast<QSlider*>(&ours)}) {
    slider->resize(30, 180);
    slider->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(slider));
    // At the default value the handle of a vertical slider sits at the bottom end. On a 180-pixel
    // slider this point is at y = 90 + 82 = 172, 8 pixels above the bottom edge.
    const QPoint handle = slider->rect().center() + QPoint(0, slider->height() / 2 - 8);
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
  }
  EXPECT_EQ(Picture(ours), Picture(plain)) << "held down";
}

}  // namespace
}  // namespace vexlo
