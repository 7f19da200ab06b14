#pragma once

#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/sound_record.h"

namespace vexlo {

// What the zSynth panel computes without a window: the blink interval of the
// LFO lamps, the tuning lamps' colours, the pad's modulation amounts, the
// sound its "Initialize" sends, and the panel's button rows as data.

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

// A row of buttons of which one is lit: each index sends value[index] as
// parameter p.
struct ButtonRow {
  std::string name;
  std::vector<std::string> labels;
  int p;
  std::vector<int> values;
  int lit_at_opening;  // -1: none
};
// Wave, FilterType, Env1Trig, Env2Trig, Env3Trig, LFO1type, LFO2type, Voice.
const std::vector<ButtonRow>& ZSynthButtonRows();

// A modulation-route row: index i sends source := sources[i], destination :=
// destination_value, then the amount of its knob.
struct RouteRow {
  std::string name;
  std::vector<std::string> labels;
  int source_p;
  std::vector<int> sources;
  int destination_p;
  int destination_value;
  int amount_p;
};
const std::vector<RouteRow>& ZSynthRouteRows();

}  // namespace vexlo

namespace vexlo {

// A button that turns on and off: its flag decides what the next click sends.
struct ToggleButton {
  enum class Colours { kGreen, kRed, kYellow };
  std::string name;
  std::string label;
  Colours colours;
  std::vector<ParameterValue> at_flag_0;  // sent when clicked with flag "0"; the flag becomes "1"
  bool lit_after_flag_0;
  std::vector<ParameterValue> at_flag_1;  // sent when clicked with flag "1"; the flag becomes "0"
};
// The toggles whose click only sends: OscSync .. Chorus2.
const std::vector<ToggleButton>& ZSynthToggles();

}  // namespace vexlo
