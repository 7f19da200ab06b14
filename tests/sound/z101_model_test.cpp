/*
 * Tests Z101Panel, which turns a control moved to a position into a Step: an ordered list of
 * parameter sends and an LCD text. The panel remembers positions, so polarity, pulse width source,
 * sub range, transpose and the VCA switch change what other controls send. The initial record is
 * checked against what every control sends at its opening position.
 */
#include "sound/z101_model.h"

#include <gtest/gtest.h>

#include "core/sound_record.h"
#include "support/bytes_of.h"
#include "support/parameter_changes.h"

namespace vexlo::test {
namespace {

using P = Z101Panel;

// Flattens a step's sends into (parameter, value) pairs in order, so a whole list compares with
// Changes.
Changes ChangesOf(const P::Step& step) {
  Changes changes;
  for (const ParameterValue& send : step.sends) changes.emplace_back(send.p, send.v);
  return changes;
}

// Each case uses a fresh panel, so any effect of another control comes from its opening position.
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
  // The order of the sends counts. The LFO source, for example, sends parameter 26 before its
  // routing, and the Env source sends 26 after it.
  for (const auto& c : cases) {
    P panel;
    const P::Step step = panel.Move(c.control, c.b);
    EXPECT_EQ(ChangesOf(step), c.sends) << c.control << " at " << c.b;
    EXPECT_EQ(step.lcd, c.lcd) << c.control << " at " << c.b;
  }
}

// Tries three positions beyond each end of every control's range.
TEST(Z101Curves, NoCurveLeavesTheDataRangeAtAnyPosition) {
  for (int c = 0; c < P::kControlCount; ++c) {
    const P::Range range = P::RangeOf(static_cast<P::Control>(c));
    for (int b = range.min - 3; b <= range.max + 3; ++b) {
      P panel;
      for (const ParameterValue& send : panel.Move(static_cast<P::Control>(c), b).sends) {
        EXPECT_GE(send.v, 0) << c << " at " << b;
        EXPECT_LE(send.v, 127) << c << " at " << b;
      }
      // The panel stores the position clamped to the range: range.max + 3 is kept as range.max.
      EXPECT_EQ(panel.Position(static_cast<P::Control>(c)), std::clamp(b, range.min, range.max));
    }
  }
}

// One panel for the whole test, so each move builds on the state left by the moves before it.
TEST(Z101Curves, ControlsThatReadOtherPositions) {
  P panel;
  // Negative envelope polarity: 128 minus the amount, the middle stays the middle.
  EXPECT_EQ(ChangesOf(panel.Move(P::kPolarity, 0)), (Changes{{66, 64}}));
  const P::Step negative = panel.Move(P::kEnv, 50);
  // With positive polarity, 50 sends 83 (see the table), so the negative amount is 128 - 83 = 45.
  // A neutral 64 stays 64 because 128 - 64 = 64.
  EXPECT_EQ(ChangesOf(negative), (Changes{{66, 45}}));
  EXPECT_EQ(negative.lcd, "Env Mod -50");
  // Turning the polarity back resends the amount for the stored position 50.
  EXPECT_EQ(ChangesOf(panel.Move(P::kPolarity, 1)), (Changes{{66, 83}}));

  // The pulse width follows its source switch.
  EXPECT_EQ(ChangesOf(panel.Move(P::kPulseWidth, 50)), (Changes{{26, 30}}));
  // The routing amount 202 now follows the pulse width set to 50: 94 here, against 64 on a fresh
  // panel.
  EXPECT_EQ(ChangesOf(panel.Move(P::kSource, 0)), (Changes{{201, 5}, {202, 94}, {203, 3}, {26, 0}}));
  // Under the Env source, a pulse width move resends the whole routing and then 26 once more.
  EXPECT_EQ(ChangesOf(panel.Move(P::kPulseWidth, 50)), (Changes{{201, 5}, {202, 94}, {203, 3}, {26, 0}, {26, 0}}));
  panel.Move(P::kSource, 2);
  EXPECT_EQ(ChangesOf(panel.Move(P::kPulseWidth, 50)), (Changes{{26, 30}, {201, 4}, {202, 95}, {203, 3}, {26, 30}}));

  // The sub oscillator takes its range switch along.
  panel.Move(P::kSubRange, 2);
  // Sub range 2 gives 220 the value 22, the same as a SubRange move at 2 on its own.
  EXPECT_EQ(ChangesOf(panel.Move(P::kSub, 100)), (Changes{{36, 0}, {219, 31}, {220, 22}, {221, 2}, {48, 127}}));

  // The octave: range knob plus transpose.
  panel.Move(P::kTranspose, 0);
  // Range and transpose add up in steps of 12: 28, 40, 52 and 64 appear across the cases.
  EXPECT_EQ(ChangesOf(panel.Move(P::kRange, 5)), (Changes{{12, 28}, {1, 28}}));
  EXPECT_EQ(ChangesOf(panel.Move(P::kTranspose, 1)), (Changes{{12, 40}, {1, 40}}));

  // The VCA at "Gate" leaves the amplifier envelope alone; back at "Env" it takes the filter envelope's values.
  panel.Move(P::kVca, 0);
  // At Gate the release sends only 116; its amplifier twin 122 is left out.
  EXPECT_EQ(ChangesOf(panel.Move(P::kRelease, 50)), (Changes{{116, 43}}));
  panel.Move(P::kAttack, 50);
  // 122 receives 43, the filter release as it stands, while a release move under Env sends 46.
  EXPECT_EQ(ChangesOf(panel.Move(P::kVca, 1)), (Changes{{119, 56}, {120, 0}, {121, 96}, {122, 43}}));
}

// The record is whole and named "z101" padded with spaces to 16 characters.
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
      // The record byte at the parameter's index is read unsigned, so it compares as 0..255.
      EXPECT_EQ(static_cast<unsigned char>(record[send.p]), send.v) << "control " << c << " parameter " << send.p;
    }
  }
}

}  // namespace
}  // namespace vexlo::test
