#pragma once

#include <functional>

#include <QAbstractSlider>
#include <QColor>
#include <QString>

#include "widgets/slider_wheel.h"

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
