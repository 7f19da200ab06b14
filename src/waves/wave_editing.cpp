/*
 * Turns a drag position in the drawing into a sample index and value, and applies the reset,
 * invert and reverse operations to a whole wave in place.
 */
#include "waves/wave_editing.h"

#include <algorithm>
#include <cmath>

namespace vexlo {

DrawnSample SampleAt(double x, double y) {
  const double cx = std::clamp(x, 0.0, static_cast<double>(kSamplesPerWave - 1));
  const double cy = std::clamp(y, 0.0, 255.0);
  // The value is flipped after rounding, so y = 0.4 rounds to 0 and gives value 255.
  return {static_cast<int>(std::nearbyint(cx)), 255 - static_cast<int>(std::nearbyint(cy))};
}

void ResetWave(WaveSamples& wave) { wave.fill(kFlatSample); }

void InvertWave(WaveSamples& wave) {
  // Clamping first keeps an out-of-range sample inside 0..255 after the flip.
  for (int& v : wave) v = 255 - std::clamp(v, 0, 255);
}

void ReverseWave(WaveSamples& wave) { std::reverse(wave.begin(), wave.end()); }

}  // namespace vexlo
