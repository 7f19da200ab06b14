#include "sound/zsynth_model.h"

#include <algorithm>
#include <cmath>

#include "core/parameter_numbers.h"
#include "core/sound_record.h"

namespace vexlo {

namespace {

// Halves go to the even neighbour.
int RoundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

bool OneOf(int v, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

}  // namespace

int LedInterval(int x) {
  if (x > 125) return 1;
  const double d = x;
  const double p = 49726.055 - 3405.6948 * d + 108.67313 * d * d - 1.9278684 * std::pow(d, 3) +
                   0.019211656 * std::pow(d, 4) - 0.000099965244 * std::pow(d, 5) + 0.00000021067621 * std::pow(d, 6);
  return std::max(1, RoundEven(p / 2));
}

Rgb TuningColour(int v) {
  if (OneOf(v, {16, 28, 40, 52, 64, 76, 88, 100, 112})) return {0, 255, 0};
  if (OneOf(v, {21, 33, 45, 57, 69, 81, 93, 105})) return {192, 192, 0};
  if (OneOf(v, {23, 35, 47, 59, 71, 83, 95, 107})) return {255, 128, 0};
  return {0, 128, 0};
}

int PadAmountFromTop(double y, double height) {
  return height > 0 ? std::clamp(RoundEven(127 - y / height * 127), 0, 127) : 64;
}

int PadAmountFromLeft(double x, double width) {
  return width > 0 ? std::clamp(RoundEven(x / width * 127), 0, 127) : 64;
}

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

const std::vector<ParameterValue>& ZSynthInitialExtras() {
  static const std::vector<ParameterValue> extras = {
      {237, 15}, {239, 9}, {126, 0}, {128, 127}, {130, 127}, {136, 0}, {137, 0}, {138, 0},
      {139, 0},  {140, 0}, {142, 1}, {143, 3},   {144, 4},   {145, 0}, {146, 7}, {147, 7}};
  return extras;
}

const std::vector<ButtonRow>& ZSynthButtonRows() {
  static const std::vector<ButtonRow> rows = {
      {"Wave", {"Pulse1", "Pulse2", "Pulse3", "Pulse4", "Pulse5"}, 25, {64, 29, 15, 42, 41}, 0},
      {"FilterType",
       {"LP 12", "LP 24", "BP 12", "BP 24", "HP 12", "FM", "LP/BP", "Notch24", "Notch12", "Stop"},
       64,
       {1, 0, 3, 2, 4, 8, 7, 10, 11, 12},
       0},
      {"Env1Trig", {"Norm", "Single", "ReTrig"}, 123, {0, 1, 2}, 0},
      {"Env2Trig", {"Norm", "Single", "ReTrig"}, 117, {0, 1, 2}, 0},
      {"Env3Trig", {"Norm", "Single", "ReTrig"}, 141, {0, 1, 2}, 0},
      {"LFO1type", {"Sin", "Tri", "Saw", "Sqr", "Rnd", "S/H"}, 160, {0, 1, 3, 2, 4, 5}, 0},
      {"LFO2type", {"Sin", "Tri", "Saw", "Sqr", "Rnd", "S/H"}, 167, {0, 1, 3, 2, 4, 5}, 0},
      {"mono", {"Mono", "Poly"}, 108, {1, 0}, 1},
      {"Voice", {"Norm", "Dual", "Unisn"}, 109, {0, 1, 2}, 0},
  };
  return rows;
}

const std::vector<RouteRow>& ZSynthRouteRows() {
  static const std::vector<std::string> osc = {"LFO1", "LFO2", "Env1", "Env2", "Man/3"};
  static const std::vector<std::string> filter = {"LFO1", "LFO2", "Mod", "Env1", "Env3"};
  static const std::vector<RouteRow> rows = {
      {"Osc1Mod1", osc, 195, {1, 4, 6, 5, 7}, 197, 1, 196},
      {"Osc1Mod2", osc, 198, {1, 4, 6, 5, 7}, 200, 1, 199},
      {"Osc2Mod1", osc, 204, {1, 4, 6, 5, 7}, 206, 2, 205},
      {"Osc2Mod2", osc, 207, {1, 4, 6, 5, 7}, 209, 2, 208},
      {"FilterMod1", filter, 210, {1, 4, 16, 6, 7}, 212, 9, 211},
      {"FilterMod2", filter, 213, {1, 4, 16, 6, 7}, 215, 9, 214},
      {"FilterMod3", filter, 216, {1, 4, 16, 6, 7}, 218, 9, 217},
      {"LFOMod1", {"1", "2"}, 225, {1, 4}, 227, 13, 226},
      {"PanMod2", {"1", "2", "3"}, 228, {6, 5, 7}, 230, 13, 229},
  };
  return rows;
}

}  // namespace vexlo

namespace vexlo {

const std::vector<ToggleButton>& ZSynthToggles() {
  using C = ToggleButton::Colours;
  static const std::vector<ToggleButton> toggles = {
      {"OscSync", "Sync", C::kRed, {{16, 1}}, true, {{16, 0}}},
      {"Osc1Fixed", "Fixed", C::kGreen, {{6, 20}}, true, {{6, 48}}},
      {"Osc2Fixed", "Fixed", C::kGreen, {{18, 20}}, true, {{18, 48}}},
      {"Crunch", "Crunch", C::kRed, {{55, 1}}, true, {{55, 0}}},
      {"Sterile", "Sterile", C::kYellow, {{57, 1}}, true, {{57, 0}}},
      {"Digital", "Digital", C::kRed, {{53, 5}, {54, 5}}, true, {{53, 0}, {54, 0}}},
      {"LFO1sync", "Sync", C::kGreen, {{162, 1}}, true, {{162, 0}}},
      {"LFO2Sync", "Sync", C::kGreen, {{169, 1}}, true, {{169, 0}}},
      {"Expo", "Exp", C::kGreen, {{89, 0}}, true, {{89, 1}}},
      {"GlideOn", "On", C::kGreen, {{87, 0}}, false, {{87, 1}}},
      {"Chorus1", "Chorus1", C::kGreen, {{82, 0}}, false, {{82, 1}}},
      {"Chorus2", "Chorus2", C::kGreen, {{86, 127}, {76, 0}}, false, {{86, 127}, {76, 1}}},
  };
  return toggles;
}

}  // namespace vexlo
