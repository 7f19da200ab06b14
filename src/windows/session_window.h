#pragma once

#include <QPointer>

#include "core/workspace_observer.h"
#include "session/session.h"

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace vexlo {

// What every window that works on the Session shares, mixed into its widget
// class (QWidget, QMainWindow or QDialog) after the widget base:
// - it hears the Workspace's changes from the moment it is made until it goes;
// - it refreshes from the session through one virtual when it is shown and
//   when it is brought to the front (the activation that comes with a
//   showing refreshes nothing more);
// - it opens with the first slider that an external controller moves in the
//   focus, where it has one;
// - typed characters that no control of it takes are swallowed, as the
//   computer keyboard plays the instrument (controls made after the window
//   is first shown are watched from its next showing);
// - a wheel notch moves its sliders one step;
// - Escape that no control of it takes presses its close button, if it has
//   one, or closes it where it asks for that;
// - its children's signals are cut before its own parts are gone.
class SessionWindow : public WorkspaceObserver {
 public:
  SessionWindow(const SessionWindow&) = delete;
  SessionWindow& operator=(const SessionWindow&) = delete;

  // Shows the session as it is now: the current instrument, the sound or
  // multi under edit, the banks.
  virtual void Refresh() {}

 protected:
  SessionWindow(QWidget& window, Session& session);
  ~SessionWindow() override;

  // The button that closes the window (Done, Exit, Close): Escape presses it.
  void SetCloseButton(QAbstractButton& button);
  // A window with no such button that Escape closes all the same.
  void CloseOnEscape() { closes_on_escape_ = true; }

  Session& session_;

 private:
  class Watch;
  static void FocusFirstSlider(QWidget& window);
  // Presses the close button, or closes the window, for a plain Escape; whether it did.
  bool Escaped(const QKeyEvent& event);

  QWidget& window_;
  Watch* watch_;
  QPointer<QAbstractButton> close_button_;
  bool closes_on_escape_ = false;
};

}  // namespace vexlo
