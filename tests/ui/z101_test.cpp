#include "editor/z101_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include "core/sound_record.h"
#include "midi/messages.h"
#include "support/bytes_of.h"
#include "ui/panel_test_helpers.h"
#include "ui/ui_fixture.h"
#include "widgets/knob.h"

namespace vexlo::test {
namespace {

using P = Z101Panel;

Changes ChangesOf(const P::Step& step) {
  Changes changes;
  for (const ParameterValue& send : step.sends) changes.emplace_back(send.p, send.v);
  return changes;
}

TEST(Z101Curves, EachControlPositionSendsWhatItsCurveGives) {
  const struct {
    P::Control control;
    int b;
    Changes sends;
    const char* lcd;
  } cases[] = {
      {P::kRate, 0, {{166, 20}, {159, 20}}, "Rate 0"},
      {P::kRate, 50, {{166, 95}, {159, 95}}, "Rate 50"},
      // The curve gives 128 at the top: held at the highest rate.
      {P::kRate, 100, {{166, 127}, {159, 127}}, "Rate 100"},
      {P::kWave, 5, {{160, 1}}, "LFO Tri"},
      {P::kWave, 7, {{160, 5}}, "LFO Rnd"},
      {P::kWave, 8, {{160, 4}}, "LFO Noise"},
      {P::kVcoMod, 0, {{204, 1}, {206, 0}, {205, 64}}, "LFO Mod 0"},
      {P::kVcoMod, 25, {{204, 1}, {206, 0}, {205, 82}}, "LFO Mod 25"},
      {P::kRange, 6, {{12, 52}, {1, 52}}, "Oct  8'"},
      {P::kRange, 8, {{12, 76}, {1, 76}}, "Oct 2'"},
      {P::kPulseWidth, 50, {{26, 30}}, "PW 50"},
      {P::kSource, 0, {{201, 5}, {202, 64}, {203, 3}, {26, 0}}, "Env"},
      {P::kSource, 2, {{26, 30}, {201, 4}, {202, 74}, {203, 3}}, "LFO"},
      {P::kVcoFm, 50, {{7, 64}}, "FM 50"},
      {P::kDetune, 60, {{13, 60}}, "Detune -4"},
      {P::kSync, 1, {{16, 1}}, "Sync On"},
      {P::kPulse, 50, {{47, 64}}, "Pulse 50"},
      {P::kSaw, 100, {{36, 63}, {220, 64}, {48, 127}}, "Saw 100"},
      {P::kSub, 25, {{36, 53}, {219, 31}, {220, 18}, {221, 2}, {48, 32}}, "Sub 25"},
      {P::kSubRange, 1, {{36, 0}, {219, 31}, {220, 18}, {221, 2}}, "Sub -2Sqr"},
      {P::kSubRange, 2, {{36, 0}, {219, 31}, {220, 22}, {221, 2}}, "Sub -1Sqr"},
      {P::kNoise, 33, {{50, 33}}, "Noise 33"},
      {P::kFreq, 0, {{192, 31}, {193, 19}, {194, 9}, {62, 0}}, "Freq 0"},
      {P::kFreq, 15, {{192, 31}, {193, 43}, {194, 9}, {62, 8}}, "Freq 15"},
      {P::kFreq, 21, {{192, 31}, {193, 64}, {194, 9}, {62, 13}}, "Freq 21"},
      {P::kFreq, 100, {{192, 31}, {193, 64}, {194, 9}, {62, 123}}, "Freq 100"},
      {P::kRes, 50, {{63, 90}}, "Res 50"},
      {P::kEnv, 0, {{66, 64}}, "Env Mod 0"},
      {P::kEnv, 50, {{66, 83}}, "Env Mod 50"},
      {P::kVcfMod, 100, {{198, 1}, {200, 9}, {199, 117}}, "LFO Mod 100"},
      {P::kKey, 50, {{195, 31}, {196, 97}, {197, 9}, {65, 79}}, "Key Mod 50"},
      {P::kKey, 100, {{195, 31}, {196, 100}, {197, 9}, {65, 96}}, "Key Mod 100"},
      {P::kFilterFm, 100, {{70, 127}}, "FM 100"},
      {P::kFilterFmSwitch, 1, {{64, 8}}, "Filter FM On"},
      {P::kFilterFmSwitch, 0, {{64, 0}}, "Filter FM Off"},
      {P::kEdge, 1, {{25, 41}}, "Edge On"},
      {P::kEdge, 0, {{25, 64}}, "Edge Off"},
      // The VCA switch opens at "Env": the amplifier envelope follows, its release 3 higher above 20.
      {P::kAttack, 50, {{113, 56}, {119, 56}}, "Attack 50"},
      {P::kDecay, 80, {{114, 57}, {120, 57}}, "Decay 80"},
      {P::kSustain, 100, {{115, 96}, {121, 96}}, "Sustain 100"},
      {P::kRelease, 25, {{116, 17}, {122, 17}}, "Release 25"},
      {P::kRelease, 50, {{116, 43}, {122, 46}}, "Release 50"},
      {P::kTrigger, 0, {{117, 1}, {123, 1}}, "Gate"},
      {P::kTrigger, 1, {{117, 0}, {123, 0}}, "Gate + Trig"},
      {P::kVca, 0, {{119, 0}, {120, 0}, {121, 97}, {122, 0}}, "Gate"},
      {P::kVolume, 60, {{77, 76}}, "Vol 60"},
      {P::kPorta, 100, {{90, 57}}, "Port 100"},
      {P::kPortaMode, 0, {{87, 1}, {88, 2}}, "Auto"},
      {P::kPortaMode, 1, {{87, 0}}, "Off"},
      {P::kPortaMode, 2, {{87, 1}, {88, 0}}, "On"},
      {P::kTranspose, 2, {{12, 64}, {1, 64}}, "H"},
      {P::kTranspose, 0, {{12, 40}, {1, 40}}, "L"},
      {P::kBendVco, 80, {{210, 15}, {212, 0}, {211, 106}}, "VCO 1Oct"},
      {P::kBendVco, 25, {{210, 15}, {212, 0}, {211, 96}}, "VCO 25"},
      {P::kBendVcf, 64, {{213, 15}, {215, 9}, {214, 106}}, "VCF 1Oct"},
      {P::kBendLfo, 100, {{218, 0}, {217, 105}}, "LFO Mod 100"},
      {P::kChorus, 1, {{82, 1}}, "Chorus On"},
      {P::kDistort, 1, {{76, 6}, {81, 60}, {83, 70}, {86, 120}}, "Dist On"},
      {P::kDistort, 0, {{76, 0}}, "Dist Off"},
      {P::kDigital, 1, {{53, 5}, {54, 5}, {55, 1}, {57, 0}}, "Digital On"},
      {P::kDigital, 0, {{53, 0}, {54, 0}, {55, 0}, {57, 0}}, "Digital Off"},
      {P::kMono, 0, {{108, 0}}, "Poly"},
      {P::kVoice, 2, {{109, 2}}, "Unison"},
      {P::kVoice, 0, {{109, 0}}, "Normal"},
      {P::kFat, 1, {{110, 20}}, "Chubby"},
      {P::kWide, 2, {{112, 127}}, "Panaoramic"},
      {P::kTune, -28, {{207, 31}, {209, 0}, {208, 36}}, "Tune -28"},
      {P::kTune, 29, {{207, 31}, {209, 0}, {208, 93}}, "Tune 29"},
  };
  for (const auto& c : cases) {
    P panel;
    const P::Step step = panel.Move(c.control, c.b);
    EXPECT_EQ(ChangesOf(step), c.sends) << c.control << " at " << c.b;
    EXPECT_EQ(step.lcd, c.lcd) << c.control << " at " << c.b;
  }
}

TEST(Z101Curves, NoCurveLeavesTheDataRangeAtAnyPosition) {
  for (int c = 0; c < P::kControlCount; ++c) {
    const P::Range range = P::RangeOf(static_cast<P::Control>(c));
    for (int b = range.min - 3; b <= range.max + 3; ++b) {
      P panel;
      for (const ParameterValue& send : panel.Move(static_cast<P::Control>(c), b).sends) {
        EXPECT_GE(send.v, 0) << c << " at " << b;
        EXPECT_LE(send.v, 127) << c << " at " << b;
      }
      EXPECT_EQ(panel.Position(static_cast<P::Control>(c)), std::clamp(b, range.min, range.max));
    }
  }
}

TEST(Z101Curves, ControlsThatReadOtherPositions) {
  P panel;
  // Negative envelope polarity: 128 minus the amount, the middle stays the middle.
  EXPECT_EQ(ChangesOf(panel.Move(P::kPolarity, 0)), (Changes{{66, 64}}));
  const P::Step negative = panel.Move(P::kEnv, 50);
  EXPECT_EQ(ChangesOf(negative), (Changes{{66, 45}}));
  EXPECT_EQ(negative.lcd, "Env Mod -50");
  EXPECT_EQ(ChangesOf(panel.Move(P::kPolarity, 1)), (Changes{{66, 83}}));

  // The pulse width follows its source switch.
  EXPECT_EQ(ChangesOf(panel.Move(P::kPulseWidth, 50)), (Changes{{26, 30}}));
  EXPECT_EQ(ChangesOf(panel.Move(P::kSource, 0)), (Changes{{201, 5}, {202, 94}, {203, 3}, {26, 0}}));
  EXPECT_EQ(ChangesOf(panel.Move(P::kPulseWidth, 50)), (Changes{{201, 5}, {202, 94}, {203, 3}, {26, 0}, {26, 0}}));
  panel.Move(P::kSource, 2);
  EXPECT_EQ(ChangesOf(panel.Move(P::kPulseWidth, 50)), (Changes{{26, 30}, {201, 4}, {202, 95}, {203, 3}, {26, 30}}));

  // The sub oscillator takes its range switch along.
  panel.Move(P::kSubRange, 2);
  EXPECT_EQ(ChangesOf(panel.Move(P::kSub, 100)), (Changes{{36, 0}, {219, 31}, {220, 22}, {221, 2}, {48, 127}}));

  // The octave: range knob plus transpose.
  panel.Move(P::kTranspose, 0);
  EXPECT_EQ(ChangesOf(panel.Move(P::kRange, 5)), (Changes{{12, 28}, {1, 28}}));
  EXPECT_EQ(ChangesOf(panel.Move(P::kTranspose, 1)), (Changes{{12, 40}, {1, 40}}));

  // The VCA at "Gate" leaves the amplifier envelope alone; back at "Env" it takes the filter envelope's values.
  panel.Move(P::kVca, 0);
  EXPECT_EQ(ChangesOf(panel.Move(P::kRelease, 50)), (Changes{{116, 43}}));
  panel.Move(P::kAttack, 50);
  EXPECT_EQ(ChangesOf(panel.Move(P::kVca, 1)), (Changes{{119, 56}, {120, 0}, {121, 96}, {122, 43}}));
}

TEST(Z101Curves, InitialPatchIsTheOpeningPositionsSound) {
  const Bytes& record = Z101InitialRecord();
  ASSERT_TRUE(IsWholeRecord(record));
  EXPECT_EQ(SoundName(record), "z101            ");
  // Every control at its opening position sends what the sound already holds;
  // but the silent sub oscillator, which would take the saw's wave, and the
  // key tracking's routing, whose amount is the neutral 64 either way.
  P panel;
  for (int c = 0; c < P::kControlCount; ++c) {
    const auto control = static_cast<P::Control>(c);
    if (control == P::kSub || control == P::kSubRange || control == P::kKey) continue;
    for (const ParameterValue& send : panel.Move(control, panel.Position(control)).sends) {
      EXPECT_EQ(static_cast<unsigned char>(record[send.p]), send.v) << "control " << c << " parameter " << send.p;
    }
  }
}

class Z101Test : public ::testing::Test {
 protected:
  Z101Test() {
    fx.workspace.settings.transmit_channel = 2;
    window = std::make_unique<Z101Window>(fx.Context());
    window->show();
    UiFixture::Settle();
    fx.output.Clear();
  }
  template <typename T = QAbstractSlider>
  T* Find(const char* name) {
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString Lcd() { return Find<QLabel>("LCD")->text(); }
  Changes Sent() {
    Changes changes = ParameterChanges(fx.output.Sent());
    fx.output.Clear();
    return changes;
  }
  void Mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at) {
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
  Find("VSlider62")->setValue(15);
  EXPECT_EQ(Sent(), (Changes{{192, 31}, {193, 43}, {194, 9}, {62, 8}}));
  EXPECT_EQ(Lcd(), "Freq 15");
  EXPECT_EQ(fx.workspace.edit_sounds[62][0], 8);
  // The bytes that reach the port.
  Find("Knob7")->setValue(100);
  EXPECT_EQ(fx.output.Sent().back(), msg::SoundParameterChange(fx.workspace.settings.device_id, 0, 7, 127));
  Sent();

  // The RNG knob by the keyboard and the wheel, one octave a step.
  Knob* range = Find<Knob>("Knob1");
  range->setFocus();
  QTest::keyClick(range, Qt::Key_Up);
  EXPECT_EQ(Sent(), (Changes{{12, 64}, {1, 64}}));
  EXPECT_EQ(Lcd(), "Oct 4'");
  QTest::keyClick(range, Qt::Key_End);
  QTest::keyClick(range, Qt::Key_Up);
  EXPECT_EQ(Sent(), (Changes{{12, 76}, {1, 76}}));
  const QPointF at(range->width() / 2.0, range->height() / 2.0);
  QWheelEvent wheel(at, range->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(range, &wheel);
  EXPECT_EQ(Sent(), (Changes{{12, 64}, {1, 64}}));
  EXPECT_EQ(range->ValueText(), "4'");

  // A focused slider is the one an external controller moves, over its 0..100.
  Find("VSlider63")->setFocus();
  fx.slider.Move(127);
  EXPECT_EQ(Find("VSlider63")->value(), 100);
  EXPECT_EQ(Sent(), (Changes{{63, 122}}));
}

TEST_F(Z101Test, SwitchesEnableTheControlsTheyGovern) {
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
  Mouse(sub, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(sub->width() / 2, 5));
  Mouse(sub, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(sub->width() / 2, 5));
  EXPECT_EQ(saw->value(), 0);
  sub->setValue(40);
  Sent();
  // Taking the saw puts the sub at 0, with its own action.
  Mouse(saw, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(saw->width() / 2, saw->height() / 2));
  EXPECT_EQ(sub->value(), 0);
  const Changes sent = Sent();
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(Changes(sent.begin(), sent.begin() + 5), (Changes{{36, 53}, {219, 31}, {220, 18}, {221, 2}, {48, 0}}));
  Mouse(saw, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(saw->width() / 2, saw->height() / 2));
}

TEST_F(Z101Test, BenderAndPadSendPitchBendOnTheTransmitChannel) {
  QSlider* bender = Find<QSlider>("Bender");
  bender->setValue(100);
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
  EXPECT_EQ(Sent(), (Changes{{216, 4}}));
  EXPECT_EQ(Lcd(), "Push");
  EXPECT_EQ(bender->value(), 64);
  Mouse(bender, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(5, 5));
  EXPECT_EQ(Sent(), (Changes{{216, 0}}));
  EXPECT_EQ(Lcd(), "");

  QWidget* pad = window->findChild<QWidget*>("SSFrame20");
  ASSERT_NE(pad, nullptr);
  Mouse(pad, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(30, 0));
  EXPECT_EQ(Lcd(), "X/Y Bender ");
  Mouse(pad, QEvent::MouseMove, Qt::LeftButton, QPoint(30, pad->height()));
  EXPECT_EQ(Lcd(), "X/Y Bender");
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
  QSignalSpy menu(window.get(), &Z101Window::InstrumentMenuRequested);
  fx.workspace.settings.edit_mode = 1;
  QTest::mouseClick(window.get(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
  ASSERT_EQ(menu.count(), 1);
  EXPECT_EQ(menu[0][0].toInt(), 28);
}

TEST_F(Z101Test, InitializePatchAndClosing) {
  Find("VSlider62")->setValue(3);
  Find("VSwitch64")->setValue(1);
  fx.output.Clear();
  QTest::mouseClick(window->findChild<QWidget*>("InitializePatch"), Qt::LeftButton);
  ASSERT_EQ(fx.output.Sent().size(), 1u);
  EXPECT_EQ(fx.output.Sent()[0],
            msg::SoundDump(fx.workspace.settings.device_id, msg::kEditBuffer, 0, Z101InitialRecord()));
  UiFixture::Settle();
  EXPECT_EQ(SoundName(fx.Sim().SoundEditBuffer()), "z101            ");

  QTest::mouseClick(window->findChild<QWidget*>("Power"), Qt::LeftButton);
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
  EXPECT_EQ(Sent(), (Changes{{36, 53}, {219, 31}, {220, 18}, {221, 2}, {48, 127}}));
}

}  // namespace
}  // namespace vexlo::test
