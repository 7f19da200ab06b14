#pragma once

#include <set>

#include <QObject>
#include <QTimer>

#include "play/key_player.h"

class QKeyEvent;

namespace vexlo {

// Hands the key presses and releases of every window of the program to the
// key player: installed once on the application. Keys aimed at text boxes,
// menus, pop-ups and modal dialogs are left alone, Space aimed at a button,
// and keys with Ctrl, Alt or Shift, which belong to shortcuts. A release
// reaches the player only after a press it was handed: a key whose press a
// window's shortcut took (F in the Sound Library) is the shortcut's.
class ComputerKeyboard : public QObject {
  Q_OBJECT

 public:
  explicit ComputerKeyboard(KeyPlayer& player, QObject* parent = nullptr);

  // The player's key for a key event; kPlayKeyNone when it has none.
  static int PlayKeyOf(const QKeyEvent& event);

  // Whether a release waits for the press of a repeat pair.
  bool ReleasePending() const { return release_wait_.isActive(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyDown(const QKeyEvent& event);
  bool KeyUp(const QKeyEvent& event);
  void EndPendingRelease();
  void ProgramDeactivated();

  KeyPlayer& player_;
  // The note keys whose presses the player was handed and that are not up yet.
  std::set<int> down_;
  // On X11 a held key may come as release/press pairs with one timestamp and
  // no auto-repeat mark; a release waits a moment for such a press.
  QTimer release_wait_;
  int pending_key_ = kPlayKeyNone;
  unsigned long long pending_timestamp_ = 0;
};

}  // namespace vexlo
