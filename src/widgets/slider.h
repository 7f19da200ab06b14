#pragma once

#include <QSlider>

class QPaintEvent;

namespace vexlo {

// A QSlider that paints as QSlider does, but without the smooth pixmap
// scaling QSlider asks for. At a whole device pixel ratio the style draws its
// cached groove and handle one to one, so the picture is the same; asked to
// scale smoothly, Qt's raster engine hands every groove taller than about a
// hundred pixels to its thread pool and waits for it, which made such a
// slider paint more than ten times slower.
class Slider : public QSlider {
 public:
  using QSlider::QSlider;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vexlo
