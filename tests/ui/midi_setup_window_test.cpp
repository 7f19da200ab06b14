/*
 * Drives the MIDI setup window through clicks, key presses and window activation, then checks the
 * MIDI messages sent, the ports opened or closed, the settings, the captions and the configuration
 * file written. MidiSetupTest runs the window on the shared UiFixture, whose simulated instrument
 * answers identity requests, so the caption can show its reply. MidiSetupDevicesTest runs it on a
 * Session built over FakeOutput and FakeInput, whose device lists a test can change and whose
 * output can refuse to open; no reply ever reaches that window. The first fixture fills the device
 * lists in its constructor, while the second leaves that to each test so the settings can be set
 * before Start runs.
 */
#include "windows/midi/midi_setup_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/file_io.h"
#include "midi/messages.h"
#include "ui/ui_fixture.h"

namespace vexlo {
namespace {

using test::UiFixture;

// Button text colours the window uses: green on okwc while the ports are in use, dark red on cex2
// once they are released, black on the other button.
const QColor kGreen(0, 128, 0);
const QColor kDarkRed(128, 0, 0);

// Reads the file line by line; a file that does not exist gives an empty vector, because the
// stream fails on the first read.
std::vector<std::string> ConfigLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A check box takes clicks on its box and text only, so aim at the box.
void ClickButton(QAbstractButton* button) {
  // x = 6 hits the indicator at the left edge, so for a check box 20 pixels high the click lands
  // at (6, 10); any other button is clicked at its centre.
  const bool check_box = qobject_cast<QCheckBox*>(button) != nullptr;
  const QPoint at = check_box ? QPoint(6, button->height() / 2) : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

// ButtonText is the palette role the colour checks compare.
QColor TextColour(QPushButton* button) { return button->palette().color(QPalette::ButtonText); }

// Fixture over the UiFixture, whose port set offers the simulated instrument as the only device.
class MidiSetupTest : public ::testing::Test {
 protected:
  // Fills the three lists from what Start chose, so each test begins with the simulated device
  // picked in every list and the window not yet shown.
  MidiSetupTest() { window_.FillDeviceLists(f_.ports.Start(f_.workspace.settings)); }

  template <typename T>
  T* Find(const char* name) {
    T* child = window_.findChild<T*>(name);
    // EXPECT rather than ASSERT, since a gtest ASSERT can only be used in a function returning
    // void; a missing child is logged by name and null comes back.
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void Click(const char* name) { ClickButton(Find<QAbstractButton>(name)); }
  QString Caption() const { return window_.windowTitle(); }
  // Shown and activated, with the instrument's answer to the activation let in.
  void Show() {
    window_.show();
    window_.activateWindow();
    // A failed ASSERT here returns from Show only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    UiFixture::Settle();
  }

  // f_ is declared before window_, so it is built first and window_ can take its context.
  UiFixture f_;
  MidiSetupWindow window_{f_.Context()};
};

// Nothing has been shown yet, so the caption still has its blank-padded default and no reply has
// arrived.
TEST_F(MidiSetupTest, ShowsItsControlsAndTheDevicesStartChose) {
  EXPECT_EQ(window_.objectName(), "md");
  EXPECT_EQ(Caption(), " Midi Setup ");
  EXPECT_FALSE(window_.isVisible());
  const std::vector<std::pair<const char*, const char*>> tips = {
      {"cbi", "Select MIDI port which will receive data from the Microwave"},
      {"cbo0", "Select MIDI port which will transmit data to the Microwave"},
      {"cbk", "Select MIDI port from which Vexlo will remap keyboard data (for auditioning)"},
      {"okwc", "Enable Vexlo to access the MIDI port"},
      {"cex2", "Release the MIDI port (for use by non-multitasking MIDI software)"},
      {"Gtt", "Sends a device inquiry to the Microwave. Reply includes OS rev."},
      {"welcl", "Closes this window"},
  };
  // Each named control carries its exact tooltip; a failure names the control.
  for (const auto& [name, tip] : tips) EXPECT_EQ(Find<QWidget>(name)->toolTip(), tip) << name;
  for (const char* name : {"cbi", "cbo0", "cbk"}) {
    QComboBox* list = Find<QComboBox>(name);
    // One entry only, since the fixture's ports list just the simulated instrument.
    ASSERT_EQ(list->count(), 1) << name;
    EXPECT_EQ(list->currentText(), "Simulated MicroWave XT") << name;
  }
  auto* frame = Find<QGroupBox>("KbdFrame");
  EXPECT_EQ(frame->title(), "MIDI IN (Keyboard Controller) ");
  EXPECT_EQ(Find<QCheckBox>("Check1")->text(), "Midi Channel Thru");
  EXPECT_EQ(Find<QCheckBox>("ChKbd")->text(), "Activate");
  EXPECT_EQ(Find<QCheckBox>("Check2")->text(), "Status");
  EXPECT_EQ(Find<QLabel>("hint")->text(), "If Your Midi Setup is OK and MW does not respnd - Set MW Device ID = 000");
}

// Each activation and each click on Gtt sends one identity request, and the reply turns the
// caption into the instrument's software version.
TEST_F(MidiSetupTest, IdentityReplySetsTheCaptionOnEachActivationAndOnGtt) {
  Show();
  // Exactly one identity request, sent by the activation; construction and FillDeviceLists sent
  // none.
  EXPECT_EQ(f_.output.Sent(), std::vector<Bytes>{msg::IdentityRequest()});
  EXPECT_EQ(Caption(), "MicroWave Rom Software Version MW XT / 2.31");

  // Another window takes the activation; coming back asks again.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // Cleared so the check below sees only what the second activation sent.
  f_.output.Clear();
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  EXPECT_EQ(f_.output.Sent(), std::vector<Bytes>{msg::IdentityRequest()});

  f_.output.Clear();
  // Gtt resets the caption to the plain title at once and sends the request; the reply only lands
  // after Settle.
  Click("Gtt");
  EXPECT_EQ(Caption(), "Midi Setup");
  EXPECT_EQ(f_.output.Sent(), std::vector<Bytes>{msg::IdentityRequest()});
  UiFixture::Settle();
  EXPECT_EQ(Caption(), "MicroWave Rom Software Version MW XT / 2.31");

  Click("welcl");
  EXPECT_FALSE(window_.isVisible());
}

// Space is a button's own key, so only other characters here.
TEST_F(MidiSetupTest, TypedCharactersAreSwallowed) {
  Show();
  f_.output.Clear();

  // Buttons, check boxes and the input list each get focus and the keys 'm' and '1'.
  for (const char* name : {"okwc", "cex2", "Gtt", "Check1", "ChKbd", "cbi"}) {
    QWidget* control = Find<QWidget>(name);
    control->setFocus();
    for (const char key : {'m', '1'}) QTest::keyClick(control, key);
  }

  // None of those keys may close the window, send anything, toggle a box, change the keyboard
  // options, release a port or write the configuration.
  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(f_.output.Sent().empty());
  EXPECT_FALSE(Find<QCheckBox>("Check1")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("ChKbd")->isChecked());
  EXPECT_FALSE(f_.keyboard.Options().channel_thru);
  EXPECT_TRUE(f_.cable.ProgramOut().IsOpen());
  EXPECT_FALSE(std::filesystem::exists(f_.Context().ConfigPath()));
}

TEST_F(MidiSetupTest, ReleasedPortsReachNothingUntilTheyAreUsedAgain) {
  Show();

  // Releasing closes both program ports and swaps the colours: okwc black, cex2 dark red.
  Click("cex2");
  EXPECT_EQ(TextColour(Find<QPushButton>("okwc")), QColor(Qt::black));
  EXPECT_EQ(TextColour(Find<QPushButton>("cex2")), kDarkRed);
  EXPECT_FALSE(f_.cable.ProgramOut().IsOpen());
  EXPECT_FALSE(f_.cable.ProgramIn().IsOpen());
  // The request went to the closed port; nobody answers it.
  EXPECT_EQ(f_.output.Sent().back(), msg::IdentityRequest());
  // With the ports closed no reply arrives, so the caption stays the plain title after Settle.
  UiFixture::Settle();
  EXPECT_EQ(Caption(), "Midi Setup");

  // Settings changed behind the window: okwc keeps device_id 7 but takes midi_in_port from the
  // list, index 0.
  f_.workspace.settings.device_id = 7;
  f_.workspace.settings.midi_in_port = 3;  // not what the list shows
  Click("okwc");
  // Using the ports again reopens both and turns okwc green and cex2 black.
  EXPECT_EQ(TextColour(Find<QPushButton>("okwc")), kGreen);
  EXPECT_EQ(TextColour(Find<QPushButton>("cex2")), QColor(Qt::black));
  EXPECT_TRUE(f_.cable.ProgramOut().IsOpen());
  EXPECT_TRUE(f_.cable.ProgramIn().IsOpen());
  EXPECT_EQ(f_.workspace.settings.midi_in_port, 0);
  UiFixture::Settle();
  // The reopened input lets the instrument's reply in again.
  EXPECT_EQ(Caption(), "MicroWave Rom Software Version MW XT / 2.31");

  // The configuration is written at once, from the current settings.
  const std::vector<std::string> lines = ConfigLines(f_.Context().ConfigPath());
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[3], "0");
  EXPECT_EQ(lines[21], "7");
  // A successful write shows no message.
  EXPECT_TRUE(f_.messages.messages.empty());
}

// The keyboard list and the instrument input list both show the simulated device, so turning
// Activate on would make them share one input.
TEST_F(MidiSetupTest, ActivateSilencesThenClearsItselfWhenTheKeyboardWouldShareTheInstrumentInput) {
  Show();
  f_.output.Clear();

  Click("ChKbd");

  std::vector<Bytes> expected;
  // Control change 123 (All Notes Off) with value 0 on each of the 16 channels, from B0 7B 00 for
  // channel 0 to BF 7B 00 for channel 15, then one identity request.
  for (int channel = 0; channel < 16; ++channel) expected.push_back(Bytes{static_cast<char>(0xB0 + channel), 123, 0});
  expected.push_back(msg::IdentityRequest());
  EXPECT_EQ(f_.output.Sent(), expected);
  // The box unchecks itself and the flag is stored as 0.
  EXPECT_FALSE(Find<QCheckBox>("ChKbd")->isChecked());
  EXPECT_EQ(f_.workspace.settings.keyboard_remap_active, 0);
  // The keyboard input stays closed while the instrument input keeps its port.
  EXPECT_FALSE(f_.keyboard_cable.ProgramIn().IsOpen());
  EXPECT_TRUE(f_.cable.ProgramIn().IsOpen());
  const std::vector<std::string> lines = ConfigLines(f_.Context().ConfigPath());
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[29], "0");
}

TEST_F(MidiSetupTest, KeyboardOptionsChangeTheirFlagsOnly) {
  Show();
  f_.output.Clear();

  // Check1 drives channel_thru and Check2 show_status; clicking Check1 a second time turns it off
  // again.
  Click("Check1");
  Click("Check2");
  EXPECT_TRUE(f_.keyboard.Options().channel_thru);
  EXPECT_TRUE(f_.keyboard.Options().show_status);
  Click("Check1");
  EXPECT_FALSE(f_.keyboard.Options().channel_thru);
  // These options send nothing and write no configuration.
  EXPECT_TRUE(f_.output.Sent().empty());
  EXPECT_FALSE(std::filesystem::exists(f_.Context().ConfigPath()));
}

TEST_F(MidiSetupTest, AConfigurationThatCannotBeWrittenIsReported) {
  // A folder that does not exist under the data directory, so the write fails.
  f_.workspace.data_dir = f_.workspace.data_dir / "gone";
  // Shown without waiting for activation, since only the write matters here.
  window_.show();
  Click("okwc");
  // Exactly one message: the failure text, CR LF, then the full configuration path.
  ASSERT_EQ(f_.messages.messages.size(), 1u);
  EXPECT_EQ(f_.messages.messages[0],
            "Configuration could not be written!\r\n" + f_.Context().ConfigPath().string());
}

// Ports with a device list of their own, which can be told to refuse to open.
class FakeOutput : public MidiOutput {
 public:
  // Returns the public devices vector, so a test can change the list between showings.
  std::vector<std::string> ListDevices() override { return devices; }
  // With refuse set, Open fails with "busy" and leaves opened as it was; otherwise opened records
  // the index.
  bool Open(int index, std::string& error) override {
    if (refuse) {
      error = "busy";
      return false;
    }
    opened = index;
    return true;
  }
  void Close() override { opened = -1; }
  // opened holds -1 while closed, so any index from 0 on counts as open.
  bool IsOpen() const override { return opened >= 0; }
  void SendSysex(const Bytes& m) override { last_ = m; }
  // Each value is narrowed to char, so a status such as 0xB0 is kept as a single byte.
  void SendChannel(int s, int d1, int d2) override { last_ = Bytes{char(s), char(d1), char(d2)}; }
  const Bytes& LastMessage() const override { return last_; }
  std::vector<std::string> devices{"Default", "Out 1"};
  bool refuse = false;
  int opened = -1;

