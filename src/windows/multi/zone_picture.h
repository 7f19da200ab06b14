#pragma once

#include <array>

#include <QWidget>

namespace vexlo {

// The eight zone lines of a multi, one row per instrument, drawn over a scale
// of 0..127 (keys or velocities). Each line runs from its bottom to its top;
// the row of the current instrument is drawn stronger. A picture that takes
// the mouse reports presses, drags and releases in its own units.
class ZonePicture : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRows = 8;
  static constexpr int kScale = 127;

  explicit ZonePicture(QWidget* parent = nullptr);

  void SetLine(int row, int bottom, int top);
  int Bottom(int row) const { return bottoms_[row]; }
  int Top(int row) const { return tops_[row]; }
  void SetCurrentRow(int row);
  // The lowest value a drag reaches (1 for velocities, 0 for keys); the highest is 127.
  void SetLowest(int lowest) { lowest_ = lowest; }
  void SetTakesMouse(bool takes) { takes_mouse_ = takes; }

  // The row under y and the value under x, in the picture's units.
  int RowAt(double y) const;
  int ValueAt(double x) const;

  QSize sizeHint() const override { return {260, 8 * 14}; }

 signals:
  void Pressed(int row);
  // A drag with the left (bottom) or right (top) button held, at value x.
  void Dragged(int row, Qt::MouseButton button, int x);
  void Released(int row, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::array<int, kRows> bottoms_{};
  std::array<int, kRows> tops_{};
  int current_row_ = 0;
  int pressed_row_ = -1;
  int lowest_ = 0;
  bool takes_mouse_ = true;
};

}  // namespace vexlo
