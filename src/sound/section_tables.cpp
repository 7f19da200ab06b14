/*
 * Builds the fifteen section-editor tables once, from small row factories (Slider, Centred, Check,
 * List) and from panel formatters that turn a stored value into the text under a slider. Build
 * pushes one SectionTable per window. Where a window differs from the factory defaults, it patches
 * rows afterwards by index, so the row order inside each table matters to those patches.
 * SectionTables keeps the result in a function-local static. FindSection and SectionTable::Row
 * search it linearly and return pointers into it that stay valid for the program's life.
 */
#include "sound/section_table.h"

#include <algorithm>

#include "core/parameter_numbers.h"
#include "sound/section_parameters.h"

namespace vexlo {

namespace {

std::string Number(int v) { return std::to_string(v); }

PanelText Plain() {
  return [](const ParameterTable&, int v) { return Number(v); };
}
// Shows values centred on 64: stored 64 shows 0, 70 shows 6 and 60 shows -4.
PanelText Minus64() {
  return [](const ParameterTable&, int v) { return Number(v - 64); };
}
// Defers to the parameter table's text for parameter q, which need not be the row's own parameter.
PanelText ValueTextOf(int q) {
  return [q](const ParameterTable& tables, int v) { return tables.ValueText(q, v); };
}
// Integer division truncates toward zero: 76 shows 1, 52 shows -1, and 70 shows 0.
PanelText Octave() {
  return [](const ParameterTable&, int v) { return Number((v - 64) / 12); };
}
// Names two values and shows every other value as its number: 121 shows Harm and 122 shows Glob.
// The oscillator bender sliders run 0..122, so both named values are reachable.
PanelText Bender() {
  return [](const ParameterTable&, int v) { return v == 121 ? "Harm" : v == 122 ? "Glob" : Number(v); };
}
// Names the three top values of a 0..63 start-wave slider (61, 62, 63); 60 and below show their
// number.
PanelText StartWave() {
  return [](const ParameterTable&, int v) { return v == 61 ? "TRI" : v == 62 ? "SQR" : v == 63 ? "SAW" : Number(v); };
}
PanelText PanPosition() {
  // Shows the distance from 64 with a side letter: 40 shows L24, 64 shows CNT and 100 shows R36.
  return [](const ParameterTable&, int v) {
    if (v < 64) return "L" + Number(64 - v);
    if (v > 64) return "R" + Number(v - 64);
    return std::string("CNT");
  };
}
// Zero reads off; the 0..5 quality sliders use this.
PanelText OffOrNumber() {
  return [](const ParameterTable&, int v) { return v == 0 ? std::string("off") : Number(v); };
}

// The LFO delay: v − 1, with names for 0 and 1.
PanelText LfoDelay(std::string off, std::string retrigger) {
  // The two names are captured by value, so the closure owns its strings. For example 0 shows off,
  // 1 shows the retrigger name and 10 shows 9.
  return [off, retrigger](const ParameterTable&, int v) { return v == 0 ? off : v == 1 ? retrigger : Number(v - 1); };
}
PanelText LfoPhase() {
  return [](const ParameterTable& tables, int v) {
    // Zero reads Off; any other value borrows the Wave 1 start phase's value text.
    return v == 0 ? std::string("Off") : tables.ValueText(param::kWave1StartPhase, v);
  };
}

// The position equals the stored value, since offset stays 0 and scale stays 1. A nullopt neutral
// leaves the right button with nothing to set.
SectionRow Slider(int p, std::string tool_tip, int min, int max, PanelText panel, std::optional<int> neutral) {
  SectionRow row;
  row.p = p;
  row.tool_tip = std::move(tool_tip);
  row.min = min;
  row.max = max;
  row.panel = std::move(panel);
  row.neutral = neutral;
  return row;
}

// A slider whose positions stand for 64 + scale · s (octave and semitone).
SectionRow Centred(int p, std::string tool_tip, int range, int scale, PanelText panel) {
  // Positions run -range..range with neutral 0, which maps to stored 64. For the octave slider
  // (range 4, scale 12), position -2 stores 64 - 24 = 40 and position 4 stores 112.
  SectionRow row = Slider(p, std::move(tool_tip), -range, range, std::move(panel), 0);
  row.offset = 64;
  row.scale = scale;
  return row;
}

// A box stores 0 or 1 and gets no panel; restored false keeps Restore from bringing it back.
SectionRow Check(int p, std::string caption, std::string tool_tip, bool restored = true) {
  SectionRow row;
  row.p = p;
  row.kind = RowKind::kCheck;
  row.caption = std::move(caption);
  row.tool_tip = std::move(tool_tip);
  row.min = 0;
  row.max = 1;
  row.restored = restored;
  return row;
}

SectionRow List(int p, std::string caption, std::vector<std::string> items, std::string tool_tip = {}) {
  SectionRow row;
  row.p = p;
  row.kind = RowKind::kList;
  row.caption = std::move(caption);
  row.tool_tip = std::move(tool_tip);
  row.items = std::move(items);
  row.min = 0;
  // The stored value is the item's index, so the range is 0..size-1. An empty items list, like the
  // play-parameter rows are built with, gives max -1.
  row.max = static_cast<int>(row.items.size()) - 1;
  return row;
}

// Tables are pushed in the order SectionTables promises. Each table's fields are the caption with
// {n} for the instrument, then the tag, then the caption row, then the rows.
std::vector<SectionTable> Build() {
  std::vector<SectionTable> tables;

  // Parameter 4 has no row here, matching this section's parameter list. Key track shows its own
  // value texts and rests at 48.
  tables.push_back({WindowId::kOsc1, "Osc 1 (Inst {n})", 12, "  Oct    Semi   Dtune  Bender  Kbrd     FM",
                    {Centred(1, "Octave", 4, 12, Octave()), Centred(2, "Semitone", 12, 1, Minus64()),
                     Slider(3, "Detune", 0, 127, Minus64(), 64),
                     Slider(5, "Pitch bender mod amount", 0, 122, Bender(), 0),
                     Slider(6, "Key track mod amount", 0, 76, ValueTextOf(6), 48),
                     Slider(7, "FM by Osc 2 amount", 0, 127, Plain(), 0)}});

  // The two boxes follow the sliders although 16 lies between 14 and 17, so row order follows the
  // window, not parameter order.
  tables.push_back({WindowId::kOsc2, "Osc 2 ({n})", 13, "Octv    Semi    Dtune   Bend   Kbrd",
                    {Centred(12, "Octave", 4, 12, Octave()), Centred(13, "Semitone", 12, 1, Minus64()),
                     Slider(14, "Detune", 0, 127, Minus64(), 64),
                     Slider(17, "Pitch bender mod amount", 0, 122, Bender(), 0),
                     Slider(18, "Key track mod amount", 0, 76, ValueTextOf(18), 48),
                     Check(16, "Osc Sync", "Sync Osc2 to Osc1"), Check(19, "Lock Mods", "Osc 2 Mods = 1")}});

  tables.push_back({WindowId::kWave1, "Wave 1 ({n})", 15, " Start   Phase   Env      Vel     Kbrd",
                    {Slider(26, "Start wave", 0, 63, StartWave(), 0),
                     Slider(27, "Start phase", 0, 127, ValueTextOf(27), 0),
                     Slider(28, "Envelope amount", 0, 127, Minus64(), 64),
                     Slider(29, "Velocity amount", 0, 127, Minus64(), 64),
                     Slider(30, "Key track", 0, 127, ValueTextOf(30), 64),
                     Check(31, "Limit", "Prevent Sqr,Tri,Saw in sweeps")}});

  // The last box is built with restored false, so Restore leaves Wave 2's Lock Mods as it is.
  tables.push_back({WindowId::kWave2, "Wave 2 ({n})", 16, "Start   Phase    Env      Vel      Kbrd",
                    {Slider(36, "Start wave", 0, 63, StartWave(), 0),
                     Slider(37, "Start phase", 0, 127, ValueTextOf(27), 0),
                     Slider(38, "Envelope amount", 0, 127, Minus64(), 64),
                     Slider(39, "Velocity amount", 0, 127, Minus64(), 64),
                     Slider(40, "Key track", 0, 127, ValueTextOf(40), 64),
                     Check(41, "Limit", "Prevent Sqr,Tri,Saw in Sweeps"),
                     Check(42, "Lock Mods", "Wave 2 Mods = Wave 1 Mods", false)}});

  tables.push_back({WindowId::kMixer, "Mixer ({n})", 11, " Wav1 Wav2  RingM Noise Ext(XT)",
                    {Slider(47, "Wave 1 level", 0, 127, Plain(), 0), Slider(48, "Wave 2 level", 0, 127, Plain(), 0),
                     Slider(49, "Ring Mod level", 0, 127, Plain(), 0), Slider(50, "Noise level", 0, 127, Plain(), 0),
                     Slider(51, "External input level (XT only)", 0, 127, Plain(), 0)}});

  // Volume (77) comes last although its number is lowest, matching the caption row's order.
  tables.push_back({WindowId::kAmp, "Amp({n})", 6, "Velocity    Kbrd       Volume",
                    {Slider(79, "Velocity mod amount", 0, 127, Minus64(), 64),
                     Slider(80, "Keytrack mod amount", 0, 127, ValueTextOf(80), 64),
                     Slider(77, "Sound volume", 0, 127, Plain(), 0)}});

  tables.push_back({WindowId::kPan, "Pan{n}", 14, "Pan         Kbrd",
                    {Slider(84, "Pan position", 0, 127, PanPosition(), 64),
                     Slider(85, "Pan mod by keytrack", 0, 127, ValueTextOf(85), 64)}});

  // The caption over the special parameter's slider names it by the filter type.
  SectionRow special = Slider(70, "Special Filter Parameter", 0, 127, Plain(), 0);
  special.caption = "SpPar";
  // The filter table is built as a local so its frames and row frames can be set before it is
  // pushed.
  SectionTable filter{WindowId::kFilter, "FILTER 1 & 2 (Inst {n})", 7, "",
                      {List(64, "", {"24dB Lowpass", "12dB Lowpass", "24dB Bandpass", "12dB Bandpass", "12dB Highpass",
                                     "Sine WaveShaper > Lowpass", "12dB LP>Wave (uses wavetable)", "12dB LP//BP",
                                     "12dB LP FM", "12dB LP Sample and Hold", "24dB Notch", "12dB Notch", "Band Stop"},
                            "Filter 1 types"),
                       Slider(62, "Filter 1 cutoff frequency", 0, 127, Plain(), 127),
                       Slider(63, "Filter 1 resonance", 0, 127, Plain(), 0),
                       Slider(65, "Keyboard tracking modulation amount", 0, 127, ValueTextOf(65), 64),
                       Slider(66, "Filter envelope modulation amount", 0, 127, Minus64(), 64),
                       Slider(67, "Velocity modulation amount", 0, 127, Minus64(), 64),
                       special,
                       List(74, "", {"6dB LP", "6dB HP"}, "Filter 2 types"),
                       Slider(73, "Filter 2 cutoff frequency", 0, 127, Plain(), 127),
                       Slider(75, "Keyboard tracking modulation amount", 0, 127, ValueTextOf(75), 64)}};
  // Frame 0 is Filter 1's, frame 1 is Filter 2's; rows refer to them by these indices.
  filter.frames = {{" Filter 1", "Freq Res Kbrd Env Vel"}, {"Filter 2", "Freq Kbrd"}};
  // Every row gets a frame. The three Filter 2 parameters go to frame 1, and the rest go to frame
  // 0, including the Filter 1 type list and the special slider.
  for (SectionRow& row : filter.rows) {
    const bool filter2 =
        row.p == param::kFilter2Cutoff || row.p == param::kFilter2Type || row.p == param::kFilter2Keytrack;
    row.frame = filter2 ? 1 : 0;
  }
  tables.push_back(filter);

  std::vector<std::string> effects = {"00 Off",       "01 Chorus",       "02 Flanger 1", "03 Flanger 2",
                                      "04 AutoWah LP", "05 AutoWah BP", "06 Overdrive", "07 Amp Mod",
                                      "08",           "09",              "10 "};
  // Items 0..10 come from the literal list, 11..31 are bare numbers and 32..35 follow. Each item's
  // index therefore equals its effect number, and the list has 36 entries.
  for (int type = 11; type <= 31; ++type) effects.push_back(Number(type));
  effects.insert(effects.end(), {"32 Delay ", "33 Pan Delay", "34 Mod Delay", "35"});
  SectionTable fx{WindowId::kFx, "Fx ({n})", 8, "Par#1      Par#2      Par#3",
                  {Slider(81, "Parameter 1", 0, 127, Plain(), 0), Slider(83, "Parameter 2", 0, 127, Plain(), 0),
                   Slider(86, "Parameter 3", 0, 127, Plain(), 0), List(76, "", effects, "Effect Type"),
                   Check(82, "Chorus", "")}};
  // No Fx row, the list and box included, is the one a controller moves when it has the focus.
  for (SectionRow& row : fx.rows) row.controller_slider = false;
  // Its caption row names the parameters of the chosen effect type.
  fx.caption_row_fixed = false;
  tables.push_back(fx);

  const std::vector<std::string> shapes = {"Sine", "Triangle", "Square", "Sawtooth", "Random", "S/H"};
  // Values 1 and 2 share a text: the list shows them alike, but the stored index still tells them
  // apart.
  const std::vector<std::string> syncs = {"Free LFOs", "Sync LFOs", "Sync LFOs", "MIDI Sync"};
  SectionTable lfo1{WindowId::kLfo1, "LFO 1 (Inst{n})", 9, "Rate      Delay     Symmetry    Human",
                    {Slider(159, "LFO 1 rate", 0, 127, Plain(), 0),
                     Slider(161, "LFO 1 delay", 0, 127, LfoDelay("OFF", "RT"), 0),
                     Slider(163, "LFO 1 symmetry", 0, 127, Minus64(), 64),
                     Slider(164, "LFO1 Humanize", 0, 127, Plain(), 0), List(160, "Shape", shapes),
                     List(162, "Sync", syncs, "Sync Voices")}};
  // rows[1] is the delay slider; after a user move its panel switches to the mixed-case names.
  lfo1.rows[1].moved_panel = LfoDelay("Off", "Rtrig");
  tables.push_back(lfo1);

  SectionTable lfo2{WindowId::kLfo2, "LFO 2 (Inst {n})", 10, "Rate      Delay     Symmetry   Human     Phase",
                    {Slider(166, "LFO 2 rate", 0, 127, Plain(), 0),
                     Slider(168, "LFO 2 delay", 0, 127, LfoDelay("OFF", "RT"), 0),
                     Slider(170, "LFO 2 symmetry", 0, 127, Minus64(), 64),
                     Slider(171, "LFO 2 humanize", 0, 127, Plain(), 0),
                     Slider(172, "LFO2 Phase relative to LFO1", 0, 127, LfoPhase(), 0),
                     List(167, "Shape", shapes), List(169, "Sync", syncs, "Sync Voices")}};
  lfo2.rows[1].moved_panel = LfoDelay("Off", "Rtrg");
  // rows[5] and rows[6] are LFO 2's Shape and Sync lists, which Restore leaves alone; LFO 1's
  // lists stay restored.
  lfo2.rows[5].restored = false;
  lfo2.rows[6].restored = false;
  tables.push_back(lfo2);

  SectionTable glide{WindowId::kGlide, "Glide({n})", 25, "",
                     {Check(87, "Active ", ""),
                      List(88, "Type", {"Portamento", "Glissando", "F.Portamento", "F.Glissando"}),
                      List(89, "Mode", {"Exponential", "Linear"}),
                      Slider(90, "Rate ", 0, 127, Plain(), std::nullopt)}};
  // Glide has no background instrument menu. Its Rate slider has no neutral, so the right button
  // sets nothing there.
  glide.instrument_menu = false;
  glide.rows[3].caption = "Rate ";
  // Its box, unlike those of the oscillator and wave windows, waits while Refreshing is raised.
  glide.rows[0].check_quiet_while_refreshing = true;
  tables.push_back(glide);

  // The aliasing and time-quantization sliders run 0..5, with 0 showing off.
  tables.push_back({WindowId::kQuality, "Quality ({n})", 26, " Alias   TimeQ",
                    {Slider(53, "Aliasing", 0, 5, OffOrNumber(), 0),
                     Slider(54, "Time Quantization", 0, 5, OffOrNumber(), 0),
                     List(55, "Clipping", {"Saturate", "Overflow"}),
                     List(57, "Accuracy", {"Off", "On"}, "Pitch Accuracy")}});

  SectionTable voice{WindowId::kVoice, "Voice ({n})", 27, "",
                     {List(108, "Mode", {"Poly", "Mono"}),
                      List(109, "Assign", {"Normal", "Dual", "Unisono"}, "Voice Assignment"),
                      Slider(110, "Voice Detuning (Dual/Unisono Only)", 0, 127, Plain(), 0),
                      Slider(112, "Voice Panning (Dual/Unisono Only)", 0, 127, Plain(), 0)}};
  // Only rows 2 and 3, the detuning and panning sliders, join the Dual/Unisono frame. The two
  // lists keep frame -1 and sit on the window itself.
  voice.frames = {{"Dual/Unisono", "Dtune Dpan"}};
  voice.rows[2].frame = 0;
  voice.rows[3].frame = 0;
  tables.push_back(voice);

  // The four lists take every text of the play-parameter list when the window is made.
  SectionTable play{WindowId::kPlayParameters, "Play Parameters{n}", 14, "", {}};
  // Builds one list per play parameter, in the section's order. Each list's caption is p minus
  // kFirstPlayParameter plus one.
  for (int p : SectionParameters(WindowId::kPlayParameters)) {
    SectionRow list = List(p, std::to_string(p - param::kFirstPlayParameter + 1), {});
    // Every row takes its texts from kFirstPlayParameter, so all four lists offer the same
    // entries.
    list.items_from = param::kFirstPlayParameter;
    play.rows.push_back(list);
  }
  play.instrument_menu = false;
  tables.push_back(play);
  return tables;
}

}  // namespace

int SectionRow::PositionOf(int v) const {
  // Inverts ValueOf with integer division truncating toward zero, then clamps to min..max. With
  // offset 64 and scale 12, v 100 gives 3 and v 40 gives -2. A scale of 0 treats v as the position
  // itself.
  const int s = scale == 0 ? v : (v - offset) / scale;
  return std::clamp(s, min, max);
}

// Outside Multi mode the window's fixed caption is used. In Multi mode only the first {n} becomes
// instrument + 1, so instrument 0 shows 1. A caption without {n} comes back unchanged.
std::string SectionTable::CaptionFor(bool multi_mode, int instrument) const {
  if (!multi_mode) return std::string(WindowCaption(id));
  std::string text = multi_caption;
  const std::size_t at = text.find("{n}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(instrument + 1));
  return text;
}

// Searches linearly, and the first row with parameter p wins; null means the window has no control
// for p.
const SectionRow* SectionTable::Row(int p) const {
  for (const SectionRow& row : rows) {
    if (row.p == p) return &row;
  }
  return nullptr;
}

const std::vector<SectionTable>& SectionTables() {
  // Build runs once, on the first call.
  static const std::vector<SectionTable> tables = Build();
  return tables;
}

// Returns null for any window that is not one of the tables in SectionTables.
const SectionTable* FindSection(WindowId id) {
  for (const SectionTable& table : SectionTables()) {
    if (table.id == id) return &table;
  }
  return nullptr;
}

}  // namespace vexlo
