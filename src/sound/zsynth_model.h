#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/sound_record.h"

namespace vexlo {

// What the zSynth panel computes without a window: the blink interval of the
// LFO lamps, the tuning lamps' colours, the pad's modulation amounts, the
// sound its "Initialize" sends, and the rules of its buttons and knobs.

// Milliseconds between two blinks of an LFO lamp for rate x (0..127).
int LedInterval(int x);

// The colour of an oscillator's tuning lamp for its octave knob at v.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb TuningColour(int v);

// The modulation amount for a point of the pad, from its top (y) or left (x)
// edge over its height or width: 0..127.
int PadAmountFromTop(double y, double height);
int PadAmountFromLeft(double x, double width);

// The sound "Initialize" sends: the panel's opening state.
const Bytes& ZSynthInitialRecord();
// The parameters "Initialize" sends after the sound, in order.
const std::vector<ParameterValue>& ZSynthInitialExtras();

// The panel's rules without its window: which button of each row is lit,
// the flags of its toggles, and what a click, a knob or a slider sends.
// The window gives the values of its knobs and sliders where a rule reads them.
class ZSynthPanel {
 public:
  // The rows of buttons of which one is lit.
  enum Row {
    kOsc1Wave, kOsc2Wave, kPw1Mod, kPw2Mod,           // the oscillators' waves and pulse-width sources
    kWave, kFilterType, kEnv1Trig, kEnv2Trig, kEnv3Trig,
    kLfo1Type, kLfo2Type, kMono, kVoice, kGlideType,
    kOsc1Mod1, kOsc1Mod2, kOsc2Mod1, kOsc2Mod2,        // modulation routes
    kFilterMod1, kFilterMod2, kFilterMod3, kLfoMod1, kPanMod2,
    kXAxis, kYAxis,                                    // the pad's destinations
    kRowCount
  };
  // The buttons that turn on and off.
  enum Toggle {
    kOscSync, kOsc1Fixed, kOsc2Fixed, kCrunch, kSterile, kDigital, kLfo1Sync, kLfo2Sync, kExpo, kGlideOn,
    kChorus1, kChorus2, kGlideMode,
    kLfo2Lock, kDClick1, kDClick2, kLfo1Retrigger, kLfo2Retrigger,  // each moves a slider
    kToggleCount
  };
  // The knobs whose sends are more than their own parameter's.
  enum Dial { kOsc1Mod1Amount, kOsc1Mod2Amount, kOsc2Mod1Amount, kOsc2Mod2Amount, kOsc1Velocity, kOsc2Velocity,
              kBendVcf, kDialCount };
  // Every dial rests at the middle.
  static constexpr int kDialResting = 64;

  using Sends = std::vector<ParameterValue>;

  // The opening state.
  ZSynthPanel();

  int Lit(Row row) const { return lit_[row]; }  // -1: none
  bool IsLit(Toggle t) const { return toggle_lit_[t]; }
  // LFO 2 locked to LFO 1: its phase slider shows in place of its rate.
  bool Locked() const { return flags_[kLfo2Lock] == 1; }
  // The name of the lit filter type's own parameter ("FM", "Span", "Width"),
  // empty for the types without one.
  std::string FilterSpecial() const;
  // Wide and Fat act on Dual and Unison voices only.
  bool SpreadEnabled() const { return lit_[kVoice] != 0; }

  // A click on button `index` of the row; `knob` is the position of the
  // row's amount knob (routes) or of its oscillator's pulse-width knob.
  // The pulse-width sources act only while their oscillator plays a pulse.
  Sends ClickRow(Row row, int index, int knob);
  // The parameter of a route row's amount knob; -1 for the other rows.
  static int AmountParameter(Row row);

  // A click on a toggle that only sends.
  Sends ClickToggle(Toggle t);
  // The toggles that set their slider instead (LFO2Lock, dClick, Rtrig):
  // its parameter, -1 for the others; a click gives its lowest position and
  // position from where it stands, which the window sets and sends.
  static int SliderOf(Toggle t);
  struct SliderSetting {
    int minimum;
    int value;
    bool operator==(const SliderSetting&) const = default;
  };
  SliderSetting ClickSliderToggle(Toggle t, int slider_value);
  // A slider moved to v: what it sends besides its own parameter.
  Sends MoveSlider(int p, int v);

  static int DialParameter(Dial d);
  Sends TurnDial(Dial d, int v) const;
  // The pulse-width knob of oscillator `osc` (0 or 1) turned to v.
  Sends TurnPulseWidth(int osc, int v) const;

 private:
  void SetToggle(Toggle t, bool lit, int flag);

  std::array<int, kRowCount> lit_{};
  std::array<int, kToggleCount> flags_{};
  std::array<bool, kToggleCount> toggle_lit_{};
  std::array<int, 2> pulse_width_source_{};  // the last chosen source; 4: manual
};

// A row of buttons of which one is lit: each index sends value[index] as
// parameter p.
struct ButtonRow {
  ZSynthPanel::Row row;
  std::vector<std::string> labels;
  int p;
  std::vector<int> values;
  int lit_at_opening;  // -1: none
};
// Wave, FilterType, Env1Trig, Env2Trig, Env3Trig, LFO1type, LFO2type, mono, Voice.
const std::vector<ButtonRow>& ZSynthButtonRows();

// A modulation-route row: index i sends source := sources[i], destination :=
// destination_value, then the amount of its knob.
struct RouteRow {
  ZSynthPanel::Row row;
  std::vector<std::string> labels;
  int source_p;
  std::vector<int> sources;
  int destination_p;
  int destination_value;
  int amount_p;
};
const std::vector<RouteRow>& ZSynthRouteRows();

// A button that turns on and off: its flag decides what the next click sends.
struct ToggleButton {
  enum class Colours { kGreen, kRed, kYellow };
  ZSynthPanel::Toggle toggle;
  std::string label;
  Colours colours;
  std::vector<ParameterValue> at_flag_0;  // sent when clicked with flag "0"; the flag becomes "1"
  bool lit_after_flag_0;
  std::vector<ParameterValue> at_flag_1;  // sent when clicked with flag "1"; the flag becomes "0"
};
// The toggles whose click only sends: OscSync .. Chorus2.
const std::vector<ToggleButton>& ZSynthToggles();

}  // namespace vexlo
