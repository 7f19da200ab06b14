#pragma once

#include <functional>

#include <QAbstractSlider>
#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

#include "widgets/slider_wheel.h"

class QPainter;

namespace vexlo {

// A rotary knob: a 270° arc filled from the minimum to the value, a pointer,
// the value in figures in the middle and an optional caption underneath.
// Dragged up and down (Shift for fine steps), one step per wheel notch, and
// the slider keys (arrows, Page Up/Down, Home/End). Being a QAbstractSlider it
// reports every change with valueChanged while it moves, and the windows treat
// it like any slider (focus, controller). A right-button press emits
// RightPressed and changes nothing by itself.
class Knob : public QAbstractSlider {
  Q_OBJECT

 public:
  explicit Knob(QWidget* parent = nullptr);

  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  // What the middle of the knob shows for value v; plain figures without one.
  void SetValueText(std::function<QString(int)> text);
  QString ValueText() const;
  // The colour of the filled arc.
  void SetColour(const QColor& colour);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Pixels of vertical drag that sweep the whole range.
  static constexpr int kDragSpan = 160;

 signals:
  void RightPressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Everything the picture of the knob's dial is drawn from.
  struct Look {
    QSize size;
    QRectF dial;
    qreal pixel_ratio = 1;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    bool enabled = false;
    bool focus = false;
    QColor colour;
    QPalette palette;
    bool operator==(const Look&) const = default;
  };
  // The track, the arc up to the value and the pointer, within `dial`.
  void DrawDial(QPainter& painter, const QRectF& dial) const;
  // The value in figures within the dial's `body`, and the caption underneath.
  void DrawTexts(QPainter& painter, const QRectF& body, int caption_height) const;

  Look look_;
  QPixmap picture_;  // the dial as `look_` draws it
  QString caption_;
  std::function<QString(int)> value_text_;
  QColor colour_{255, 160, 40};
  // The drag: where it started, and the value then.
  bool dragging_ = false;
  double drag_start_y_ = 0;
  int drag_start_value_ = 0;
  SliderWheel wheel_;
};

}  // namespace vexlo
