/*
 * Tests the mouse piano by sending synthetic mouse and leave events straight to its keys widget
 * and reading the note messages it sends. Centre aims at a spot each key owns, Sweep plays a
 * press-drag-release gesture, and Notes builds the expected message list. The channel, velocity
 * and octave controls are checked against the workspace settings and the key player that the
 * computer keyboard also drives.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include "support/bytes_of.h"
#include "ui/ui_fixture.h"
#include "widgets/panel_label.h"
#include "windows/play/mouse_piano.h"
#include "windows/play/piano_keys.h"

namespace vexlo::test {
namespace {

class MousePianoTest : public ::testing::Test {
 protected:
  MousePianoTest() {
    piano.show();
    // Cleared after showing so only the notes of the test are counted.
    fx.output.Clear();
  }

  QPoint Centre(int key) const {
    const QRect r = piano.Keys()->KeyRect(key);
    // Low on a white key, where no black key lies over it.
    return PianoKeys::IsBlack(key) ? r.center() : QPoint(r.center().x(), r.bottom() - 5);
  }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // As in Qt, a move carries NoButton as its button and reports held buttons separately.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, piano.Keys()->mapToGlobal(at), button, held, Qt::NoModifier);
    // Sent directly to the keys widget, without the window system in between.
    QApplication::sendEvent(piano.Keys(), &event);
  }
  // Presses on the first key, drags over the others, releases on the last.
  void Sweep(const std::vector<int>& keys) {
    Mouse(QEvent::MouseButtonPress, Centre(keys.front()), Qt::LeftButton);
    for (std::size_t i = 1; i < keys.size(); ++i) Mouse(QEvent::MouseMove, Centre(keys[i]), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, Centre(keys.back()), Qt::NoButton);
  }
  std::vector<Bytes> Notes(int status, const std::vector<int>& notes, int velocity) const {
    std::vector<Bytes> messages;
    // Each message is status, note, velocity, one per note in the given order.
    for (int note : notes) messages.push_back(BytesOf({status, note, velocity}));
    return messages;
  }

  UiFixture fx;
  MousePiano piano{fx.Context()};
};

TEST_F(MousePianoTest, KeysPlayFromTheOctaveBase) {
  const struct {
    int octave;
    int key;
    int note;
  } cases[] = {{3, 0, 36}, {3, 59, 95}, {4, 59, 107}, {0, 0, 0}};
  // Note = 12 × octave + key: octave 3 key 0 gives 36, key 59 gives 95; octave 4 key 59 gives 107;
  // octave 0 key 0 gives 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    piano.Octave()->setValue(c.octave);
    fx.output.Clear();
    Sweep({c.key});
    EXPECT_EQ(fx.output.Sent(), Notes(0x90, {c.note}, 100));
    // A move with no button held ends the note before the next case.
    Mouse(QEvent::MouseMove, Centre(c.key), Qt::NoButton);
  }
  EXPECT_EQ(piano.OctavePanel()->text(), "0");
}

TEST_F(MousePianoTest, ASweepPlaysEachKeyEnteredAndTheNextMoveEndsThemInOrder) {
  // Keys entered again are played again; the release itself ends nothing.
  Sweep({0, 1, 2, 3, 4, 3, 2, 1, 0});
  const std::vector<int> played{36, 37, 38, 39, 40, 39, 38, 37, 36};
  EXPECT_EQ(fx.output.Sent(), Notes(0x90, played, 100));
  fx.output.Clear();
  // The first move without a button ends every played note with velocity 0, in playing order,
  // repeats included; the next move finds none left.
  Mouse(QEvent::MouseMove, Centre(10), Qt::NoButton);
  EXPECT_EQ(fx.output.Sent(), Notes(0x90, played, 0));
  fx.output.Clear();
  Mouse(QEvent::MouseMove, Centre(11), Qt::NoButton);
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(MousePianoTest, WigglingOnOneKeyPlaysItOnceAndLeavingEndsIt) {
  const QPoint at = Centre(5);
  Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
  // Small moves within key 5 enter no new key.
  for (int dx : {1, -1, 2, 0}) Mouse(QEvent::MouseMove, at + QPoint(dx, 0), Qt::LeftButton);
  // Dragged off the keys: nothing is entered there.
  Mouse(QEvent::MouseMove, QPoint(-20, -20), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, QPoint(-20, -20), Qt::NoButton);
  // Only note 41, 36 + 5, and the release has not ended it.
  EXPECT_EQ(fx.output.Sent(), Notes(0x90, {41}, 100));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(piano.Keys(), &leave);
  // Leaving the widget ends the note with velocity 0.
  EXPECT_EQ(fx.output.Sent().back(), BytesOf({0x90, 41, 0}));
}

TEST_F(MousePianoTest, ChannelVelocityAndOctaveAreSharedWithTheComputerKeyboard) {
  // Panel 9 picks channel index 9, shown as 10 and marked red.
  QTest::mouseClick(piano.ChannelPanel(9), Qt::LeftButton);
  EXPECT_EQ(piano.windowTitle(), "Keyboard - Transmitting Channel: 10");
  EXPECT_EQ(fx.workspace.settings.transmit_channel, 9);
  EXPECT_EQ(piano.ChannelPanel(9)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(piano.ChannelPanel(0)->palette().color(QPalette::WindowText), QColor(Qt::black));
  piano.Velocity()->setValue(64);
  EXPECT_EQ(piano.VelocityPanel()->text(), "64");
  EXPECT_EQ(fx.Context().key_player.KeyVelocity(), 64);
  Sweep({2});
  // 0x90 + 9 = 0x99; key 2 above the default base 36 is 38, at the shared velocity 64.
  EXPECT_EQ(fx.output.Sent(), Notes(0x99, {38}, 64));

  piano.Octave()->setValue(1);
  // Octave 1 gives base 12.
  EXPECT_EQ(fx.Context().key_player.OctaveBase(), 12);
  fx.Context().key_player.KeyPlayDown('U');  // octave 4 from the computer keyboard
  // The slider follows the key player's octave.
  EXPECT_EQ(piano.Octave()->value(), 4);
  EXPECT_EQ(piano.OctavePanel()->text(), "6");
}

}  // namespace
}  // namespace vexlo::test
