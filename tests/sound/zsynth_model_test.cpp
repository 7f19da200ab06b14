/*
 * Tests the zSynth helpers (lamp intervals, tuning colours, pad amounts, initial record) and
 * ZSynthPanel. The panel turns clicks on button rows, toggles, slider toggles, sliders and dials
 * into parameter sends. It also tracks which button is lit, the lock, the spread and the filter's
 * special name. Several tests reuse one panel, so earlier clicks shape later sends: the oscillator
 * wave, the last pulse width source and the glide type.
 */
#include "sound/zsynth_model.h"

#include <gtest/gtest.h>

#include "core/sound_record.h"
#include "support/parameter_changes.h"

namespace vexlo::test {
namespace {

TEST(ZSynthModel, LampIntervalsTuningColoursAndPadAmounts) {
  const struct {
    int x, ms;
  } intervals[] = {{0, 24863}, {64, 483}, {100, 104}, {115, 3}, {116, 1}, {125, 1}, {126, 1}, {127, 1}};
  for (const auto& c : intervals) EXPECT_EQ(LedInterval(c.x), c.ms) << c.x;
  // The interval never drops below 1 ms, at any value.
  for (int x = 0; x <= 127; ++x) EXPECT_GE(LedInterval(x), 1) << x;

  EXPECT_EQ(TuningColour(76), (Rgb{0, 255, 0}));
  EXPECT_EQ(TuningColour(16), (Rgb{0, 255, 0}));
  EXPECT_EQ(TuningColour(81), (Rgb{192, 192, 0}));
  EXPECT_EQ(TuningColour(83), (Rgb{255, 128, 0}));
  EXPECT_EQ(TuningColour(77), (Rgb{0, 128, 0}));
  EXPECT_EQ(TuningColour(124), (Rgb{0, 128, 0}));

  // From the top, 0 gives 127 and the full height gives 0. Positions outside the pad clamp to
  // these ends.
  EXPECT_EQ(PadAmountFromTop(0, 100), 127);
  EXPECT_EQ(PadAmountFromTop(100, 100), 0);
  EXPECT_EQ(PadAmountFromTop(50, 100), 64);  // 63.5, halves to even
  EXPECT_EQ(PadAmountFromTop(-20, 100), 127);
  EXPECT_EQ(PadAmountFromTop(150, 100), 0);
  // From the left, the scale runs the other way: 0 gives 0 and the full width gives 127.
  EXPECT_EQ(PadAmountFromLeft(0, 100), 0);
  EXPECT_EQ(PadAmountFromLeft(100, 100), 127);
  EXPECT_EQ(PadAmountFromLeft(150, 100), 127);
  EXPECT_EQ(PadAmountFromLeft(-1, 100), 0);
}

TEST(ZSynthModel, InitialRecordIsAWholeSoundNamedZSynth) {
  const Bytes& record = ZSynthInitialRecord();
  ASSERT_TRUE(IsWholeRecord(record));
  // The name is padded with spaces to 16 characters.
  EXPECT_EQ(SoundName(record), "zSynth          ");
  const struct {
    int p, v;
  } bytes[] = {{0, 1}, {26, 63}, {36, 63}, {47, 100}, {48, 100}, {62, 127}, {64, 1}, {74, 1}, {77, 100},
               {89, 1}, {110, 32}, {115, 100}, {121, 100}, {149, 32}, {150, 64}, {163, 64}, {170, 64},
               {192, 0}, {193, 64}, {194, 0}, {238, 64}, {239, 0}, {128, 0}, {255, ' '}};
  // Each listed byte is compared unsigned at its parameter index.
  for (const auto& b : bytes) EXPECT_EQ(static_cast<unsigned char>(record[b.p]), b.v) << b.p;
}

using Z = ZSynthPanel;

// Same flattening as for the other panel, but over a plain Sends list.
Changes ChangesOf(const Z::Sends& sends) {
  Changes changes;
  for (const ParameterValue& send : sends) changes.emplace_back(send.p, send.v);
  return changes;
}

// On a fresh panel, choice rows light button 0 and Mono lights 1. Routing rows light nothing (-1).
TEST(ZSynthPanel, OpensWithTheFirstButtonOfItsChoiceRowsLit) {
  const Z panel;
  for (const Z::Row row : {Z::kOsc1Wave, Z::kOsc2Wave, Z::kWave, Z::kFilterType, Z::kEnv3Trig, Z::kLfo2Type,
                           Z::kVoice, Z::kGlideType}) {
    EXPECT_EQ(panel.Lit(row), 0) << row;
  }
  EXPECT_EQ(panel.Lit(Z::kMono), 1);
  for (const Z::Row row : {Z::kPw1Mod, Z::kOsc1Mod1, Z::kFilterMod3, Z::kPanMod2, Z::kXAxis}) {
    EXPECT_EQ(panel.Lit(row), -1) << row;
  }
  EXPECT_FALSE(panel.IsLit(Z::kGlideOn));
  EXPECT_FALSE(panel.Locked());
  EXPECT_FALSE(panel.SpreadEnabled());
  EXPECT_EQ(panel.FilterSpecial(), "");
}

TEST(ZSynthPanel, EveryRowSendsItsValuesAndLightsTheClickedButton) {
  const struct {
    Z::Row row;
    int index;
    int knob;
    Changes sends;
  } cases[] = {
      {Z::kOsc1Wave, 1, 0, {{31, 1}, {26, 0}}},
      {Z::kOsc1Wave, 2, 0, {{31, 0}, {193, 64}, {26, 61}}},
      {Z::kOsc2Wave, 0, 0, {{41, 0}, {202, 64}, {36, 63}}},
      {Z::kWave, 3, 0, {{25, 42}}},
      {Z::kFilterType, 9, 0, {{64, 12}}},
      {Z::kLfo1Type, 2, 0, {{160, 3}}},
      {Z::kMono, 0, 0, {{108, 1}}},
      // A route sends its amount, and once more as its knob does.
      {Z::kOsc1Mod1, 2, 70, {{195, 6}, {197, 1}, {196, 70}, {196, 70}}},
      {Z::kFilterMod3, 2, 64, {{216, 16}, {218, 9}, {217, 64}, {217, 64}}},
      {Z::kPanMod2, 0, 10, {{228, 6}, {230, 13}, {229, 10}, {229, 10}}},
      {Z::kGlideType, 1, 0, {{88, 1}}},
      {Z::kXAxis, 1, 0, {{234, 31}, {236, 9}}},
      {Z::kYAxis, 5, 0, {{231, 31}, {233, 35}}},
  };
  Z panel;
  // One panel for all cases; each click lights the clicked index in its row.
  for (const auto& c : cases) {
    EXPECT_EQ(ChangesOf(panel.ClickRow(c.row, c.index, c.knob)), c.sends) << c.row << "/" << c.index;
    EXPECT_EQ(panel.Lit(c.row), c.index);
  }
  // AmountParameter names a route row's amount parameter, and gives -1 for a row without one.
  EXPECT_EQ(Z::AmountParameter(Z::kOsc2Mod2), 208);
  EXPECT_EQ(Z::AmountParameter(Z::kWave), -1);
}

TEST(ZSynthPanel, TheFilterTypeNamesItsOwnParameterAndTheVoiceEnablesTheSpread) {
  Z panel;
  const struct {
    int index;
    const char* special;
  } types[] = {{5, "FM"}, {6, "Span"}, {9, "Width"}, {2, ""}};
  // Only filter types 5, 6 and 9 have a special parameter name; type 2 clears it to "".
  for (const auto& t : types) {
    panel.ClickRow(Z::kFilterType, t.index, 0);
    EXPECT_EQ(panel.FilterSpecial(), t.special) << t.index;
  }
  panel.ClickRow(Z::kVoice, 2, 0);
  EXPECT_TRUE(panel.SpreadEnabled());
  panel.ClickRow(Z::kVoice, 0, 0);
  EXPECT_FALSE(panel.SpreadEnabled());
}

TEST(ZSynthPanel, PulseWidthActsOnlyOnThePulseWaveAndFollowsItsLastSource) {
  Z panel;
  // Oscillator 1 opens on wave 0, not the pulse, so the row sends nothing and lights nothing.
  EXPECT_TRUE(panel.ClickRow(Z::kPw1Mod, 2, 10).empty());
  EXPECT_EQ(panel.Lit(Z::kPw1Mod), -1) << "not lit either";
  EXPECT_TRUE(panel.TurnPulseWidth(0, 10).empty());

  panel.ClickRow(Z::kOsc1Wave, 1, 0);
  // The knob's own send goes by the source chosen before: a modulation amount at first.
  EXPECT_EQ(ChangesOf(panel.ClickRow(Z::kPw1Mod, 2, 10)), (Changes{{192, 6}, {194, 3}, {193, 73}, {193, 73}, {26, 2}}));
  // With a modulation source chosen, the knob moves the amount 193, not the width 26.
  EXPECT_EQ(ChangesOf(panel.TurnPulseWidth(0, 20)), (Changes{{193, 83}}));
  // Switching to source 4 sends the width 26 at the knob's 20 and ends with 193 at 64.
  EXPECT_EQ(ChangesOf(panel.ClickRow(Z::kPw1Mod, 4, 20)), (Changes{{26, 20}, {193, 83}, {193, 64}}));
  // The knob now sends the width 26 directly.
  EXPECT_EQ(ChangesOf(panel.TurnPulseWidth(0, 64)), (Changes{{26, 64}}));
  EXPECT_EQ(ChangesOf(panel.ClickRow(Z::kPw1Mod, 0, 64)), (Changes{{192, 1}, {194, 3}, {193, 127}, {26, 64}, {26, 30}}));
  EXPECT_TRUE(panel.TurnPulseWidth(1, 5).empty()) << "oscillator 2 plays a saw";
  panel.ClickRow(Z::kOsc1Wave, 0, 0);
  // With oscillator 1 back on wave 0, the knob sends nothing.
  EXPECT_TRUE(panel.TurnPulseWidth(0, 5).empty());
}

TEST(ZSynthPanel, TogglesSendByTheirFlagAndGlideModeCountsTwoUp) {
  Z panel;
  // The flag starts at off, so the first click sends 0 and stays dark; the second sends 1 and
  // lights.
  EXPECT_EQ(ChangesOf(panel.ClickToggle(Z::kGlideOn)), (Changes{{87, 0}}));
  EXPECT_FALSE(panel.IsLit(Z::kGlideOn)) << "the first click sends off and stays dark";
  EXPECT_EQ(ChangesOf(panel.ClickToggle(Z::kGlideOn)), (Changes{{87, 1}}));
  EXPECT_TRUE(panel.IsLit(Z::kGlideOn));
  EXPECT_EQ(ChangesOf(panel.ClickToggle(Z::kDigital)), (Changes{{53, 5}, {54, 5}}));
  EXPECT_TRUE(panel.IsLit(Z::kDigital));

  EXPECT_EQ(ChangesOf(panel.ClickToggle(Z::kGlideMode)), (Changes{{88, 2}}));
  EXPECT_TRUE(panel.IsLit(Z::kGlideMode));
  // While glide mode is lit, the type goes out 2 higher: type 1 sends 3.
  EXPECT_EQ(ChangesOf(panel.ClickRow(Z::kGlideType, 1, 0)), (Changes{{88, 3}}));
  // Turning the mode off sends the bare type 1.
  EXPECT_EQ(ChangesOf(panel.ClickToggle(Z::kGlideMode)), (Changes{{88, 1}}));
  EXPECT_FALSE(panel.IsLit(Z::kGlideMode));
}

TEST(ZSynthPanel, SliderTogglesSetTheirSlider) {
  using S = Z::SliderSetting;
  Z panel;
  // SliderOf gives the slider a toggle sets, and -1 for a plain toggle.
  EXPECT_EQ(Z::SliderOf(Z::kLfo2Lock), 172);
  EXPECT_EQ(Z::SliderOf(Z::kGlideOn), -1);
  // A locked phase is never free (0).
  EXPECT_EQ(panel.ClickSliderToggle(Z::kLfo2Lock, 0), (S{1, 1}));
  EXPECT_TRUE(panel.Locked());
  EXPECT_TRUE(panel.IsLit(Z::kLfo2Lock));
  EXPECT_EQ(panel.ClickSliderToggle(Z::kLfo2Lock, 50), (S{0, 0}));
  EXPECT_FALSE(panel.Locked());

  // The double-click guard: off lets the attack reach 0 (a guarded 5 goes there), on keeps it at 5 or more.
  EXPECT_EQ(panel.ClickSliderToggle(Z::kDClick1, 5), (S{0, 0}));
  EXPECT_FALSE(panel.IsLit(Z::kDClick1));
  EXPECT_EQ(panel.ClickSliderToggle(Z::kDClick1, 2), (S{5, 5}));
  EXPECT_TRUE(panel.IsLit(Z::kDClick1));
  EXPECT_EQ(panel.ClickSliderToggle(Z::kDClick1, 40), (S{0, 40}));

  EXPECT_EQ(panel.ClickSliderToggle(Z::kLfo1Retrigger, 30), (S{0, 1}));
  EXPECT_TRUE(panel.IsLit(Z::kLfo1Retrigger));
  // Moving slider 161 sends nothing here but unlights the retrigger.
  EXPECT_TRUE(panel.MoveSlider(161, 30).empty());
  EXPECT_FALSE(panel.IsLit(Z::kLfo1Retrigger)) << "moving the delay ends the retrigger";
  EXPECT_EQ(panel.ClickSliderToggle(Z::kLfo1Retrigger, 30), (S{0, 1})) << "and its flag starts over";
  // Slider 132 sends parameter 134: a slider's number need not be the parameter it sends.
  EXPECT_EQ(ChangesOf(panel.MoveSlider(132, 40)), (Changes{{134, 40}}));
}

TEST(ZSynthPanel, DialsSendTheirAmountsAndVelocityItsWholeSlot) {
  const Z panel;
  // A velocity dial sends its whole slot: three parameters. Plain dials send one.
  EXPECT_EQ(ChangesOf(panel.TurnDial(Z::kOsc1Velocity, 90)), (Changes{{219, 11}, {221, 1}, {220, 90}}));
  EXPECT_EQ(ChangesOf(panel.TurnDial(Z::kOsc2Velocity, 30)), (Changes{{222, 11}, {224, 2}, {223, 30}}));
  EXPECT_EQ(ChangesOf(panel.TurnDial(Z::kOsc1Mod2Amount, 70)), (Changes{{199, 70}}));
  EXPECT_EQ(ChangesOf(panel.TurnDial(Z::kBendVcf, 64)), (Changes{{238, 64}}));
}

}  // namespace
}  // namespace vexlo::test
