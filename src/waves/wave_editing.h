#pragma once

#include "waves/wave_codec.h"

namespace vexlo {

// The drawing's logical units: x 0..63 left to right, y 0 at the top to a
// little over 255 at the bottom; sample value v is drawn at y = 255 - v.
constexpr double kDrawingWidth = 64.0;
constexpr double kDrawingHeight = 260.0;

struct DrawnSample {
  int index;
  int value;
};
// The sample a drag at (x, y) writes: both clamped to the drawing, rounded to
// the nearest integer (halves to even).
DrawnSample SampleAt(double x, double y);

void ResetWave(WaveSamples& wave);    // every sample 127
void InvertWave(WaveSamples& wave);   // v becomes 255 - v
void ReverseWave(WaveSamples& wave);  // sample i takes sample 63 - i

}  // namespace vexlo
