/*
 * Holds the zSynth panel's window-free arithmetic and rules: the LFO lamp blink polynomial, the
 * tuning lamp colours, the pad amounts, the "Initialize" data and the static tables of button
 * rows, routes and toggles. ZSynthPanel finds a clicked row or toggle by scanning those tables and
 * turns it into parameter sends. Its state is the lit button of each row (lit_), each toggle's
 * flag and lamp, and each oscillator's last pulse-width source. TurnPulseWidth and the pulse-width
 * source buttons act only after ClickRow has lit the pulse button of that oscillator's wave row.
 * Each table is a function-local static, built on its first call.
 */
#include "sound/zsynth_model.h"

#include <algorithm>
#include <cmath>

#include "core/parameter_numbers.h"
#include "core/sound_record.h"

namespace vexlo {

namespace {

// Halves go to the even neighbour.
int RoundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// Linear search over the listed values.
bool OneOf(int v, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

}  // namespace

// Rates above 125 give 1. Otherwise a sixth-degree polynomial in x is halved, rounded and floored
// at 1; for x = 0 the polynomial gives 49726.055, and half of it rounds to 24863.
int LedInterval(int x) {
  if (x > 125) return 1;
  const double d = x;
  const double p = 49726.055 - 3405.6948 * d + 108.67313 * d * d - 1.9278684 * std::pow(d, 3) +
                   0.019211656 * std::pow(d, 4) - 0.000099965244 * std::pow(d, 5) + 0.00000021067621 * std::pow(d, 6);
  return std::max(1, RoundEven(p / 2));
}

// Each list steps by 12, so a colour comes back every 12 positions. For example 52 gives
// {0,255,0}, 57 gives {192,192,0} and 59 gives {255,128,0}, while 53 falls through to {0,128,0}.
Rgb TuningColour(int v) {
  if (OneOf(v, {16, 28, 40, 52, 64, 76, 88, 100, 112})) return {0, 255, 0};
  if (OneOf(v, {21, 33, 45, 57, 69, 81, 93, 105})) return {192, 192, 0};
  if (OneOf(v, {23, 35, 47, 59, 71, 83, 95, 107})) return {255, 128, 0};
  return {0, 128, 0};
}

// The top edge gives 127 and the bottom gives 0; points outside the pad are clamped. For y 25 over
// height 100, 127 - 31.75 rounds to 95. A height of zero or less gives 64.
int PadAmountFromTop(double y, double height) {
  return height > 0 ? std::clamp(RoundEven(127 - y / height * 127), 0, 127) : 64;
}

// For x 50 over width 100 the result is 63.5, which rounds to the even 64.
int PadAmountFromLeft(double x, double width) {
  return width > 0 ? std::clamp(RoundEven(x / width * 127), 0, 127) : 64;
}

// Built once, on the first call. The later steps overwrite the earlier ones where they overlap:
// first the 176 head bytes, then the matrix amounts, then the name. Everything after the name, to
// the end of the record, becomes spaces.
const Bytes& ZSynthInitialRecord() {
  static const Bytes record = [] {
    static constexpr unsigned char head[] = {
        1,  64, 64, 64, 0,  0,  48, 0,  0,  64, 0,  0,  64, 64, 64, 0,    // 0
        0,  0,  48, 0,  0,  0,  64, 0,  0,  64, 63, 0,  64, 64, 64, 0,    // 16
        0,  64, 0,  0,  63, 0,  64, 64, 64, 0,  0,  0,  64, 0,  0,  100,  // 32
        100, 0, 0,  0,  0,  0,  0,  0,  0,  0,  28, 29, 32, 37, 127, 0,   // 48
        1,  64, 64, 64, 0,  64, 0,  0,  0,  0,  1,  64, 0,  100, 64, 64,  // 64
        64, 0,  0,  0,  64, 64, 0,  0,  0,  1,  0,  0,  0,  36, 12, 1,    // 80
        0,  0,  0,  0,  0,  7,  8,  8,  8,  8,  0,  0,  0,  0,  32, 0,    // 96
        0,  0,  0,  100, 0, 0,  0,  0,  0,  100, 0, 0,  0,  0,  0,  0,    // 112
        0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,    // 128
        0,  0,  0,  0,  0,  32, 64, 32, 64, 32, 64, 32, 64, 0,  0,  0,    // 144
        0,  0,  0,  64, 0,  0,  0,  0,  0,  0,  64, 0,  0,  0,  0,  0,    // 160
    };
    // Bytes after the head start at zero, so kRecordSize must hold at least the 176 head bytes.
    Bytes r(kRecordSize, '\0');
    std::copy(std::begin(head), std::end(head), r.begin());
    // Every modulation slot: no source, no destination, amount in the middle.
    for (int slot = 0; slot < param::kMatrixSlots; ++slot) r[param::MatrixAmount(slot)] = 64;
    const std::string name = "zSynth";
    std::copy(name.begin(), name.end(), r.begin() + kNameOffset);
    std::fill(r.begin() + kNameOffset + name.size(), r.end(), ' ');
    return r;
  }();
  return record;
}

// Sent in this order, each as parameter and value.
const std::vector<ParameterValue>& ZSynthInitialExtras() {
  static const std::vector<ParameterValue> extras = {
      {237, 15}, {239, 9}, {126, 0}, {128, 127}, {130, 127}, {136, 0}, {137, 0}, {138, 0},
      {139, 0},  {140, 0}, {142, 1}, {143, 3},   {144, 4},   {145, 0}, {146, 7}, {147, 7}};
  return extras;
}

// Each values list maps a button index to the value sent. For example, FilterType's first button
// "LP 12" sends 1 and its second sends 0. Mono opens with index 1, "Poly", lit.
const std::vector<ButtonRow>& ZSynthButtonRows() {
  using P = ZSynthPanel;
  static const std::vector<ButtonRow> rows = {
      {P::kWave, {"Pulse1", "Pulse2", "Pulse3", "Pulse4", "Pulse5"}, 25, {64, 29, 15, 42, 41}, 0},
      {P::kFilterType,
       {"LP 12", "LP 24", "BP 12", "BP 24", "HP 12", "FM", "LP/BP", "Notch24", "Notch12", "Stop"},
       64,
       {1, 0, 3, 2, 4, 8, 7, 10, 11, 12},
       0},
      {P::kEnv1Trig, {"Norm", "Single", "ReTrig"}, 123, {0, 1, 2}, 0},
      {P::kEnv2Trig, {"Norm", "Single", "ReTrig"}, 117, {0, 1, 2}, 0},
      {P::kEnv3Trig, {"Norm", "Single", "ReTrig"}, 141, {0, 1, 2}, 0},
      {P::kLfo1Type, {"Sin", "Tri", "Saw", "Sqr", "Rnd", "S/H"}, 160, {0, 1, 3, 2, 4, 5}, 0},
      {P::kLfo2Type, {"Sin", "Tri", "Saw", "Sqr", "Rnd", "S/H"}, 167, {0, 1, 3, 2, 4, 5}, 0},
      {P::kMono, {"Mono", "Poly"}, 108, {1, 0}, 1},
      {P::kVoice, {"Norm", "Dual", "Unisn"}, 109, {0, 1, 2}, 0},
  };
  return rows;
}

// Fields follow RouteRow: source parameter, source values per button, destination parameter and
// its fixed value, then the amount parameter. The four oscillator amounts (196, 199, 205, 208) are
// also the first four dial parameters.
const std::vector<RouteRow>& ZSynthRouteRows() {
  using P = ZSynthPanel;
  static const std::vector<std::string> osc = {"LFO1", "LFO2", "Env1", "Env2", "Man/3"};
  static const std::vector<std::string> filter = {"LFO1", "LFO2", "Mod", "Env1", "Env3"};
  static const std::vector<RouteRow> rows = {
      {P::kOsc1Mod1, osc, 195, {1, 4, 6, 5, 7}, 197, 1, 196},
      {P::kOsc1Mod2, osc, 198, {1, 4, 6, 5, 7}, 200, 1, 199},
      {P::kOsc2Mod1, osc, 204, {1, 4, 6, 5, 7}, 206, 2, 205},
      {P::kOsc2Mod2, osc, 207, {1, 4, 6, 5, 7}, 209, 2, 208},
      {P::kFilterMod1, filter, 210, {1, 4, 16, 6, 7}, 212, 9, 211},
      {P::kFilterMod2, filter, 213, {1, 4, 16, 6, 7}, 215, 9, 214},
      {P::kFilterMod3, filter, 216, {1, 4, 16, 6, 7}, 218, 9, 217},
      {P::kLfoMod1, {"1", "2"}, 225, {1, 4}, 227, 13, 226},
      {P::kPanMod2, {"1", "2", "3"}, 228, {6, 5, 7}, 230, 13, 229},
  };
  return rows;
}

// Fields follow ToggleButton: sends at flag 0, whether the first click lights it, then sends at
// flag 1. GlideOn and the choruses go dark on their first click. Chorus2 sends 86 as 127 both
// ways, so only parameter 76 differs.
const std::vector<ToggleButton>& ZSynthToggles() {
  using C = ToggleButton::Colours;
  using P = ZSynthPanel;
  static const std::vector<ToggleButton> toggles = {
      {P::kOscSync, "Sync", C::kRed, {{16, 1}}, true, {{16, 0}}},
      {P::kOsc1Fixed, "Fixed", C::kGreen, {{6, 20}}, true, {{6, 48}}},
      {P::kOsc2Fixed, "Fixed", C::kGreen, {{18, 20}}, true, {{18, 48}}},
      {P::kCrunch, "Crunch", C::kRed, {{55, 1}}, true, {{55, 0}}},
      {P::kSterile, "Sterile", C::kYellow, {{57, 1}}, true, {{57, 0}}},
      {P::kDigital, "Digital", C::kRed, {{53, 5}, {54, 5}}, true, {{53, 0}, {54, 0}}},
      {P::kLfo1Sync, "Sync", C::kGreen, {{162, 1}}, true, {{162, 0}}},
      {P::kLfo2Sync, "Sync", C::kGreen, {{169, 1}}, true, {{169, 0}}},
      {P::kExpo, "Exp", C::kGreen, {{89, 0}}, true, {{89, 1}}},
      {P::kGlideOn, "On", C::kGreen, {{87, 0}}, false, {{87, 1}}},
      {P::kChorus1, "Chorus1", C::kGreen, {{82, 0}}, false, {{82, 1}}},
      {P::kChorus2, "Chorus2", C::kGreen, {{86, 127}, {76, 0}}, false, {{86, 127}, {76, 1}}},
  };
  return toggles;
}

namespace {

using Panel = ZSynthPanel;

// One oscillator's wave and pulse-width parameters.
struct Oscillator {
  Panel::Row wave_row, source_row;
  int shape_p, source_p, amount_p, destination_p, destination_value, width_p;
};
// Indexed by oscillator 0 or 1, the osc argument of TurnPulseWidth.
constexpr Oscillator kOscillators[] = {
    {Panel::kOsc1Wave, Panel::kPw1Mod, 31, 192, 193, 194, 3, 26},
    {Panel::kOsc2Wave, Panel::kPw2Mod, 41, 201, 202, 203, 4, 36},
};
constexpr int kPulse = 1;             // the wave rows' pulse button
constexpr int kManualWidth = 4;       // the pulse-width sources' manual button
// Indexed by pulse-width buttons 0..3. The manual button, 4, has no entry, so callers check index
// < kManualWidth first.
constexpr int kPulseWidthSources[] = {1, 4, 6, 5};
// The knob's 0..64 as a modulation amount around the middle.
constexpr int kPulseWidthAmountOffset = 63;
constexpr int kNoAmount = 64;

constexpr int kGlideModeParameter = 88;
// The pad's destinations for its buttons, X then Y from the same list.
constexpr int kPadDestinations[] = {13, 9, 10, 1, 2, 35};
constexpr int kPadSource = 31;
// The pad source goes to the axis's first parameter and its destination to first + 2.
constexpr int kXAxisFirst = 234;
constexpr int kYAxisFirst = 231;

constexpr int kPhaseParameter = 172;
constexpr int kAttack1Parameter = 119;
constexpr int kAttack2Parameter = 113;
constexpr int kDelay1Parameter = 161;
constexpr int kDelay2Parameter = 168;
// The wave envelope's sustain level holds through the next stage too.
constexpr int kWaveEnvSustain = 132;
constexpr int kWaveEnvNextLevel = 134;
// Velocity onto an oscillator's pitch: modulation slot 10 for oscillator 1, 11 for oscillator 2.
constexpr int kOsc1VelocitySlot = 219;  // its source; amount and destination follow
constexpr int kOsc2VelocitySlot = 222;
constexpr int kVelocitySource = 11;
// A locked phase is never "free" (0); the double-click guard keeps the attack at 5 or more.
constexpr int kLockedPhaseMinimum = 1;
constexpr int kGuardedAttack = 5;

// Returns nullptr when the row is not in the table, which lets ClickRow fall through to the next
// kind of row.
const ButtonRow* ButtonRowOf(Panel::Row row) {
  for (const ButtonRow& r : ZSynthButtonRows()) {
    if (r.row == row) return &r;
  }
  return nullptr;
}

const RouteRow* RouteRowOf(Panel::Row row) {
  for (const RouteRow& r : ZSynthRouteRows()) {
    if (r.row == row) return &r;
  }
  return nullptr;
}

const ToggleButton* ToggleOf(Panel::Toggle t) {
  for (const ToggleButton& b : ZSynthToggles()) {
    if (b.toggle == t) return &b;
  }
  return nullptr;
}

}  // namespace

// Rows not in the button table (routes, pulse-width sources, pad axes) stay at -1. Both
// oscillators open on their first wave button, and the glide type opens on its first. Flags and
// lamps start at zero from their member initialisers.
ZSynthPanel::ZSynthPanel() {
  lit_.fill(-1);
  for (const ButtonRow& row : ZSynthButtonRows()) lit_[row.row] = row.lit_at_opening;
  for (const Oscillator& osc : kOscillators) lit_[osc.wave_row] = 0;
  lit_[kGlideType] = 0;
}

// Keyed by the lit button index, not by the value sent. For example, index 5 is the "FM" button,
// which sends 8.
std::string ZSynthPanel::FilterSpecial() const {
  switch (lit_[kFilterType]) {
    case 5: return "FM";
    case 6: return "Span";
    case 9: return "Width";
    default: return "";
  }
}

int ZSynthPanel::AmountParameter(Row row) {
  const RouteRow* route = RouteRowOf(row);
  return route != nullptr ? route->amount_p : -1;
}

// The first chain handles table rows, glide and the pad. The oscillator loop then handles wave and
// pulse-width rows, which are in no table. Index is not bounds-checked against the row's values.
ZSynthPanel::Sends ZSynthPanel::ClickRow(Row row, int index, int knob) {
  Sends sends;
  if (const ButtonRow* buttons = ButtonRowOf(row)) {
    sends.push_back({buttons->p, buttons->values[index]});
  } else if (const RouteRow* route = RouteRowOf(row)) {
    sends.push_back({route->source_p, route->sources[index]});
    sends.push_back({route->destination_p, route->destination_value});
    // The amount, and once more as its knob sends it.
    sends.push_back({route->amount_p, knob});
    sends.push_back({route->amount_p, knob});
  } else if (row == kGlideType) {
    // With the glide mode flag on, the second button sends 1 + 2 = 3, as ClickToggle does.
    sends.push_back({kGlideModeParameter, index + (flags_[kGlideMode] == 1 ? 2 : 0)});
  } else if (row == kXAxis || row == kYAxis) {
    const int first = row == kXAxis ? kXAxisFirst : kYAxisFirst;
    sends.push_back({first, kPadSource});
    sends.push_back({first + 2, kPadDestinations[index]});
  }
  for (int o = 0; o < 2; ++o) {
    const Oscillator& osc = kOscillators[o];
    if (row == osc.wave_row) {
      if (index == kPulse) {
        sends.push_back({osc.shape_p, 1});
        sends.push_back({osc.width_p, 0});
      } else {
        sends.push_back({osc.shape_p, 0});
        sends.push_back({osc.amount_p, kNoAmount});
        // The first wave button sets width 63 and the other non-pulse ones 61.
        sends.push_back({osc.width_p, index == 0 ? 63 : 61});
      }
    } else if (row == osc.source_row) {
      // A source click on a non-pulse wave sends nothing and changes neither lit_ nor the
      // remembered source.
      if (lit_[osc.wave_row] != kPulse) return sends;
      if (index < kManualWidth) {
        sends.push_back({osc.source_p, kPulseWidthSources[index]});
        sends.push_back({osc.destination_p, osc.destination_value});
        // A knob at 10 gives amount 73.
        sends.push_back({osc.amount_p, knob + kPulseWidthAmountOffset});
        // What the knob sends for the source chosen before.
        for (const ParameterValue& send : TurnPulseWidth(o, knob)) sends.push_back(send);
        // Sources 0 and 1 set width 30; sources 2 and 3 set width 2.
        sends.push_back({osc.width_p, index < 2 ? 30 : 2});
      } else {
        sends.push_back({osc.width_p, knob});
        for (const ParameterValue& send : TurnPulseWidth(o, knob)) sends.push_back(send);
        sends.push_back({osc.amount_p, kNoAmount});
      }
      // Updated after TurnPulseWidth has read the old source.
      pulse_width_source_[o] = index;
    }
  }
  // Every clicked row lights its button, whether or not it sent anything.
  lit_[row] = index;
  return sends;
}

// Glide mode flips its flag and lamp, then sends 2/0 for glide type 0, 3/1 for type 1, and nothing
// otherwise. A toggle missing from the table, such as a slider toggle, sends nothing and keeps its
// state.
ZSynthPanel::Sends ZSynthPanel::ClickToggle(Toggle t) {
  const bool was_0 = flags_[t] == 0;
  if (t == kGlideMode) {
    SetToggle(t, was_0, was_0 ? 1 : 0);
    if (lit_[kGlideType] == 0) return {{kGlideModeParameter, was_0 ? 2 : 0}};
    if (lit_[kGlideType] == 1) return {{kGlideModeParameter, was_0 ? 3 : 1}};
    return {};
  }
  const ToggleButton* toggle = ToggleOf(t);
  if (toggle == nullptr) return {};
  SetToggle(t, was_0 ? toggle->lit_after_flag_0 : !toggle->lit_after_flag_0, was_0 ? 1 : 0);
  return was_0 ? toggle->at_flag_0 : toggle->at_flag_1;
}

int ZSynthPanel::SliderOf(Toggle t) {
  switch (t) {
    case kLfo2Lock: return kPhaseParameter;
    case kDClick1: return kAttack1Parameter;
    case kDClick2: return kAttack2Parameter;
    case kLfo1Retrigger: return kDelay1Parameter;
    case kLfo2Retrigger: return kDelay2Parameter;
    default: return -1;
  }
}

// LFO2 lock from off gives {1, at least 1}, so a slider at 0 becomes 1; from on it gives {0,0}. A
// dClick from flag 0 goes dark with minimum 0, and a slider resting at exactly 5 drops to 0. From
// flag 1 it lights, so a slider at 3 becomes 5. Retrigger gives value 1 on and 0 off.
ZSynthPanel::SliderSetting ZSynthPanel::ClickSliderToggle(Toggle t, int slider_value) {
  const bool was_0 = flags_[t] == 0;
  switch (t) {
    case kLfo2Lock:
      SetToggle(t, was_0, was_0 ? 1 : 0);
      if (was_0) return {kLockedPhaseMinimum, std::max(slider_value, kLockedPhaseMinimum)};
      return {0, 0};
    case kDClick1:
    case kDClick2:
      // Lit means guarded, which is the flag "0".
      SetToggle(t, !was_0, was_0 ? 1 : 0);
      if (was_0) return {0, slider_value == kGuardedAttack ? 0 : slider_value};
      return {kGuardedAttack, std::max(slider_value, kGuardedAttack)};
    default:
      SetToggle(t, was_0, was_0 ? 1 : 0);
      return {0, was_0 ? 1 : 0};
  }
}

// Any slider moved by the window passes through here. Only the wave envelope's sustain adds a
// send: it copies v to the next stage's level.
ZSynthPanel::Sends ZSynthPanel::MoveSlider(int p, int v) {
  // Moving a delay by hand ends its retrigger.
  if (p == kDelay1Parameter) SetToggle(kLfo1Retrigger, false, 0);
  if (p == kDelay2Parameter) SetToggle(kLfo2Retrigger, false, 0);
  if (p == kWaveEnvSustain) return {{kWaveEnvNextLevel, v}};
  return {};
}

// Indexed in Dial order. The velocity dials map to their slot's amount.
int ZSynthPanel::DialParameter(Dial d) {
  static constexpr int kParameters[kDialCount] = {196, 199, 205, 208, kOsc1VelocitySlot + 1, kOsc2VelocitySlot + 1,
                                                  238};
  return kParameters[d];
}

// The amount goes last, after source 11 and destination 1 or 2.
ZSynthPanel::Sends ZSynthPanel::TurnDial(Dial d, int v) const {
  if (d == kOsc1Velocity || d == kOsc2Velocity) {
    const int slot = d == kOsc1Velocity ? kOsc1VelocitySlot : kOsc2VelocitySlot;
    return {{slot, kVelocitySource}, {slot + 2, d == kOsc1Velocity ? 1 : 2}, {slot + 1, v}};
  }
  return {{DialParameter(d), v}};
}

// Sends nothing unless the wave is a pulse. With a modulation source, v 20 sends amount 83; with
// manual, it sends width 20.
ZSynthPanel::Sends ZSynthPanel::TurnPulseWidth(int osc, int v) const {
  const Oscillator& o = kOscillators[osc];
  if (lit_[o.wave_row] != kPulse) return {};
  if (pulse_width_source_[osc] < kManualWidth) return {{o.amount_p, v + kPulseWidthAmountOffset}};
  return {{o.width_p, v}};
}

// Lamp and flag are kept apart because dClick's lamp is the inverse of its flag.
void ZSynthPanel::SetToggle(Toggle t, bool lit, int flag) {
  toggle_lit_[t] = lit;
  flags_[t] = flag;
}

}  // namespace vexlo
