/*
 * Teaches the key and velocity zones of a multi instrument from notes played on an external
 * keyboard while a ZoneWindow is open and active. Tests check the multi parameter changes sent,
 * the labels on the main window's multi panel and the simulated device's multi buffer. The fixture
 * switches the main window to Multi mode and opens both ends of the keyboard cable, so Play()
 * injects note-ons as if they came from the keyboard. Open() activates the window, because a zone
 * window that loses focus closes and then teaches nothing.
 */
#include "windows/multi/zone_window.h"

#include <algorithm>

#include <QLabel>

#include "midi/messages.h"
#include "multi/multi_record.h"
#include "support/bytes_of.h"
#include "ui/main_window_fixture.h"
#include "windows/multi/multi_panel.h"

namespace vexlo::test {
namespace {

// The main window in Multi mode on the initial multi (instrument i on channel
// i + 1), an external keyboard on the keyboard-controller input, and a zone window.
class ZoneWindowTest : public MainWindowTest {
 protected:
  ZoneWindowTest() {
    Choose({"Mo&de", "Multi"});
    std::string error;
    // Each end of the cable opens on port 0. If opening fails, error receives the reason, which is
    // printed with the failure.
    EXPECT_TRUE(ui.keyboard_cable.ProgramIn().Open(0, error)) << error;
    EXPECT_TRUE(ui.keyboard_cable.DeviceOut().Open(0, error)) << error;
    ui.keyboard_cable.ProgramIn().SetEnabled(true);
  }

  void Open(ZoneWindow& zones) {
    zones.show();
    zones.activateWindow();
    // Waits until the window is actually active, since losing activation closes a zone window. It
    // then settles and clears, so only later sends are compared.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&zones));
    UiFixture::Settle();
    ui.output.Clear();
  }
  void Play(int note, int velocity, int channel = 0) {
    // 0x90 plus the channel is a MIDI note-on. A velocity of 0 counts as a note-off, which the
    // velocity test relies on.
    ui.keyboard_cable.DeviceOut().SendChannel(0x90 + channel, note, velocity);
    UiFixture::Settle();
  }
  // The multi messages sent, without the notes passed on to the instrument.
  std::vector<Bytes> MultiSent() const {
    std::vector<Bytes> sysex;
    for (const Bytes& m : Sent()) {
      // Keeps only messages that begin with 0xF0, the system-exclusive start. This drops the
      // note-ons passed through to the instruments.
      if (!m.empty() && ByteAt(m, 0) == 0xF0) sysex.push_back(m);
    }
    return sysex;
  }
  QString MainText(const QString& name) const { return window->Multi()->findChild<QLabel*>(name)->text(); }
  // Builds the expected multi parameter change with device id 0, for instrument i, parameter n and
  // value v.
  static Bytes Change(int i, int n, int v) { return msg::MultiParameterChange(0, i, n, v); }