 private:
  Bytes last_;
};

// Opens on any index and never fails; Drain returns nothing, so no reply reaches the window and no
// caption changes from an answer.
class FakeInput : public MidiInput {
 public:
  std::vector<std::string> ListDevices() override { return devices; }
  bool Open(int index, std::string&) override {
    opened = index;
    return true;
  }
  void Close() override { opened = -1; }
  bool IsOpen() const override { return opened >= 0; }
  void SetEnabled(bool) override {}
  bool IsEnabled() const override { return true; }
  std::vector<Bytes> Drain() override { return {}; }
  std::vector<std::string> devices{"In A", "In B"};
  int opened = -1;
};

// Fixture whose Session runs over the fake ports; its constructor leaves the lists empty so each
// test can set the settings before Start.
class MidiSetupDevicesTest : public ::testing::Test {
 protected:
  // The configuration the window writes goes to the test's folder.
  MidiSetupDevicesTest() { session_.workspace.data_dir = f_.workspace.data_dir; }

  template <typename T>
  T* Find(const char* name) {
    // Unlike MidiSetupTest::Find, a missing child comes back as null without any check.
    return window_.findChild<T*>(name);
  }
  void Click(const char* name) { ClickButton(Find<QAbstractButton>(name)); }

  UiFixture f_;
  FakeOutput output_;
  FakeInput input_;
  FakeInput keyboard_;
  // The fakes are declared before session_, and session_ before ports_ and window_, so each is
  // built before it is used; messages and dialogs come from f_ so tests read them there.
  Session session_{output_, input_, keyboard_, f_.messages, f_.dialogs};
  PortSet& ports_ = session_.ports;
  MidiSetupWindow window_{session_};
};

TEST_F(MidiSetupDevicesTest, StartChoicesAreShownAndTheUserChoicesOpened) {
  Settings& settings = session_.workspace.settings;
  // Port 5 lies past the two input devices, so Start falls back to "In A" and reports it; keyboard
  // port 1 is "In B".
  settings.midi_in_port = 5;
  settings.keyboard_in_port = 1;
  settings.keyboard_remap_active = 1;
  window_.FillDeviceLists(ports_.Start(settings));

  EXPECT_EQ(f_.messages.messages,
            std::vector<std::string>{"MIDI IN - MW Sysex\r\nMidi IN Interface not set! Default to In A"});
  EXPECT_EQ(Find<QComboBox>("cbi")->currentText(), "In A");
  EXPECT_EQ(Find<QComboBox>("cbk")->currentText(), "In B");
  EXPECT_EQ(Find<QComboBox>("cbo0")->count(), 2);
  // Remap is on at start, so the box shows checked and the keyboard input opens device 1.
  EXPECT_TRUE(Find<QCheckBox>("ChKbd")->isChecked());
  EXPECT_EQ(keyboard_.opened, 1);

  window_.show();
  // The output choice is changed first; the ChKbd click applies it too, opening output index 1 and
  // storing it.
  Find<QComboBox>("cbo0")->setCurrentIndex(1);
  Click("ChKbd");  // off: the keyboard input closes
  EXPECT_EQ(keyboard_.opened, -1);
  EXPECT_EQ(settings.keyboard_remap_active, 0);
  EXPECT_EQ(output_.opened, 1);
  EXPECT_EQ(settings.midi_out_port, 1);

  // Keyboard on "In B" and instrument input on "In A" are different devices, so Activate stays on
  // this time.
  Click("ChKbd");  // on again, on a device of its own
  EXPECT_TRUE(Find<QCheckBox>("ChKbd")->isChecked());
  EXPECT_EQ(keyboard_.opened, 1);
  EXPECT_EQ(input_.opened, 0);
  EXPECT_EQ(settings.keyboard_remap_active, 1);
}

TEST_F(MidiSetupDevicesTest, APortThatRefusesToOpenIsReportedAndTheOthersGoOn) {
  window_.FillDeviceLists(ports_.Start(session_.workspace.settings));
  // Cleared so only the messages caused by okwc are checked.
  f_.messages.messages.clear();
  // okwc then fails on the output but still opens the input at index 0.
  output_.refuse = true;

  Click("okwc");

  EXPECT_EQ(f_.messages.messages, std::vector<std::string>{"MIDI OUT - MW Sysex\r\nInterface could not be set!"});
  EXPECT_EQ(input_.opened, 0);
  EXPECT_FALSE(output_.IsOpen());
}

// A MIDI system that went away, or came back, since the start shows in the
// lists the next time the window is shown; the choices stay by name.
TEST_F(MidiSetupDevicesTest, EachShowingListsTheDevicesAnew) {
  window_.FillDeviceLists(ports_.Start(session_.workspace.settings));
  // Picks "In B" and "Out 1"; then the fake lists change behind the window: a new first input
  // entry, and "Out 1" replaced.
  Find<QComboBox>("cbi")->setCurrentIndex(1);
  Find<QComboBox>("cbo0")->setCurrentIndex(1);
  const QString keyboard = Find<QComboBox>("cbk")->currentText();
  input_.devices = {"Server Port", "In A", "In B"};
  keyboard_.devices = input_.devices;
  output_.devices = {"Default", "Server Out"};

  // Showing refills the lists; "In B" is kept by name although it is now index 2.
  window_.show();
  EXPECT_EQ(Find<QComboBox>("cbi")->count(), 3);
  EXPECT_EQ(Find<QComboBox>("cbi")->currentText(), "In B");
  EXPECT_EQ(Find<QComboBox>("cbk")->currentText(), keyboard);
  // "Out 1" is gone: back to the first entry.
  EXPECT_EQ(Find<QComboBox>("cbo0")->currentText(), "Default");
  Find<QComboBox>("cbo0")->setCurrentIndex(1);
  Click("okwc");
  // The new indexes are opened: input 2 for "In B", output 1 for "Server Out", which is also
  // stored.
  EXPECT_EQ(input_.opened, 2);
  EXPECT_EQ(output_.opened, 1);
  EXPECT_EQ(session_.workspace.settings.midi_out_port, 1);
}

}  // namespace
}  // namespace vexlo
