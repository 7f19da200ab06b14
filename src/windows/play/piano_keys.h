#pragma once

#include <set>

#include <QWidget>

namespace vexlo {

// Five octaves of piano keys played by dragging the mouse over them. Key i is
// the i-th semitone from the left; the widget only draws and reports, the
// window decides what a key plays.
class PianoKeys : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kKeyCount = 60;

  explicit PianoKeys(QWidget* parent = nullptr);

  static bool IsBlack(int key);
  // The key under `point`, or -1.
  int KeyAt(const QPoint& point) const;
  QRect KeyRect(int key) const;
  // Keys drawn pressed.
  void SetPressed(const std::set<int>& keys);
  // The note of key 0, for the names written on the C keys.
  void SetFirstNote(int note);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  // A button is held and the pointer is over `key` (also when it stays there).
  void Dragged(int key);
  // The pointer moved over a key with no button held.
  void Hovered();
  // The pointer left the keys with no button held.
  void Left();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::set<int> pressed_;
  int first_note_ = 0;
  bool pressed_button_ = false;  // a drag runs: leaving ends nothing yet
};

}  // namespace vexlo