  ZoneWindow keys{ZoneWindow::Kind::kKeys, ui.Context()};
  ZoneWindow velocities{ZoneWindow::Kind::kVelocities, ui.Context()};
};

TEST_F(ZoneWindowTest, TwoNotesSetTheKeyZoneOfTheCurrentInstrument) {
  Open(keys);
  struct Case {
    const char* what;
    std::vector<int> notes;
    std::vector<Bytes> sent;
    QString low, high;  // the main window's panels afterwards
  };
  // The cases share one window and build on each other. The note-0 case expects the panels left by
  // the case before it, and the third-note case completes the zone that 60 began. The two notes
  // may come in either order, and the lower one becomes the low key. Note names put 60 at C3, so
  // 48 is C2 and 72 is C4.
  const Case cases[] = {
      {"72 then 48", {72, 48}, {Change(0, kInstKeyLow, 48), Change(0, kInstKeyHigh, 72)}, "C2", "C4"},
      {"the same note twice", {61, 61}, {Change(0, kInstKeyLow, 61), Change(0, kInstKeyHigh, 61)}, "C#3", "C#3"},
      // Note 0 leaves its slot empty: the third note completes the zone.
      {"C-2 counts as none", {0, 60}, {}, "C#3", "C#3"},
      {"then a third note", {62}, {Change(0, kInstKeyLow, 60), Change(0, kInstKeyHigh, 62)}, "C3", "D3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.output.Clear();
    for (int note : c.notes) Play(note, 100);
    EXPECT_EQ(MultiSent(), c.sent);
    EXPECT_EQ(MainText("InsLK0"), c.low);
    EXPECT_EQ(MainText("InsHK0"), c.high);
  }
  // The zone window's own label and the simulated device's multi buffer both hold the last high
  // key, 62.
  EXPECT_EQ(keys.findChild<QLabel*>("InsHK0")->text(), "D3");
  EXPECT_EQ(keys.findChild<QLabel*>("Label1")->text(), " Note No. 62. Velocity - 100");
  EXPECT_EQ(ByteAt(ui.Sim().MultiEditBuffer(), MultiInstrumentByte(0, kInstKeyHigh)), 62);
}

// Learning needs neither "Midi Channel Thru" nor the global channel, and
// the window says whether a keyboard controller is there to listen to.
TEST_F(ZoneWindowTest, NotesOnAnyChannelTeachAndTheWindowSaysWhatItListensTo) {
  // Refresh() is called after the setting changes so the label is rebuilt from it.
  ui.workspace.settings.keyboard_remap_active = 0;
  Open(keys);
  EXPECT_TRUE(keys.findChild<QLabel*>("Label1")->text().contains("No keyboard controller is active"));
  ui.workspace.settings.keyboard_remap_active = 1;
  keys.Refresh();
  EXPECT_TRUE(keys.findChild<QLabel*>("Label1")->text().contains("Listening to the keyboard controller"));
  ASSERT_FALSE(ui.keyboard.Options().channel_thru);
  // Channel thru is asserted off first, yet notes on channels 5 and 9 still set instrument 0's
  // zone.
  Play(72, 100, 5);
  Play(48, 100, 9);
  EXPECT_EQ(MultiSent(), (std::vector<Bytes>{Change(0, kInstKeyLow, 48), Change(0, kInstKeyHigh, 72)}));
}

TEST_F(ZoneWindowTest, VelocitiesSetTheVelocityZoneAndANoteOffIsNoNote) {
  Open(velocities);
  // Velocity 30, then a velocity-0 note that is ignored, then 100: the zone becomes 30..100, and
  // the note numbers play no part.
  Play(50, 30);
  Play(50, 0);
  Play(52, 100);
  EXPECT_EQ(MultiSent(), (std::vector<Bytes>{Change(0, kInstVelocityLow, 30), Change(0, kInstVelocityHigh, 100)}));
  EXPECT_EQ(MainText("InsLV0"), "30");
  EXPECT_EQ(MainText("InsHV0"), "100");
}

TEST_F(ZoneWindowTest, APanelChoosesTheInstrumentWhoseZoneTheNotesSet) {
  Open(keys);
  // Instrument 3 plays on channel 4; the keyboard's notes are passed on there and set its zone.
  QTest::mouseClick(keys.findChild<QLabel*>("InsLK3"), Qt::LeftButton);
  // Clicking instrument 3's low-key panel makes it the current instrument. Its note-on goes out as
  // 0x93, a note-on on channel 4.
  EXPECT_EQ(ui.workspace.current_instrument, 3);
  Play(40, 90);
  Play(45, 90);
  EXPECT_EQ(MultiSent(), (std::vector<Bytes>{Change(3, kInstKeyLow, 40), Change(3, kInstKeyHigh, 45)}));
  const std::vector<Bytes> sent = Sent();
  EXPECT_NE(std::find(sent.begin(), sent.end(), test::BytesOf({0x93, 40, 90})), sent.end());
}

TEST_F(ZoneWindowTest, ReopenedItShowsTheZonesAndTheInstrumentChosenWhileItWasClosed) {
  Open(keys);
  QTest::mouseClick(keys.findChild<QLabel*>("InsLK3"), Qt::LeftButton);
  keys.close();
  // While the window is closed, instrument 5's low key is set to 36 and instrument 5 becomes
  // current. Reopening must show both changes.
  ui.edit_path.SendMultiValue(5, kInstKeyLow, 36);
  ui.workspace.current_instrument = 5;
  Open(keys);
  // 36 shows as C1, by the same naming that puts 60 at C3.
  EXPECT_EQ(keys.findChild<QLabel*>("InsLK5")->text(), "C1");
  const QColor marked(255, 255, 160);
  // Only the current instrument's two panels are raised and tinted. Every other instrument's
  // panels are sunken, with a different colour.
  for (int i = 0; i < kInstrumentCount; ++i) {
    SCOPED_TRACE(i);
    for (const char* name : {"InsLK%1", "InsHK%1"}) {
      const auto* panel = keys.findChild<QLabel*>(QString(name).arg(i));
      EXPECT_EQ(panel->frameShadow(), i == 5 ? QFrame::Raised : QFrame::Sunken);
      EXPECT_EQ(panel->palette().color(QPalette::Window) == marked, i == 5);
    }
  }
}

TEST_F(ZoneWindowTest, NotesDoNothingWhileNoZoneWindowIsOpen) {
  // Notes played before any zone window opens send nothing.
  Play(40, 90);
  Play(45, 90);
  Open(keys);
  // Activating the main window takes the focus from the zone window, which closes it.
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  UiFixture::Settle();
  // Losing the focus closed it.
  EXPECT_FALSE(keys.isVisible());
  Play(50, 90);
  Play(55, 90);
  EXPECT_TRUE(MultiSent().empty());
  // The panels keep the initial full range, C-2 to G8, which is notes 0 to 127.
  EXPECT_EQ(MainText("InsLK0"), "C-2");
  EXPECT_EQ(MainText("InsHK0"), "G8");
}

}  // namespace
}  // namespace vexlo::test
