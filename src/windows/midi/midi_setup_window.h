#pragma once

#include <string>

#include <QWidget>

#include "midi/ports/port_set.h"
#include "session/session.h"
#include "windows/session_window.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vexlo {

// The MIDI setup window "md": which devices are the instrument's input and
// output and the keyboard controller's input, using and releasing the ports,
// the instrument's identity in the caption, and the reset of the simulated
// instrument (which the window only asks for). Loaded hidden at start-up.
class MidiSetupWindow : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  explicit MidiSetupWindow(Session& session, QWidget* parent = nullptr);

  // Shows what PortSet::Start listed and chose; "Activate" shows the setting
  // as Start left it, without acting on it.
  void FillDeviceLists(const DeviceLists& lists);

  void IdentityCaption(const std::string& text) override;

 signals:
  // The user agreed to put the simulated instrument back to its factory content.
  void SimulatedInstrumentResetRequested();

 protected:
  // Each activation asks the instrument who it is.
  void changeEvent(QEvent* event) override;
  // Each showing lists the devices anew, keeping the chosen ones by name.
  void showEvent(QShowEvent* event) override;
  // Typed characters are swallowed, so no list or button reacts to them.

 private:
  void AskIdentity();
  void TakeListChoices();
  void UsePorts();
  void ReleasePorts();
  void ActivateClicked();
  void SetButtonColours(const QColor& use, const QColor& release);
  void ResetClicked();

  QComboBox* cbi_;
  QComboBox* cbo_;
  QComboBox* cbk_;
  QCheckBox* check1_;
  QCheckBox* chkbd_;
  QCheckBox* check2_;
  QPushButton* okwc_;
  QPushButton* cex2_;
  QPushButton* gtt_;
  QPushButton* welcl_;
  QPushButton* sim_reset_;
};

}  // namespace vexlo
