#pragma once

#include <QLabel>
#include <QPoint>
#include <QSize>

#include "widgets/slider_wheel.h"

namespace vexlo {

// A framed text panel that reports clicks: the stand-in for the 3-D panels
// and clickable labels of the windows. Until it is made clickable a left
// click does nothing and it looks like a plain display. A clickable one is
// also a Tab stop that Enter clicks (Space stays the computer keyboard's); a
// mouse click leaves the focus where it was.
//
// The Tab stop is a bare child that the panel hands its focus to: a QLabel
// that takes the focus itself lays out and paints its text through a text
// document, several times slower, and windows hold a hundred such panels.
class PanelLabel : public QLabel {
  Q_OBJECT

 public:
  explicit PanelLabel(QWidget* parent = nullptr);

  // A clickable panel shows a pointing cursor and is drawn pressed while the
  // left button is down on it.
  void SetClickable(bool clickable);
  // For a panel whose texts all fit `width`: its size no longer follows its
  // text, so a new value neither moves the layout nor costs a text measure.
  void SetFixedTextWidth(int width);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool IsClickable() const { return clickable_; }

 signals:
  // The left button went up over the panel (clickable panels only).
  void Clicked();
  // The right button went down on the panel.
  void RightPressed(const QPoint& global_pos);
  // The wheel turned whole notches over the panel, away from the user
  // positive, or an arrow key moved it one. Only a panel that something
  // listens to takes the wheel and those keys.
  void Turned(int notches);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class TabStop;
  bool Turnable() const;

  QSize fixed_size_;  // invalid unless SetFixedTextWidth was called
  void DrawPressed(bool pressed);

  TabStop* tab_stop_ = nullptr;  // while clickable
  WheelNotches notches_;
  bool clickable_ = false;
  bool pressed_ = false;
  QFrame::Shadow resting_shadow_ = QFrame::Sunken;
};

}  // namespace vexlo
