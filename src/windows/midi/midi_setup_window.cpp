/*
 * Builds the MIDI setup window and carries its choices into the session's settings and ports. The
 * device lists come filled through FillDeviceLists and are listed anew by name on each showing.
 * Use Ports and Release Ports copy the chosen entries into Settings before opening or closing the
 * ports; only Use Ports saves the configuration. Both end by asking the instrument for its
 * identity, and the reply's text arrives in IdentityCaption as the caption. The keyboard option
 * boxes write straight into the session's keyboard options, and the reset button only emits a
 * signal once the user agrees.
 */
#include "windows/midi/midi_setup_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "midi/messages.h"
#include "play/all_notes_off.h"
#include "widgets/named_button.h"

namespace vexlo {

namespace {

// Button text colours: green marks Use Ports after use, red marks Release Ports after release, and
// the other button goes back to black.
const QColor kUsedColour(0, 128, 0);
const QColor kReleasedColour(128, 0, 0);
const QColor kPlainColour(Qt::black);
// Begins the message about a configuration that could not be written; the path follows.
constexpr const char* kConfigNotWritten = "Configuration could not be written!";
constexpr const char* kResetQuestion = "Put the simulated instrument back to its factory content?";
constexpr const char* kResetLoss = "The sounds, multis, waves, wavetables and global settings written to it are lost.";

QComboBox* List(QWidget* parent, const char* name, const char* tip) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setToolTip(tip);
  // Room for about 28 characters of a device name, whatever the list holds.
  list->setMinimumContentsLength(28);
  return list;
}

QCheckBox* Box(QWidget* parent, const char* name, const char* text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

void Fill(QComboBox* list, const std::vector<std::string>& names, int selected) {
  list->clear();
  for (const std::string& name : names) list->addItem(QString::fromStdString(name));
  // A selected value of -1 leaves no entry chosen.
  list->setCurrentIndex(selected);
}

// The list filled anew with the entry of the same name chosen; a choice that
// is gone falls back to entry 0, as at start, and no choice stays none.
void Refill(QComboBox* list, const std::vector<std::string>& names) {
  // Index and text are read before Fill clears the list.
  const int before = list->currentIndex();
  const QString chosen = list->currentText();
  Fill(list, names, -1);
  if (before < 0) return;
  // A chosen device that is gone since the last showing gives -1 from findText, and max turns it
  // into entry 0.
  list->setCurrentIndex(std::max(0, list->findText(chosen, Qt::MatchExactly)));
}

}  // namespace

MidiSetupWindow::MidiSetupWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session) {
  setObjectName("md");
  setWindowTitle(" Midi Setup ");

  cbi_ = List(this, "cbi", "Select MIDI port which will receive data from the Microwave");
  cbo_ = List(this, "cbo0", "Select MIDI port which will transmit data to the Microwave");

  auto* keyboard_frame = new QGroupBox("MIDI IN (Keyboard Controller) ", this);
  keyboard_frame->setObjectName("KbdFrame");
  cbk_ = List(keyboard_frame, "cbk", "Select MIDI port from which Vexlo will remap keyboard data (for auditioning)");
  check1_ = Box(keyboard_frame, "Check1", "Midi Channel Thru");
  chkbd_ = Box(keyboard_frame, "ChKbd", "Activate");
  check2_ = Box(keyboard_frame, "Check2", "Status");
  auto* keyboard_layout = new QVBoxLayout(keyboard_frame);
  keyboard_layout->addWidget(cbk_);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(check1_);
  boxes->addWidget(chkbd_);
  boxes->addWidget(check2_);
  keyboard_layout->addLayout(boxes);

  okwc_ = NamedButton(this, "okwc", "Use Ports", "Enable Vexlo to access the MIDI port");
  cex2_ =
      NamedButton(this, "cex2", "Release Ports", "Release the MIDI port (for use by non-multitasking MIDI software)");
  gtt_ = NamedButton(this, "Gtt", "Identify", "Sends a device inquiry to the Microwave. Reply includes OS rev.");
  welcl_ = NamedButton(this, "welcl", "Close", "Closes this window");
  sim_reset_ = NamedButton(this, "simreset", "Reset Simulated Instrument...",
                           "Puts the simulated instrument back to its factory content");

  auto* hint = new QLabel("If Your Midi Setup is OK and MW does not respnd - Set MW Device ID = 000", this);
  hint->setObjectName("hint");

  auto* ports = new QGridLayout;
  ports->addWidget(new QLabel(kInputTag, this), 0, 0);
  ports->addWidget(cbi_, 0, 1);
  ports->addWidget(new QLabel(kOutputTag, this), 1, 0);
  ports->addWidget(cbo_, 1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {okwc_, cex2_, gtt_, welcl_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(ports);
  layout->addWidget(keyboard_frame);
  layout->addLayout(buttons);
  layout->addWidget(hint);
  layout->addWidget(sim_reset_, 0, Qt::AlignLeft);

  connect(okwc_, &QPushButton::clicked, this, &MidiSetupWindow::UsePorts);
  connect(cex2_, &QPushButton::clicked, this, &MidiSetupWindow::ReleasePorts);
  connect(gtt_, &QPushButton::clicked, this, &MidiSetupWindow::AskIdentity);
  connect(welcl_, &QPushButton::clicked, this, &QWidget::hide);
  connect(sim_reset_, &QPushButton::clicked, this, &MidiSetupWindow::ResetClicked);
  // Only a click by the user acts; filling the window sets the box silently.
  connect(chkbd_, &QCheckBox::clicked, this, &MidiSetupWindow::ActivateClicked);
  // These two boxes act on every toggle, including the setChecked calls below, which only write
  // back the values just read from the same options.
  connect(check1_, &QCheckBox::toggled, this, [this](bool on) { session_.keyboard.Options().channel_thru = on; });
  connect(check2_, &QCheckBox::toggled, this, [this](bool on) { session_.keyboard.Options().show_status = on; });

  check1_->setChecked(session_.keyboard.Options().channel_thru);
  check2_->setChecked(session_.keyboard.Options().show_status);
  // setChecked emits no clicked, so setting the box here does not call ActivateClicked.
  chkbd_->setChecked(session_.workspace.settings.keyboard_remap_active != 0);

}

void MidiSetupWindow::FillDeviceLists(const DeviceLists& lists) {
  Fill(cbi_, lists.inputs, lists.choice.input_entry);
  Fill(cbk_, lists.inputs, lists.choice.keyboard_entry);
  Fill(cbo_, lists.outputs, lists.choice.output_entry);
  chkbd_->setChecked(session_.workspace.settings.keyboard_remap_active != 0);
}

void MidiSetupWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const DeviceLists lists = session_.ports.ListDevices();
  Refill(cbi_, lists.inputs);
  Refill(cbk_, lists.inputs);
  Refill(cbo_, lists.outputs);
}

void MidiSetupWindow::IdentityCaption(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }

void MidiSetupWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Each time the window becomes active it asks anew, so coming back to it refreshes the caption.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) AskIdentity();
}

