/*
 * Weights each parameter byte by one over its range in the ParameterTable, so a difference across
 * the full range adds 1 to the distance. A weight of 0 drops the parameter from both the sum and
 * Differing.
 */
#include "library/db/sound_distance.h"

#include <cstdlib>

namespace vexlo {

SoundDistance::SoundDistance(const ParameterTable& table) {
  for (int p = 0; p < kNameOffset; ++p) {
    const int range = table.ParameterMax(p) - table.ParameterMin(p);
    const bool reserved = table.ParameterName(p).starts_with(' ');
    // Example: a range of 0 to 99 gives weight 1/99, so values 10 and 43 add 1/3.
    weights_[p] = reserved || range <= 0 ? 0.0f : 1.0f / static_cast<float>(range);
  }
}

double SoundDistance::operator()(std::string_view a, std::string_view b) const {
  float sum = 0;
  for (int p = 0; p < kNameOffset; ++p) {
    sum += weights_[p] * static_cast<float>(std::abs(static_cast<unsigned char>(a[p]) - static_cast<unsigned char>(b[p])));
  }
  return sum;
}

std::vector<int> SoundDistance::Differing(std::string_view a, std::string_view b) const {
  std::vector<int> differing;
  for (int p = 0; p < kNameOffset; ++p) {
    if (weights_[p] > 0 && a[p] != b[p]) differing.push_back(p);
  }
  return differing;
}

}  // namespace vexlo
