/*
 * Maps each section window to the fixed list of sound parameter numbers it covers. It finds the
 * list by a linear scan of a table built once on first call. A window missing from the table gets
 * a shared empty list, so callers can always iterate the result.
 */
#include "sound/section_parameters.h"

#include <utility>

namespace vexlo {

const std::vector<int>& SectionParameters(WindowId section) {
  // These statics are built once and live until the program ends, so the returned references stay
  // valid. Each list is ascending but may skip numbers, as the filter's does between 67 and 70.
  static const std::vector<std::pair<WindowId, std::vector<int>>> sections = {
      {WindowId::kOsc1, {1, 2, 3, 5, 6, 7}},
      {WindowId::kOsc2, {12, 13, 14, 16, 17, 18, 19}},
      {WindowId::kWave1, {26, 27, 28, 29, 30, 31}},
      {WindowId::kWave2, {36, 37, 38, 39, 40, 41, 42}},
      {WindowId::kMixer, {47, 48, 49, 50, 51}},
      {WindowId::kAmp, {77, 79, 80}},
      {WindowId::kPan, {84, 85}},
      {WindowId::kFilter, {62, 63, 64, 65, 66, 67, 70, 73, 74, 75}},
      {WindowId::kFx, {76, 81, 82, 83, 86}},
      {WindowId::kLfo1, {159, 160, 161, 162, 163, 164}},
      {WindowId::kLfo2, {166, 167, 168, 169, 170, 171, 172}},
      {WindowId::kGlide, {87, 88, 89, 90}},
      {WindowId::kQuality, {53, 54, 55, 57}},
      {WindowId::kVoice, {108, 109, 110, 112}},
      {WindowId::kPlayParameters, {58, 59, 60, 61}},
  };
  static const std::vector<int> none;
  for (const auto& [id, parameters] : sections) {
    if (id == section) return parameters;
  }
  return none;
}

}  // namespace vexlo
