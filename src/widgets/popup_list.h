#pragma once

#include <QListWidget>

namespace vexlo {

// A list shown as a pop-up over a control. Choosing an entry is the owner's
// business (itemClicked, itemActivated); Escape, Tab, an Alt shortcut and a
// click elsewhere close it without choosing anything.
class PopupList : public QListWidget {
  Q_OBJECT

 public:
  explicit PopupList(QWidget* parent = nullptr);

  // Shows the list with its top left corner at `global`, kept on the screen,
  // wide enough for its longest entry beside the scroll bar.
  void PopUp(const QPoint& global);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Measured when shown, not when filled: measuring every entry's text is a
  // cost start-up need not pay for a list nobody opened.
  void FitWidthToEntries();
};

}  // namespace vexlo
