#include "core/sound_panel_texts.h"

namespace vexlo {

std::string SoundPanelValueText(const ParameterTable& tables, int p, int v) {
  switch (p) {
    case 1:
    case 12:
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
      return tables.ValueText(27, v);
    case 53:
    case 54:
      return v == 0 ? "OFF" : std::to_string(v);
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
  if (p == 109) return v >= 0 && v < 2 ? v + 1 : 0;
  return v == 0 ? 1 : 0;
}

}  // namespace vexlo
