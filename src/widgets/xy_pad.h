#pragma once

#include <QFrame>
#include <QPointF>

namespace vexlo {

// A square pad played with the left button: while it is held the pad
// reports where it is (also outside the pad, where a sweep leads it), and
// marks the point; letting go reports once.
class XyPad : public QFrame {
  Q_OBJECT

 public:
  explicit XyPad(QWidget* parent = nullptr);

 signals:
  // `pressed` for the press itself, false for the moves after it.
  void Held(QPointF at, QSizeF size, bool pressed);
  void Released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool held_ = false;
  QPointF at_;
};

}  // namespace vexlo
