/*
 * Exercises the ZSynthWindow panel: its button rows, toggles, knobs, sliders, X/Y pad, LFO lamp
 * timers and the initialize and close commands. Each is checked by the parameter changes it sends
 * and by the colours, visibility and values it leaves behind. Every test gets a freshly shown
 * window on its own UiFixture, with the opening sends cleared. Sent() parses and clears the
 * recorded output, so a bare Sent() call discards what earlier steps sent, and the table-driven
 * tests rely on that. Lit and dark buttons are told apart by the Window colour of their palette.
 */
#include "windows/sound/zsynth_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "core/sound_record.h"
#include "midi/messages.h"
#include "support/parameter_changes.h"
#include "ui/requested_windows.h"
#include "ui/ui_fixture.h"
#include "widgets/knob.h"
#include "widgets/panel_label.h"
#include "windows/parameter_control.h"
#include "windows/sound/section_editor.h"

namespace vexlo::test {
namespace {

class ZSynthTest : public ::testing::Test {
 protected:
  ZSynthTest() {
    window = std::make_unique<ZSynthWindow>(fx.Context());
    window->show();
    UiFixture::Settle();
    fx.output.Clear();
  }
  template <typename T = QWidget>
  T* Find(const char* name) {
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Buttons are PanelLabels that act on a left click.
  void Click(const char* name) { QTest::mouseClick(Find<PanelLabel>(name), Qt::LeftButton); }
  // Reads the widget's Window palette colour, which is how the panel shows lit, dark and special
  // states.
  QColor Colour(const char* name) { return Find(name)->palette().color(QPalette::Window); }
  Changes Sent() {
    Changes changes = ParameterChanges(fx.output.Sent());
    fx.output.Clear();
    return changes;
  }

  UiFixture fx;
  std::unique_ptr<ZSynthWindow> window;
};

// Most buttons use this green pair for lit and dark. The others use their own colours, which are
// checked inline.
const QColor kLit(0, 255, 0);
const QColor kDark(0, 128, 0);

TEST_F(ZSynthTest, OpensInItsDesignedStateAndSendsNothing) {
  EXPECT_EQ(window->windowTitle(), "zSynth");
  EXPECT_TRUE(fx.output.Sent().empty());
  // Each row opens with its designed button lit and the others dark.
  for (const char* lit : {"Osc1Wave0", "Osc2Wave0", "Wave0", "FilterType0", "Env1Trig0", "Env3Trig0", "LFO2type0",
                          "mono1", "Voice0", "GlideType0"}) {
    EXPECT_EQ(Colour(lit), kLit) << lit;
  }
  for (const char* dark : {"Osc1Wave1", "mono0", "FilterType9", "Osc1Mod10", "GlideOn", "LFO2Lock"}) {
    EXPECT_EQ(Colour(dark), kDark) << dark;
  }
  EXPECT_EQ(Colour("OscSync"), QColor(128, 0, 0));
  EXPECT_EQ(Colour("Sterile"), QColor(128, 128, 0));
  EXPECT_EQ(Colour("LFO1LED"), QColor(0, 255, 255));
  EXPECT_EQ(Colour("tuned1"), kLit);
  // Knobs and sliders open at their designed values. Governed controls start disabled or hidden,
  // Timer1 is set to 48000 ms, and Timer2 is already running.
  EXPECT_EQ(Find<Knob>("Knob62")->value(), 127);
  EXPECT_EQ(Find<Knob>("Knob63")->value(), 0);
  EXPECT_EQ(Find<Knob>("Knob1")->value(), 64);
  EXPECT_EQ(Find<Knob>("Osc1VelKnob")->value(), 64);
  EXPECT_EQ(Find<Knob>("PW1Knob")->value(), 0);
  EXPECT_EQ(Find<ParameterControl>("VSlider121")->Value(), 100);
  EXPECT_EQ(Find<ParameterControl>("VSlider119")->Value(), 0);
  EXPECT_FALSE(Find("VSlider110")->isEnabled());
  EXPECT_FALSE(Find("VSlider172")->isVisible());
  EXPECT_FALSE(Find("Knob70")->isVisible());
  EXPECT_EQ(Find<QTimer>("Timer1")->interval(), 48000);
  EXPECT_TRUE(Find<QTimer>("Timer2")->isActive());
}

TEST_F(ZSynthTest, EveryButtonRowSendsItsValuesAndLightsTheClickedButton) {
  const struct {
    const char* button;
    Changes sent;
  } cases[] = {
      {"Osc1Wave1", {{31, 1}, {26, 0}}},
      {"Osc1Wave2", {{31, 0}, {193, 64}, {26, 61}}},
      {"Osc1Wave0", {{31, 0}, {193, 64}, {26, 63}}},
      {"Osc2Wave1", {{41, 1}, {36, 0}}},
      {"Osc2Wave2", {{41, 0}, {202, 64}, {36, 61}}},
      {"Wave3", {{25, 42}}},
      {"FilterType3", {{64, 2}}},
      {"FilterType9", {{64, 12}}},
      {"Env1Trig2", {{123, 2}}},
      {"Env2Trig1", {{117, 1}}},
      {"Env3Trig2", {{141, 2}}},
      {"LFO1type2", {{160, 3}}},
      {"LFO2type3", {{167, 2}}},
      {"mono0", {{108, 1}}},
      {"mono1", {{108, 0}}},
      {"Voice2", {{109, 2}}},
      {"GlideType1", {{88, 1}}},
      {"Osc1Mod12", {{195, 6}, {197, 1}, {196, 64}, {196, 64}}},
      {"Osc2Mod24", {{207, 7}, {209, 2}, {208, 64}, {208, 64}}},
      {"FilterMod32", {{216, 16}, {218, 9}, {217, 64}, {217, 64}}},
      {"LFOMod11", {{225, 4}, {227, 13}, {226, 64}, {226, 64}}},
      {"PanMod20", {{228, 6}, {230, 13}, {229, 64}, {229, 64}}},
      {"Xaxis1", {{234, 31}, {236, 9}}},
      {"Yaxis3", {{231, 31}, {233, 1}}},
      {"XSpec", {{234, 31}, {236, 35}}},
  };
  // The clicks run in order on the same window, so each row ends lit at its last clicked button.
  // That is why Osc1Wave1 and mono0 are dark afterwards. Some buttons send one change and others a
  // run, and each run is compared whole and in order.
  for (const auto& c : cases) {
    Click(c.button);
    EXPECT_EQ(Sent(), c.sent) << c.button;
    EXPECT_EQ(Colour(c.button), kLit) << c.button;
  }
  EXPECT_EQ(Colour("Osc1Wave1"), kDark);
  EXPECT_EQ(Colour("mono0"), kDark);
  // Every send went through the edit path: the sound under edit holds it.
  EXPECT_EQ(fx.workspace.edit_sounds[236][0], 35);
}

TEST_F(ZSynthTest, FilterTypesWithASpecialParameterShowItsKnobAndName) {
  const struct {
    const char* button;
    const char* name;
  } cases[] = {{"FilterType5", "FM"}, {"FilterType6", "Span"}, {"FilterType9", "Width"}, {"FilterType2", ""}};
  // Only filter types 5, 6 and 9 have a special parameter. Its name goes to all three labels, and
  // Knob70 shows only for those types. Type 2 empties the labels and hides the knob. The four
  // clicks send 8, 7, 12 and 3 for parameter 64.
  for (const auto& c : cases) {
    Click(c.button);
    const bool special = *c.name != '\0';
    EXPECT_EQ(Find<QLabel>("LblSparm")->text(), c.name);
    EXPECT_EQ(Find<QLabel>("XSpec")->text(), c.name);
    EXPECT_EQ(Find<QLabel>("Yspec")->text(), c.name);
    EXPECT_EQ(Find("Knob70")->isVisible(), special) << c.button;
  }
  EXPECT_EQ(Sent(), (Changes{{64, 8}, {64, 7}, {64, 12}, {64, 3}}));
}

TEST_F(ZSynthTest, TogglesSendByTheirFlagAndShowTheirColours) {
  // The first click on these three sends the off value and leaves them dark.
  Click("GlideOn");
  EXPECT_EQ(Sent(), (Changes{{87, 0}}));
  EXPECT_EQ(Colour("GlideOn"), kDark);
  Click("GlideOn");
  EXPECT_EQ(Sent(), (Changes{{87, 1}}));
  EXPECT_EQ(Colour("GlideOn"), kLit);
  Click("Chorus2");
  Click("Chorus2");
  // Each Chorus2 click sends 86 at 127 before the toggled 76: 0 on the first click and 1 on the
  // second.
  EXPECT_EQ(Sent(), (Changes{{86, 127}, {76, 0}, {86, 127}, {76, 1}}));
  Click("Digital");
  EXPECT_EQ(Sent(), (Changes{{53, 5}, {54, 5}}));
  // Digital lights red. Sterile alternates between bright and dark yellow, sending 57 at 1 and
  // then 0.
  EXPECT_EQ(Colour("Digital"), QColor(255, 0, 0));
  Click("Sterile");
  EXPECT_EQ(Colour("Sterile"), QColor(255, 255, 0));
  Click("Sterile");
  EXPECT_EQ(Colour("Sterile"), QColor(128, 128, 0));
  EXPECT_EQ(Sent(), (Changes{{57, 1}, {57, 0}}));
  Click("Osc2Fixed");
  Click("Expo");
  Click("LFO2Sync");
  // Osc2Fixed, Expo and LFO2Sync each send one change on their first click.
  EXPECT_EQ(Sent(), (Changes{{18, 20}, {89, 0}, {169, 1}}));

  // Glide mode counts two up while it is lit, for either glide type.
  Click("GlideMode");
  // Worked through: glide type 0 with the mode lit sends 2. Type 1 with the mode lit sends 3.
  // Unlighting the mode with type 1 sends 1.
  EXPECT_EQ(Sent(), (Changes{{88, 2}}));
  Click("GlideType1");
  EXPECT_EQ(Sent(), (Changes{{88, 3}}));
  Click("GlideMode");
  EXPECT_EQ(Sent(), (Changes{{88, 1}}));
  EXPECT_EQ(Colour("GlideMode"), kDark);
}

TEST_F(ZSynthTest, PulseWidthControlsActOnlyOnThePulseWave) {
  // With the opening wave, neither the pulse-width mode click nor the knob sends anything, and the
  // mode button stays dark.
  Click("PW1Mod2");
  Find<Knob>("PW1Knob")->setValue(10);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Colour("PW1Mod2"), kDark);