void MidiSetupWindow::AskIdentity() {
  // The caption waits for the reply; no reply leaves it plain.
  setWindowTitle("Midi Setup");
  // Sent on whatever output the ports hold now; the reply's text reaches IdentityCaption.
  session_.ports.Output().SendSysex(msg::IdentityRequest());
}

void MidiSetupWindow::TakeListChoices() {
  // An empty list has no choice; entry 0 is where every fallback goes.
  Settings& settings = session_.workspace.settings;
  // currentIndex is -1 for an empty list, and max stores 0: with no input devices, midi_in_port
  // becomes 0.
  settings.midi_in_port = std::max(0, cbi_->currentIndex());
  settings.midi_out_port = std::max(0, cbo_->currentIndex());
  settings.keyboard_in_port = std::max(0, cbk_->currentIndex());
}

void MidiSetupWindow::UsePorts() {
  Settings& settings = session_.workspace.settings;
  TakeListChoices();
  SetButtonColours(kUsedColour, kPlainColour);
  // Written before Open, since Open reads it and may clear it.
  settings.keyboard_remap_active = chkbd_->isChecked() ? 1 : 0;
  session_.ports.Open(settings);
  // Opening clears "Activate" when the keyboard would share the instrument's input.
  chkbd_->setChecked(settings.keyboard_remap_active != 0);
  // Only Use Ports saves the configuration; a failed save is reported, and the ports stay open.
  const auto config = session_.ConfigPath();
  if (!session_.config.Save(config, settings)) {
    session_.messages.ShowMessage(std::string(kConfigNotWritten) + kLineBreak + config.string());
  }
  AskIdentity();
}

void MidiSetupWindow::ReleasePorts() {
  TakeListChoices();
  // The list choices are taken here too, so the settings hold them even though nothing is saved.
  SetButtonColours(kPlainColour, kReleasedColour);
  session_.ports.Close();
  AskIdentity();
}

void MidiSetupWindow::ActivateClicked() {
  // Notes still sounding on the output are stopped before the ports reopen with the new Activate
  // state.
  AllNotesOff(session_.ports.Output());
  UsePorts();
}

void MidiSetupWindow::ResetClicked() {
  // Nothing is reset here; the agreed request leaves only as the signal.
  if (session_.messages.Ask(std::string(kResetQuestion) + kLineBreak + kResetLoss)) {
    emit SimulatedInstrumentResetRequested();
  }
}

void MidiSetupWindow::SetButtonColours(const QColor& use, const QColor& release) {
  // Each button's palette is copied, changed and set back, so its other palette roles are kept.
  for (auto [button, colour] : {std::pair{okwc_, use}, std::pair{cex2_, release}}) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
  }
}

}  // namespace vexlo
