#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "sound/zsynth_model.h"

namespace vexlo {

// The z101 panel without its window: the position of every control and what
// a control sends and shows when it takes a new position. The curves turn a
// control position into parameter values; some controls also set up fixed
// modulation routings, and some read the positions of others.
class Z101Panel {
 public:
  enum Control {
    kRate,           // VSlider(159)  0..100
    kWave,           // Knob(160)     5..8
    kVcoMod,         // VSlider(205)
    kRange,          // Knob(1)       5..8
    kPulseWidth,     // VSlider(26)
    kSource,         // VSwitch(1)    0..2
    kVcoFm,          // Knob(7)
    kDetune,         // Knob(13)      52..76
    kSync,           // VSwitch(16)   0..1
    kPulse,          // VSlider(47)
    kSaw,            // VSlider(48)
    kSub,            // VSlider(49)
    kSubRange,       // VSwitch(36)   0..2
    kNoise,          // VSlider(50)
    kFreq,           // VSlider(62)
    kRes,            // VSlider(63)
    kEnv,            // VSlider(66)
    kVcfMod,         // VSlider(199)
    kKey,            // VSlider(65)
    kFilterFm,       // Knob(70)
    kFilterFmSwitch, // VSwitch(64)   0..1
    kPolarity,       // VSwitch(0)    0..1
    kEdge,           // VSwitch(25)   0..1
    kAttack,         // VSlider(113)
    kDecay,          // VSlider(114)
    kSustain,        // VSlider(115)
    kRelease,        // VSlider(116)
    kTrigger,        // VSwitch(117)  0..1
    kVca,            // VSwitch(3)    0..1
    kVolume,         // Knob(77)
    kPorta,          // Knob(90)
    kPortaMode,      // HSlider(88)   0..2
    kTranspose,      // HSlider(1)    0..2
    kBendVco,        // VSlider(211)
    kBendVcf,        // VSlider(214)
    kBendLfo,        // VSlider(217)
    kChorus,         // VSwitch(82)   0..1
    kDistort,        // VSwitch(76)   0..1
    kDigital,        // VSwitch(55)   0..1
    kMono,           // HSlider(108)  0..1
    kVoice,          // HSlider(109)  0..2
    kFat,            // HSlider(110)  0..2
    kWide,           // HSlider(112)  0..2
    kTune,           // Knob(208)     -28..29
    kControlCount
  };

  struct Range {
    int min, max;
  };
  static Range RangeOf(Control c);
  // The position of the control when the panel opens; it matches the sound of Initialize Patch.
  static int Opening(Control c);
  // The right-button position of TUNE, PORTA, filter FM, VCO FM and Detune.
  static bool HasRestingPosition(Control c);
  static int RestingPosition(Control c);

  struct Step {
    std::vector<ParameterValue> sends;  // in order
    std::string lcd;
  };

  Z101Panel();
  int Position(Control c) const { return positions_[c]; }
  // Control c takes position b (held to its range) and acts.
  Step Move(Control c, int b);

 private:
  void Act(Control c, Step& step);
  void SourceAction(int source, Step& step);
  int EnvelopeValue(Control c) const;

  std::array<int, kControlCount> positions_{};
};

// The sound "Initialize Patch" sends.
const Bytes& Z101InitialRecord();

}  // namespace vexlo