  Click("Osc1Wave1");
  Sent();
  // After Osc1Wave1 the mode click sends its run. Parameter 193 carries the knob plus 63: 73 for
  // the knob's 10, and 83 for 20.
  Click("PW1Mod2");
  EXPECT_EQ(Sent(), (Changes{{192, 6}, {194, 3}, {193, 73}, {193, 73}, {26, 2}}));
  EXPECT_EQ(Colour("PW1Mod2"), kLit);
  Find<Knob>("PW1Knob")->setValue(20);
  EXPECT_EQ(Sent(), (Changes{{193, 83}}));
  // Manual: the knob sets the pulse width itself.
  Click("PW1Mod4");
  EXPECT_EQ(Sent(), (Changes{{26, 20}, {193, 83}, {193, 64}}));
  Find<Knob>("PW1Knob")->setValue(64);
  EXPECT_EQ(Sent(), (Changes{{26, 64}}));
  // The knob's highest amount stays a data byte.
  Click("PW1Mod0");
  // With the knob at 64 the amount is 64 + 63 = 127, the largest 7-bit data byte.
  EXPECT_EQ(Sent(), (Changes{{192, 1}, {194, 3}, {193, 127}, {26, 64}, {26, 30}}));
  // Oscillator 2 has its own parameters.
  Click("Osc2Wave1");
  Sent();
  Click("PW2Mod1");
  // Oscillator 2's run uses parameters 201 to 203 and 36, in place of 192 to 194 and 26.
  EXPECT_EQ(Sent(), (Changes{{201, 4}, {203, 4}, {202, 63}, {202, 63}, {36, 30}}));
  // Right-click: back to 0.
  QTest::mouseClick(Find<Knob>("PW2Knob"), Qt::RightButton);
  EXPECT_EQ(Find<Knob>("PW2Knob")->value(), 0);
}

TEST_F(ZSynthTest, SlidersSendTheirParameterWithTheirSideEffects) {
  // Setting the slider inside the ParameterControl sends 134 before 132, both at 40, and the
  // control's panel text shows the value.
  Find<ParameterControl>("VSlider132")->Slider()->setValue(40);
  EXPECT_EQ(Sent(), (Changes{{134, 40}, {132, 40}}));
  EXPECT_EQ(Find<ParameterControl>("VSlider132")->PanelText(), "40");

  Find<ParameterControl>("VSlider159")->Slider()->setValue(64);
  // The LFO rate sliders drive the lamp timers. VSlider159 at 64 sets Timer1 to 483 ms and keeps
  // it running. VSlider166 at 120 sets Timer2 to 1 ms.
  EXPECT_EQ(Find<QTimer>("Timer1")->interval(), 483);
  EXPECT_TRUE(Find<QTimer>("Timer1")->isActive());
  Find<ParameterControl>("VSlider166")->Slider()->setValue(120);
  EXPECT_EQ(Find<QTimer>("Timer2")->interval(), 1);
  Sent();

  // Retrigger: the delay slider goes to 1 and back to 0; moving it darkens the button.
  Click("LFO1Rtrig");
  EXPECT_EQ(Sent(), (Changes{{161, 1}}));
  EXPECT_EQ(Colour("LFO1Rtrig"), kLit);
  Find<ParameterControl>("VSlider161")->Slider()->setValue(30);
  EXPECT_EQ(Colour("LFO1Rtrig"), kDark);
  EXPECT_EQ(Sent(), (Changes{{161, 30}}));
  Click("LFO1Rtrig");
  Click("LFO1Rtrig");
  // Two clicks from dark send 1 and then 0, lighting the button and then darkening it.
  EXPECT_EQ(Sent(), (Changes{{161, 1}, {161, 0}}));

  // Voice "Dual" and "Unisn" enable Wide and Fat.
  Click("Voice1");
  // Voice1 enables VSlider110, and Voice0 disables VSlider112.
  EXPECT_TRUE(Find("VSlider110")->isEnabled());
  Click("Voice0");
  EXPECT_FALSE(Find("VSlider112")->isEnabled());
}

TEST_F(ZSynthTest, DoubleClickGuardKeepsTheAttackAtFiveOrMore) {
  QSlider* attack = Find<ParameterControl>("VSlider119")->Slider();
  // The first click sends the off value, 0, and leaves the button dark. The second raises the
  // attack slider's minimum to 5 and sends 5. The third restores the minimum of 0 and sends 0.
  Click("dClick1");
  EXPECT_EQ(Sent(), (Changes{{119, 0}}));
  EXPECT_EQ(Colour("dClick1"), kDark);
  Click("dClick1");
  EXPECT_EQ(attack->minimum(), 5);
  EXPECT_EQ(Sent(), (Changes{{119, 5}}));
  EXPECT_EQ(Colour("dClick1"), kLit);
  Click("dClick1");
  EXPECT_EQ(attack->minimum(), 0);
  EXPECT_EQ(Sent(), (Changes{{119, 0}}));
  // dClick2 does the same for parameter 113.
  Click("dClick2");
  Click("dClick2");
  EXPECT_EQ(Sent(), (Changes{{113, 0}, {113, 5}}));
}

TEST_F(ZSynthTest, LockingLfo2TiesItsLampToLfo1) {
  Click("LFO2Lock");
  // Locking sends 172 at 1, swaps VSlider166 for VSlider172, relabels LFO 2 and stops Timer2.
  EXPECT_EQ(Sent(), (Changes{{172, 1}}));
  EXPECT_EQ(Find<QLabel>("LblLFO2")->text(), QString::fromUtf8("  ø     Delay"));
  EXPECT_FALSE(Find("VSlider166")->isVisible());
  EXPECT_TRUE(Find("VSlider172")->isVisible());
  EXPECT_FALSE(Find<QTimer>("Timer2")->isActive());
  // The rate slider of LFO 2 no longer drives a timer; LFO 1's tick blinks both lamps.
  QMetaObject::invokeMethod(Find<QTimer>("Timer1"), "timeout", Qt::DirectConnection);
  EXPECT_EQ(Colour("LFO1LED"), QColor(0, 255, 255));
  EXPECT_EQ(Colour("LFO2LED"), QColor(0, 255, 255));
  QMetaObject::invokeMethod(Find<QTimer>("Timer1"), "timeout", Qt::DirectConnection);
  EXPECT_EQ(Colour("LFO1LED"), QColor(0, 0, 192));
  EXPECT_EQ(Colour("LFO2LED"), QColor(0, 0, 192));

  // While locked, VSlider172 sends on 172. Unlocking sends 0 and restores Timer2 at its opening
  // 48000 ms.
  Find<ParameterControl>("VSlider172")->Slider()->setValue(50);
  EXPECT_EQ(Sent(), (Changes{{172, 50}}));
  Click("LFO2Lock");
  EXPECT_EQ(Sent(), (Changes{{172, 0}}));
  EXPECT_EQ(Find<QLabel>("LblLFO2")->text(), "Rate Delay");
  EXPECT_TRUE(Find<QTimer>("Timer2")->isActive());
  EXPECT_EQ(Find<QTimer>("Timer2")->interval(), 48000);
}

TEST_F(ZSynthTest, KnobsSendTheirParametersAndTheOctaveKnobsLightTheTuningLamps) {
  const struct {
    int v;
    QColor colour;
  } tunings[] = {{76, kLit}, {81, QColor(192, 192, 0)}, {83, QColor(255, 128, 0)}, {77, kDark}};
  // The same values light both tuning lamps alike: 76 is green, 81 and 83 give two other colours,
  // and 77 is dark.
  for (const auto& t : tunings) {
    Find<Knob>("Knob1")->setValue(t.v);
    EXPECT_EQ(Colour("tuned1"), t.colour) << t.v;
    Find<Knob>("Knob12")->setValue(t.v);
    EXPECT_EQ(Colour("Tuned2"), t.colour) << t.v;
  }
  Sent();
  Find<Knob>("Osc1VelKnob")->setValue(90);
  // Each velocity knob sends a run with its own value last: parameter 220 for oscillator 1 and 223
  // for oscillator 2.
  EXPECT_EQ(Sent(), (Changes{{219, 11}, {221, 1}, {220, 90}}));
  Find<Knob>("Osc2VelKnob")->setValue(30);
  EXPECT_EQ(Sent(), (Changes{{222, 11}, {224, 2}, {223, 30}}));
  Find<Knob>("Osc1Mod2Knob")->setValue(70);
  Find<Knob>("Knob229")->setValue(10);
  EXPECT_EQ(Sent(), (Changes{{199, 70}, {229, 10}}));

  // Right-click: each knob's resting value, sent even when it is there already.
  const struct {
    const char* knob;
    int v;
  } resets[] = {{"Knob62", 127}, {"Knob63", 0}, {"Knob1", 64}, {"Knob229", 64}, {"Osc1Mod2Knob", 64}};
  // Each knob is moved to 33 and those sends are discarded, so only the right-click's own sends
  // are checked. Knob62 is then right-clicked again at its resting 127 and still sends.
  for (const auto& r : resets) {
    Find<Knob>(r.knob)->setValue(33);
    Sent();
    QTest::mouseClick(Find<Knob>(r.knob), Qt::RightButton);
    EXPECT_EQ(Find<Knob>(r.knob)->value(), r.v) << r.knob;
    EXPECT_FALSE(Sent().empty()) << r.knob;
  }
  QTest::mouseClick(Find<Knob>("Knob62"), Qt::RightButton);
  EXPECT_EQ(Sent(), (Changes{{62, 127}}));
  // FM has no resting value.
  Find<Knob>("Knob7")->setValue(33);
  Sent();
  QTest::mouseClick(Find<Knob>("Knob7"), Qt::RightButton);
  EXPECT_EQ(Find<Knob>("Knob7")->value(), 33);
  EXPECT_TRUE(Sent().empty());

  // The filter's bender amount sends on every press and release of a button.
  Knob* bend = Find<Knob>("bendVCF");
  bend->setValue(80);
  Sent();
  // A left click is a press and a release, and each sends 238 at the knob's 80. The right button
  // sends 64 on both.
  QTest::mouseClick(bend, Qt::LeftButton);
  EXPECT_EQ(Sent(), (Changes{{238, 80}, {238, 80}}));
  QTest::mouseClick(bend, Qt::RightButton);
  EXPECT_EQ(Sent(), (Changes{{238, 64}, {238, 64}}));
}

TEST_F(ZSynthTest, AnOpenEditorShowsThePanelsChangeAtOnce) {
  // With a filter SectionEditor open, the knob's change reaches the editor's control 63 without
  // any settle in between.
  SectionEditor filter(*FindSection(WindowId::kFilter), fx.Context());
  filter.show();
  UiFixture::Settle();
  Find<Knob>("Knob63")->setValue(77);
  EXPECT_EQ(filter.Control(63)->Value(), 77);
}

TEST_F(ZSynthTest, AKnobTurnedByKeysWheelAndControllerSendsEveryStep) {
  Knob* knob = Find<Knob>("Knob63");
  knob->setFocus();
  UiFixture::Settle();
  // Up steps by 1, PageUp by 8, and End goes to 127, and every step is sent: 1, 9, 127.
  QTest::keyClick(knob, Qt::Key_Up);
  QTest::keyClick(knob, Qt::Key_PageUp);
  QTest::keyClick(knob, Qt::Key_End);
  EXPECT_EQ(Sent(), (Changes{{63, 1}, {63, 9}, {63, 127}}));
  const QPointF at(knob->width() / 2.0, knob->height() / 2.0);
  // One wheel notch down (-120) lowers the knob by one, to 126.
  QWheelEvent wheel(at, knob->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(knob, &wheel);
  EXPECT_EQ(Sent(), (Changes{{63, 126}}));

  // With the focus the knob is the slider an external controller moves.
  ASSERT_NE(fx.slider.Focused(), nullptr);
  fx.slider.Move(0);
  EXPECT_EQ(knob->value(), 0);
  EXPECT_EQ(Sent(), (Changes{{63, 0}}));
  EXPECT_EQ(fx.slider.Focused()->ToolTip(), "Filter 1 Resonance");
  // The filter's bender amount is not.
  Find<Knob>("bendVCF")->setFocus();
  // Focusing bendVCF does not take over the target, so the controller still moves Knob63.
  fx.slider.Move(127);
  EXPECT_EQ(knob->value(), 127);
}

TEST_F(ZSynthTest, ThePadSendsBothAmountsWhileHeldAndCentresThemOnRelease) {
  QWidget* pad = Find("MouseTrap");
  // From the top-left corner (QTest takes a null point for the middle).
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), pad->mapToGlobal(QPointF(0, 0)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pad, &press);
  // The top-left corner sends 232 at 127 and 235 at 0. The bottom-right corner reverses them, and
  // the release centres both at 64.
  EXPECT_EQ(Sent(), (Changes{{232, 127}, {235, 0}}));
  QMouseEvent move(QEvent::MouseMove, QPointF(pad->width(), pad->height()), pad->mapToGlobal(QPointF(0, 0)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pad, &move);
  EXPECT_EQ(Sent(), (Changes{{232, 0}, {235, 127}}));
  QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(Sent(), (Changes{{232, 64}, {235, 64}}));
  // A move without the button sends nothing.
  QMouseEvent hover(QEvent::MouseMove, QPointF(10, 10), pad->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(pad, &hover);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ZSynthTest, InitializeSendsTheOpeningSoundThenTheValuesItLeavesOut) {
  Click("GlideOn");
  Sent();
  QTest::mouseClick(Find<QWidget>("Command1"), Qt::LeftButton);
  const std::vector<Bytes> sent = fx.output.Sent();
  // Initialize sends 17 messages: the dump of the zSynth initial record, then 16 parameter changes
  // for values the dump leaves out.
  ASSERT_EQ(sent.size(), 17u);
  EXPECT_EQ(sent[0], msg::SoundDump(fx.workspace.settings.device_id, msg::kEditBuffer, 0, ZSynthInitialRecord()));
  const Changes extras = ParameterChanges({sent.begin() + 1, sent.end()});
  EXPECT_EQ(extras, (Changes{{237, 15}, {239, 9}, {126, 0}, {128, 127}, {130, 127}, {136, 0}, {137, 0}, {138, 0},
                             {139, 0}, {140, 0}, {142, 1}, {143, 3}, {144, 4}, {145, 0}, {146, 7}, {147, 7}}));
  // The panel stays as it was; the sound under edit is the panel's.
  EXPECT_EQ(Colour("GlideOn"), kDark);
  EXPECT_EQ(fx.workspace.edit_sounds[62][0], 127);
  EXPECT_EQ(fx.workspace.edit_sounds[237][0], 15);
  UiFixture::Settle();
  // After settling, the simulated device's edit buffer holds the name padded to 16 characters and
  // the same two values. Each byte is cast to unsigned char so it compares as 0..255 against an
  // int.
  const Bytes& instrument = fx.Sim().SoundEditBuffer();
  EXPECT_EQ(SoundName(instrument), "zSynth          ");
  EXPECT_EQ(static_cast<unsigned char>(instrument[237]), 15);
  EXPECT_EQ(static_cast<unsigned char>(instrument[62]), 127);
}

TEST_F(ZSynthTest, InMultiModeTheBackgroundAsksForTheInstrumentMenuWithTheTag) {
  RequestedWindows menu(fx.Context().windows);
  QTest::mouseClick(window.get(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
  // Outside multi mode the right-click requests nothing.
  EXPECT_EQ(menu.Switches(), std::vector<RequestedWindows::InstrumentSwitch>{});
  fx.workspace.settings.edit_mode = 1;
  fx.workspace.current_instrument = 3;
  QTest::mouseClick(window.get(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
  // In multi mode the request carries the window and the tag 29.
  EXPECT_EQ(menu.Switches(), (std::vector<RequestedWindows::InstrumentSwitch>{{window.get(), 29}}));
  // The panel's sends go to the current instrument.
  Click("Wave2");
  // With current instrument 3, Wave2's change of parameter 25 to 15 is addressed to instrument 3.
  EXPECT_EQ(fx.output.Sent().back(), msg::SoundParameterChange(fx.workspace.settings.device_id, 3, 25, 15));
}

TEST_F(ZSynthTest, ClosingBringsBackTheOpeningState) {
  Click("Osc1Wave1");
  Click("Sterile");
  Click("LFO2Lock");
  Click("FilterType5");
  Find<Knob>("Knob62")->setValue(3);
  Find<ParameterControl>("VSlider119")->Slider()->setValue(50);
  Sent();
  // Command2 hides the window, stops Timer1 and sends nothing.
  QTest::mouseClick(Find<QWidget>("Command2"), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(Find<QTimer>("Timer1")->isActive());
  EXPECT_TRUE(Sent().empty());
  window->show();
  UiFixture::Settle();
  // Reopening brings back the designed state: the lamps, the knob and slider values, VSlider166
  // visible, Knob70 hidden and Timer2 running.
  EXPECT_EQ(Colour("Osc1Wave0"), kLit);
  EXPECT_EQ(Colour("Osc1Wave1"), kDark);
  EXPECT_EQ(Colour("Sterile"), QColor(128, 128, 0));
  EXPECT_EQ(Find<Knob>("Knob62")->value(), 127);
  EXPECT_EQ(Find<ParameterControl>("VSlider119")->Value(), 0);
  EXPECT_TRUE(Find("VSlider166")->isVisible());
  EXPECT_FALSE(Find("Knob70")->isVisible());
  EXPECT_TRUE(Find<QTimer>("Timer2")->isActive());
  // Its flag starts again from the opening state.
  Click("Sterile");
  // The first click sends 1 again, as it did in the toggle test.
  EXPECT_EQ(Sent(), (Changes{{57, 1}}));
}

}  // namespace
}  // namespace vexlo::test
