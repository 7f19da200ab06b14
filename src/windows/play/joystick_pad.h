#pragma once

#include <QFrame>
#include <QPointF>

namespace vexlo {

// The joystick window's square pad, 127 units each way with y downward,
// played with either mouse button or both. Two lines run from the left and the
// bottom edge to the point last played.
class JoystickPad : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kUnits = 127;

  explicit JoystickPad(QWidget* parent = nullptr);

  // Where the lines meet, in controller values (y upward); 0 puts a line on its edge.
  void SetLines(int x, int y);
  int LineX() const { return line_x_; }
  int LineY() const { return line_y_; }
  // The widget point of a place on the pad, in pad units.
  QPointF PointOf(QPointF units) const;

 signals:
  // A move with buttons held, in pad units (also outside the pad, while dragging).
  void Dragged(QPointF units, Qt::MouseButtons buttons);
  void Released(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPointF UnitsOf(QPointF point) const;

  int line_x_ = 0;
  int line_y_ = 0;
};

}  // namespace vexlo
