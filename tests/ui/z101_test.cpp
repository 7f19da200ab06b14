/*
 * Drives a Z101Window through Qt events and checks what it shows and the parameter changes it
 * sends, as read back from the fixture's recorded output. Each test builds a fresh window on a
 * UiFixture whose transmit channel is 2. Sent() both parses and clears the output, so every
 * expectation sees only what the steps since the last call sent. Controls are looked up by object
 * name, so renaming a widget in the window breaks these lookups.
 */
#include "windows/sound/z101_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include "core/sound_record.h"
#include "midi/messages.h"
#include "support/bytes_of.h"
#include "support/parameter_changes.h"
#include "ui/requested_windows.h"
#include "ui/turn_wheel.h"
#include "ui/ui_fixture.h"
#include "widgets/knob.h"

namespace vexlo::test {
namespace {

class Z101Test : public ::testing::Test {
 protected:
  Z101Test() {
    // Set before the window exists. The pitch-bend test expects status 0xE2, which is the MIDI
    // pitch-bend status 0xE0 combined with this channel.
    fx.workspace.settings.transmit_channel = 2;
    window = std::make_unique<Z101Window>(fx.Context());
    window->show();
    UiFixture::Settle();
    // Discards anything sent while the window opened, so every test starts from an empty output.
    fx.output.Clear();
  }
  template <typename T = QAbstractSlider>
  T* Find(const char* name) {
    T* found = window->findChild<T*>(name);
    // EXPECT_NE is used because fatal gtest assertions cannot appear in a function that returns a
    // value. A missing name still fails the test and is printed with the failure.
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString Lcd() { return Find<QLabel>("LCD")->text(); }
  // A bare call that ignores the result is how the tests throw away pending sends before the step
  // they want to check.
  Changes Sent() {
    Changes changes = ParameterChanges(fx.output.Sent());
    fx.output.Clear();
    return changes;
  }
  void Mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // Qt reports the released button in a release event but no longer counts it as held. A move
    // event carries no changed button, only the held ones. These two expressions build events that
    // follow both rules.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  UiFixture fx;
  std::unique_ptr<Z101Window> window;
};

TEST_F(Z101Test, MovingAControlSendsItsCurveAndShowsItOnTheDisplay) {
  EXPECT_TRUE(fx.output.Sent().empty());
  EXPECT_EQ(Lcd(), "");
  // Setting the slider to 15 sends a run of four changes ending with parameter 62 at 8. The LCD
  // shows the slider's 15, while the sound under edit records the sent 8.
  Find("VSlider62")->setValue(15);
  EXPECT_EQ(Sent(), (Changes{{192, 31}, {193, 43}, {194, 9}, {62, 8}}));
  EXPECT_EQ(Lcd(), "Freq 15");
  EXPECT_EQ(fx.workspace.edit_sounds[62][0], 8);
  // The bytes that reach the port.
  Find("Knob7")->setValue(100);
  // Only the last message is compared as raw bytes: the knob at 100 goes out as 127 in a sound
  // parameter change for the device id.
  EXPECT_EQ(fx.output.Sent().back(), msg::SoundParameterChange(fx.workspace.settings.device_id, 0, 7, 127));
  Sent();

  // The RNG knob by the keyboard and the wheel, one octave a step.
  Knob* range = Find<Knob>("Knob1");
  range->setFocus();
  QTest::keyClick(range, Qt::Key_Up);
  EXPECT_EQ(Sent(), (Changes{{12, 64}, {1, 64}}));
  EXPECT_EQ(Lcd(), "Oct 4'");
  // End followed by Up yields a single pair at 76. The wheel notch down (-120) then returns to 64,
  // which is one step of 12.
  QTest::keyClick(range, Qt::Key_End);
  QTest::keyClick(range, Qt::Key_Up);
  EXPECT_EQ(Sent(), (Changes{{12, 76}, {1, 76}}));
  test::TurnWheel(*range, -120);
  EXPECT_EQ(Sent(), (Changes{{12, 64}, {1, 64}}));
  EXPECT_EQ(range->ValueText(), "4'");

  // A focused slider is the one an external controller moves, over its 0..100.
  Find("VSlider63")->setFocus();
  // The controller's full 127 puts the focused slider at its top, 100, and that value goes out as
  // 122 for parameter 63.
  fx.slider.Move(127);
  EXPECT_EQ(Find("VSlider63")->value(), 100);
  EXPECT_EQ(Sent(), (Changes{{63, 122}}));
}

TEST_F(Z101Test, SwitchesEnableTheControlsTheyGovern) {
  // Knob70 starts disabled and follows VSwitch64. HSlider109 at 1 or 2 enables the sliders it
  // governs, and at 0 disables them again. Only the switches' own parameters are sent, with
  // VSwitch64 at 1 sent as 8.
  EXPECT_FALSE(Find("Knob70")->isEnabled());
  Find("VSwitch64")->setValue(1);
  EXPECT_TRUE(Find("Knob70")->isEnabled());
  EXPECT_EQ(Lcd(), "Filter FM On");
  Find("VSwitch64")->setValue(0);
  EXPECT_FALSE(Find("Knob70")->isEnabled());

  EXPECT_FALSE(Find("HSlider110")->isEnabled());
  Find("HSlider109")->setValue(1);
  EXPECT_TRUE(Find("HSlider110")->isEnabled());
  EXPECT_TRUE(Find("HSlider112")->isEnabled());
  Find("HSlider109")->setValue(2);
  EXPECT_TRUE(Find("HSlider112")->isEnabled());
  Find("HSlider109")->setValue(0);
  EXPECT_FALSE(Find("HSlider110")->isEnabled());
  EXPECT_EQ(Sent(), (Changes{{64, 8}, {64, 0}, {109, 1}, {109, 2}, {109, 0}}));
}

TEST_F(Z101Test, SawAndSubShareTheirLevel) {
  QAbstractSlider* saw = Find("VSlider48");
  QAbstractSlider* sub = Find("VSlider49");
  // A press and release near the top of the sub leaves the saw at 0.
  Mouse(sub, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(sub->width() / 2, 5));
  Mouse(sub, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(sub->width() / 2, 5));
  EXPECT_EQ(saw->value(), 0);
  sub->setValue(40);
  Sent();
  // Taking the saw puts the sub at 0, with its own action.
  Mouse(saw, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(saw->width() / 2, saw->height() / 2));
  EXPECT_EQ(sub->value(), 0);
  const Changes sent = Sent();
  // Only the first five sends are compared, which is the sub's reset. The ASSERT keeps that slice
  // inside the vector.
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(Changes(sent.begin(), sent.begin() + 5), (Changes{{36, 53}, {219, 31}, {220, 18}, {221, 2}, {48, 0}}));
  Mouse(saw, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(saw->width() / 2, saw->height() / 2));
}

TEST_F(Z101Test, BenderAndPadSendPitchBendOnTheTransmitChannel) {
  QSlider* bender = Find<QSlider>("Bender");
  bender->setValue(100);
  // A single pitch-bend message: status 0xE2, low data byte 0, high data byte the slider's 100.
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{BytesOf({0xE2, 0x00, 100})});
  EXPECT_EQ(Lcd(), "Bender");
  fx.output.Clear();
  // Let go: back to the middle, sent once.
  Mouse(bender, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
  EXPECT_EQ(bender->value(), 64);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{BytesOf({0xE2, 0x00, 64})});
  fx.output.Clear();
  // The right button pushes the LFO onto the pitch while it is held.
  Mouse(bender, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
  // The right button sends parameter 216 at 4 and leaves the bender at its centre, 64. Releasing
  // it sends 0 and clears the LCD.
  EXPECT_EQ(Sent(), (Changes{{216, 4}}));
  EXPECT_EQ(Lcd(), "Push");
  EXPECT_EQ(bender->value(), 64);
  Mouse(bender, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(5, 5));
  EXPECT_EQ(Sent(), (Changes{{216, 0}}));
  EXPECT_EQ(Lcd(), "");

  QWidget* pad = window->findChild<QWidget*>("SSFrame20");
  ASSERT_NE(pad, nullptr);
  // Pressing at the pad's top edge sends 127. The LCD text has a trailing space on the press and
  // none once the pointer moves, and these exact strings are compared.
  Mouse(pad, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(30, 0));
  EXPECT_EQ(Lcd(), "X/Y Bender ");
  Mouse(pad, QEvent::MouseMove, Qt::LeftButton, QPoint(30, pad->height()));
  EXPECT_EQ(Lcd(), "X/Y Bender");
  // A move three pad heights down, below the pad, sends 0 just as the bottom edge did. The release
  // then sends the centre, 64, giving four messages in all.
  Mouse(pad, QEvent::MouseMove, Qt::LeftButton, QPoint(30, pad->height() * 3));
  Mouse(pad, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(30, 5));
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{BytesOf({0xE2, 0, 127}), BytesOf({0xE2, 0, 0}),
                                                  BytesOf({0xE2, 0, 0}), BytesOf({0xE2, 0, 64})}));
}

TEST_F(Z101Test, RightClickRestsTheTuningKnobs) {
  const struct {
    const char* knob;
    int moved;
    int resting;
    Changes sent;
  } cases[] = {
      {"Knob13", 70, 64, {{13, 64}}},
      {"Knob208", 10, 0, {{207, 31}, {209, 0}, {208, 64}}},
      {"Knob90", 50, 0, {{90, 1}}},
      {"Knob7", 50, 0, {{7, 0}}},
  };
  // The cases run in order on one window. Each case first moves its knob and discards those sends,
  // so only the right-click's changes are compared. Knob208's rest sends three changes, with its
  // own parameter last.
  for (const auto& c : cases) {
    Find(c.knob)->setValue(c.moved);
    Sent();
    QTest::mouseClick(Find<Knob>(c.knob), Qt::RightButton);
    EXPECT_EQ(Find(c.knob)->value(), c.resting) << c.knob;
    EXPECT_EQ(Sent(), c.sent) << c.knob;
  }
  // The volume has no resting position.
  QTest::mouseClick(Find<Knob>("Knob77"), Qt::RightButton);
  EXPECT_EQ(Find("Knob77")->value(), 60);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Z101Test, InMultiModeTheBackgroundAsksForTheInstrumentMenuWithTheTag) {
  // Records the window requests made through the context. With edit_mode at 1, a right-click on
  // the background at (2, 2) asks for one instrument switch carrying the window and the tag 28.
  RequestedWindows menu(fx.Context().windows);
  fx.workspace.settings.edit_mode = 1;
  QTest::mouseClick(window.get(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(menu.Switches(), (std::vector<RequestedWindows::InstrumentSwitch>{{window.get(), 28}}));
}

TEST_F(Z101Test, InitializePatchAndClosing) {
  Find("VSlider62")->setValue(3);
  Find("VSwitch64")->setValue(1);
  fx.output.Clear();
  QTest::mouseClick(window->findChild<QWidget*>("InitializePatch"), Qt::LeftButton);
  // Initialize sends exactly one message, a dump of the Z101 initial record to the edit buffer,
  // even though the panel had been changed.
  ASSERT_EQ(fx.output.Sent().size(), 1u);
  EXPECT_EQ(fx.output.Sent()[0],
            msg::SoundDump(fx.workspace.settings.device_id, msg::kEditBuffer, 0, Z101InitialRecord()));
  UiFixture::Settle();
  // Once the simulated device has taken the dump, its edit buffer carries the name padded with
  // spaces to 16 characters.
  EXPECT_EQ(SoundName(fx.Sim().SoundEditBuffer()), "z101            ");

  QTest::mouseClick(window->findChild<QWidget*>("Power"), Qt::LeftButton);
  // Power hides the window. Shown again, the controls are back at their opening positions, and
  // Knob70 is disabled again because VSwitch64 is 0.
  EXPECT_FALSE(window->isVisible());
  window->show();
  EXPECT_EQ(Find("VSlider62")->value(), 100);
  EXPECT_EQ(Find("VSwitch64")->value(), 0);
  EXPECT_FALSE(Find("Knob70")->isEnabled());
  EXPECT_EQ(Find("Knob77")->value(), 60);
  EXPECT_EQ(Lcd(), "");
  fx.output.Clear();
  // The positions the panel reopens with are the ones it acts from.
  Find("VSlider49")->setValue(100);
  // Moving the sub to 100 sends the same four leading changes as the saw test's reset, then
  // parameter 48 at 127.
  EXPECT_EQ(Sent(), (Changes{{36, 53}, {219, 31}, {220, 18}, {221, 2}, {48, 127}}));
}

}  // namespace
}  // namespace vexlo::test
