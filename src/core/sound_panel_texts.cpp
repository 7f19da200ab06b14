/*
 * Turns a stored sound parameter value into the text the sound panel and sheet show, and drives
 * the three value buttons. SoundPanelValueText picks a rule by parameter number (an offset, a few
 * named values, or an entry of a fixed name list) and falls back to the parameter table's own
 * value texts. Item makes any name list show a plain number outside its range.
 */
#include "core/sound_panel_texts.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/parameter_numbers.h"

namespace vexlo {

namespace {

constexpr std::array<std::string_view, 6> kShape = {"Sine", "Triangle", "Square", "Sawtooth", "Random", "S/H"};
constexpr std::array<std::string_view, 4> kSync = {"Off", "On", "On", "MIDI"};
constexpr std::array<std::string_view, 4> kGlideType = {"Portamen", "Glissando", "F.Portam", "F.Glissan"};
constexpr std::array<std::string_view, 2> kGlideMode = {"Expon", "Linear"};
constexpr std::array<std::string_view, 13> kFilter1 = {
    "24dB Lowpass",  "12dB Lowpass", "24dB Bandpass", "12dB Bandpass", "12dB Highpass",
    "SineWave>12dB LP", "12dB LP>Wave", "12dB LP//BP", "12dB LP FM",   "12dB LP S&H",
    "24dB Notch",    "12dB Notch",   "BandStop"};
constexpr std::array<std::string_view, 2> kFilter2 = {"6dB LP", "6dB HP"};

// "00 Off" .. "07 Amp Mod", "08 ", then the bare numbers "09" .. "35".
const std::vector<std::string>& EffectTypes() {
  // Built on the first call only; the function-local static serves every later call.
  static const std::vector<std::string> types = [] {
    std::vector<std::string> list = {"00 Off",       "01 Chorus",    "02 Flanger 1", "03 Flanger 2", "04 AutoWah LP",
                                     "05 AutoWah BP", "06 Overdrive", "07 Amp Mod",   "08 "};
    // Only 9 gets a leading zero, so the list runs "09", "10" .. "35", 36 entries in all.
    for (int i = 9; i <= 35; ++i) list.push_back((i < 10 ? "0" : "") + std::to_string(i));
    return list;
  }();
  return types;
}

template <typename List>
std::string Item(const List& list, int v) {
  // Both ends are guarded: a negative value, or 13 for the 13-entry filter list, shows as its
  // number instead of reading outside the array.
  if (v < 0 || v >= static_cast<int>(list.size())) return std::to_string(v);
  return std::string(list[static_cast<std::size_t>(v)]);
}

}  // namespace

std::string SoundPanelValueText(const ParameterTable& tables, int p, int v) {
  switch (p) {
    case 1:
    case 12:
      // Integer division truncates toward zero: v = 88 gives 2, v = 40 gives -2, and v = 50 gives
      // -1, not -2.
      return std::to_string((v - 64) / 12);
    case 2:
    case 3:
    case 13:
    case 14:
    case 28:
    case 29:
    case 38:
    case 39:
      return std::to_string(v - 64);
    case 5:
    case 17:
      if (v == 121) return "Harm";
      if (v == 122) return "Glob";
      return std::to_string(v);
    case 7:
    case 47:
    case 48:
    case 49:
    case 50:
      return std::to_string(v);
    case 26:
    case 36:
      if (v == 61) return "TRI";
      if (v == 62) return "SQR";
      if (v == 63) return "SAW";
      return std::to_string(v);
    case 37:
      // Borrows the value texts of param::kWave1StartPhase.
      return tables.ValueText(param::kWave1StartPhase, v);
    case 53:
    case 54:
      return v == 0 ? "OFF" : std::to_string(v);
    case 64:
      return Item(kFilter1, v);
    case 74:
      return Item(kFilter2, v);
    case 76:
      return Item(EffectTypes(), v);
    case 84:
      // v = 60 gives "L4", v = 70 gives "R6"; only 64 shows as the centre.
      if (v < 64) return "L" + std::to_string(64 - v);
      if (v > 64) return "R" + std::to_string(v - 64);
      return "CNT";
    case 88:
      return Item(kGlideType, v);
    case 89:
      return Item(kGlideMode, v);
    case 160:
    case 167:
      return Item(kShape, v);
    case 161:
    case 168:
      if (v == 0) return "OFF";
      if (v == 1) return "RT";
      // After OFF and RT the count starts again at 1: v = 5 shows "4".
      return std::to_string(v - 1);
    case 162:
    case 169:
      return Item(kSync, v);
    default:
      return tables.ValueText(p, v);
  }
}

std::string SoundPanelButtonText(int p, int v) {
  switch (p) {
    case 55:
      return v == 0 ? "Sat" : "Over";
    case 108:
      return v == 0 ? "Poly" : "Mono";
    case 109:
      if (v == 0) return "Norm";
      if (v == 1) return "Dual";
      if (v == 2) return "Unis";
      return std::to_string(v);
    default:
      return std::to_string(v);
  }
}

int SoundPanelButtonNext(int p, int v) {
  // Any value outside 0..1, whether 2 or a stray 7, wraps to 0; for the other buttons every
  // nonzero value goes to 0.
  if (p == param::kAssignment) return v >= 0 && v < 2 ? v + 1 : 0;
  return v == 0 ? 1 : 0;
}

}  // namespace vexlo
