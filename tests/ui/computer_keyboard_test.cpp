/*
 * Tests a ComputerKeyboard that is installed as an application-wide event filter. Key events are
 * sent, with timestamps, to the focused slider of an oscillator section window, and each test
 * checks the MIDI bytes the fixture's output recorded and the status texts an observer received.
 * The fixture constructor registers the observer, installs the filter, opens and focuses the
 * window, then clears the output, so each test sees only its own messages. Release waits until the
 * keyboard holds no pending release, so the note-off, if any, has been sent by the time it
 * returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTest>

#include "app/window_catalog.h"
#include "multi/multi_record.h"
#include "support/bytes_of.h"
#include "ui/ui_fixture.h"
#include "windows/play/computer_keyboard.h"

namespace vexlo::test {
namespace {

// Keeps every status text in arrival order; the tests read only the last one.
class StatusRecorder : public WorkspaceObserver {
 public:
  void StatusText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// Keys sent as the display sends them, with their timestamps, into a section
// editor whose slider has the focus.
class ComputerKeyboardTest : public ::testing::Test {
 protected:
  ComputerKeyboardTest() {
    fx.observers.Add(&status);
    // Installed on qApp, the keyboard sees key events for any widget before that widget does,
    // including widgets outside the section window.
    qApp->installEventFilter(&keyboard);
    window = MakeWindow(WindowId::kOsc1, fx.Context());
    window->show();
    target = window->findChild<QSlider*>();
    target->setFocus();
    // Any message sent while the window opened would otherwise show up in Sent().
    fx.output.Clear();
  }
  // Members are destroyed in reverse order, so status goes before fx; removing it here keeps
  // fx.observers from holding it after that.
  ~ComputerKeyboardTest() override { fx.observers.Remove(&status); }

  bool Key(QEvent::Type type, int key, unsigned long long timestamp = 0, bool repeat = false,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* to = nullptr) {
    // Only keys below 0x80 get text, lowercased: Qt::Key_X (0x58) gives "x", while Qt::Key_Escape
    // gets an empty string.
    const QString text = key < 0x80 ? QString(QChar(key)).toLower() : QString();
    QKeyEvent event(type, key, modifiers, text, repeat);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(to != nullptr ? to : target, &event);
    return event.isAccepted();
  }
  void Press(int key, unsigned long long timestamp = 0) { Key(QEvent::KeyPress, key, timestamp); }
  // A release is ended once the wait for a repeat pair is over.
  void Release(int key, unsigned long long timestamp = 0) {
    Key(QEvent::KeyRelease, key, timestamp);
    // qWaitFor runs the event loop until nothing is pending or its timeout passes; a timeout fails
    // the test.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !keyboard.ReleasePending(); }));
  }
  std::vector<Bytes> Sent() const { return fx.output.Sent(); }

  UiFixture fx;
  StatusRecorder status;
  // Declared after fx, so fx and its context already exist when the keyboard takes the key player.
  ComputerKeyboard keyboard{fx.Context().key_player};
  std::unique_ptr<QWidget> window;
  QSlider* target = nullptr;
};

// From the expected notes, octave 2 has base 48, and each octave step moves the base by 12. X is
// base+0, period is base+12 (60), Q (octave -2, base 0) with D gives 1, and O (octave 6, base 96)
// with comma gives 107.
TEST_F(ComputerKeyboardTest, NoteKeysPlayTheirNotesAtTheOctaveAndVelocity) {
  const struct {
    const char* what;
    std::vector<int> before;  // keys pressed and released first
    int key;
    int note;
  } cases[] = {
      {"X is the first note", {}, Qt::Key_X, 48},
      {"period is the thirteenth", {}, Qt::Key_Period, 60},
      {"Q is octave -2", {Qt::Key_Q}, Qt::Key_D, 1},
      {"O is octave 6", {Qt::Key_O}, Qt::Key_Comma, 107},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int key : c.before) {
      Press(key);
      Release(key);
    }
    // Only the played key's messages are compared, not anything the octave keys sent.
    fx.output.Clear();
    Press(c.key);
    Release(c.key);
    // Note-on with velocity 100, then note-off with velocity 0, both on status nibble 0.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{BytesOf({0x90, c.note, 100}), BytesOf({0x80, c.note, 0})}));
    Press(Qt::Key_T);  // back to octave 2
    Release(Qt::Key_T);
  }
  // Each case ends with T, so the base is back at 48 after the last case.
  EXPECT_EQ(fx.Context().key_player.OctaveBase(), 48);
}

TEST_F(ComputerKeyboardTest, AHeldKeyPlaysOnceHoweverItRepeats) {
  Press(Qt::Key_X, 100);
  // Marked repeats, and the unmarked release/press pairs of X11 with one timestamp.
  Key(QEvent::KeyRelease, Qt::Key_X, 130, true);
  Key(QEvent::KeyPress, Qt::Key_X, 130, true);
  Key(QEvent::KeyRelease, Qt::Key_X, 160);
  Key(QEvent::KeyPress, Qt::Key_X, 160);
  Key(QEvent::KeyRelease, Qt::Key_X, 190);
  Key(QEvent::KeyPress, Qt::Key_X, 190);
  // Each release paired with a press of the same timestamp, marked or not, cancels the pending
  // release, so no note-off is waiting.
  EXPECT_FALSE(keyboard.ReleasePending());
  EXPECT_EQ(Sent(), (std::vector<Bytes>{BytesOf({0x90, 48, 100})}));
  // Note 48 is named C2 and the default velocity is 100.
  EXPECT_EQ(status.texts.back(), "Play Chn: 1 Key: C2 Vel: 100");
  Release(Qt::Key_X, 220);
  EXPECT_EQ(Sent().back(), BytesOf({0x80, 48, 0}));
  EXPECT_EQ(Sent().size(), 2u);
}

// R sets base 36, so C plays 38 (0x26). Y then sets octave 3 (base 60), but C's note-off still
// names 38; only the next press of C plays 62 (0x3E).
TEST_F(ComputerKeyboardTest, AnOctaveKeyWhileANoteIsHeldLeavesItsNoteOffToThatNote) {
  Press(Qt::Key_R);  // octave 1
  Press(Qt::Key_C);
  Press(Qt::Key_Y);
  Release(Qt::Key_C);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{BytesOf({0x90, 0x26, 100}), BytesOf({0x80, 0x26, 0})}));
  EXPECT_EQ(status.texts.back(), "Octave 3");
  Press(Qt::Key_C);
  EXPECT_EQ(Sent().back(), BytesOf({0x90, 0x3E, 100}));
}

TEST_F(ComputerKeyboardTest, MultiModeUsesTheCurrentInstrumentsOwnChannel) {
  Workspace& ws = fx.workspace;
  ws.settings.edit_mode = 1;
  ws.settings.global_channel = 5;
  ws.current_instrument = 3;
  const struct {
    int channel_byte;
    int status;
  } cases[] = {{4, 0x92}, {17, 0x9F}, {0, 0x95}, {1, 0x95}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel_byte);
    ws.edit_multi[MultiInstrumentByte(3, kInstChannel)] = static_cast<std::int16_t>(c.channel_byte);
    fx.output.Clear();
    Press(Qt::Key_C);
    Release(Qt::Key_C);
    // C plays 50 here (base 48 plus 2); the note-off status is the note-on status minus 0x10.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{BytesOf({c.status, 50, 100}), BytesOf({c.status - 0x10, 50, 0})}));
  }
}

TEST_F(ComputerKeyboardTest, VelocityKeysStepByFiveWithinTheirLimits) {
  // Starting from 100, twenty steps of -5 would reach -0; the text shows the value stopping at 0.
  for (int i = 0; i < 20; ++i) Key(QEvent::KeyPress, Qt::Key_Minus, 0, false, Qt::KeypadModifier);
  EXPECT_EQ(status.texts.back(), "Note Velocity: 0");
  // Thirty steps of +5 from 0 would reach 150; the value stops at 125, the last step below 127.
  for (int i = 0; i < 30; ++i) Key(QEvent::KeyPress, Qt::Key_Plus, 0, false, Qt::KeypadModifier);
  EXPECT_EQ(status.texts.back(), "Note Velocity: 125");
  Press(Qt::Key_X);
  EXPECT_EQ(Sent().back(), BytesOf({0x90, 48, 125}));
}

TEST_F(ComputerKeyboardTest, SpaceSilencesEveryChannel) {
  Press(Qt::Key_Space);
  const std::vector<Bytes> sent = Sent();
  ASSERT_EQ(sent.size(), 16u);
  // Controller 123 with value 0 (All Notes Off) is sent once on each of the 16 channels, in
  // channel order.
  for (int channel = 0; channel < 16; ++channel) EXPECT_EQ(sent[channel], BytesOf({0xB0 + channel, 123, 0}));
}

TEST_F(ComputerKeyboardTest, TextBoxesShortcutsAndOtherKeysAreLeftAlone) {
  QLineEdit name;
  name.show();
  QTest::keyClicks(&name, "xd,");
  EXPECT_EQ(name.text(), "xd,");
  // Keys with Ctrl or Shift, and Escape and digit keys, are left to the widgets and play nothing.
  Key(QEvent::KeyPress, Qt::Key_X, 0, false, Qt::ControlModifier);
  Key(QEvent::KeyPress, Qt::Key_X, 0, false, Qt::ShiftModifier);
  Press(Qt::Key_Escape);
  Press(Qt::Key_1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ComputerKeyboardTest, PlayedKeysNeverReachTheControl) {
  QListWidget list;
  list.addItems({"delta", "xylo"});
  list.show();
  list.setCurrentRow(0);
  // If the key reached the list, its keyboard search would move the current row to "xylo"; the row
  // stays 0, and the note still plays.
  Key(QEvent::KeyPress, Qt::Key_X, 0, false, Qt::NoModifier, &list);
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{BytesOf({0x90, 48, 100})}));
}

TEST_F(ComputerKeyboardTest, LeavingTheProgramEndsTheHeldNotes) {
  Press(Qt::Key_X);
  Press(Qt::Key_V);
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  // Note-offs follow in the order the notes were pressed.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{BytesOf({0x90, 48, 100}), BytesOf({0x90, 52, 100}),
                                        BytesOf({0x80, 48, 0}), BytesOf({0x80, 52, 0})}));
  Release(Qt::Key_X);  // its note is ended already
  EXPECT_EQ(Sent().size(), 4u);
}

}  // namespace
}  // namespace vexlo::test
