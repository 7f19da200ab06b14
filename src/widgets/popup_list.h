#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <QString>

namespace vexlo {

// A list shown as a pop-up over a control. Choosing an entry is the owner's
// business (itemClicked, itemActivated); Escape, Tab, an Alt shortcut and a
// click elsewhere close it without choosing anything. Typing goes to the
// entry whose text starts with what was typed.
class PopupList : public QListWidget {
  Q_OBJECT

 public:
  // An entry's text for typing when it differs from the text it shows.
  static constexpr int kTypedTextRole = Qt::UserRole + 1;

  explicit PopupList(QWidget* parent = nullptr);

  // Shows the list with its top left corner at `global`, kept on the screen,
  // wide enough for its longest entry beside the scroll bar.
  void PopUp(const QPoint& global);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString& search) override;

 private:
  // Measured when shown, not when filled: measuring every entry's text is a
  // cost start-up need not pay for a list nobody opened.
  void FitWidthToEntries();

  QString typed_;  // the characters typed in quick succession
  QElapsedTimer since_typed_;
};

}  // namespace vexlo
