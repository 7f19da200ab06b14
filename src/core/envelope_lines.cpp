/*
 * Turns one instrument's envelope parameters into corner points for drawing. At reads
 * sounds[p][instrument] and clamps it to 0..127. AdsrEnvelopeLine places five corners from four
 * consecutive parameters. The free and wave lines chain time and level pairs through Segments, so
 * x adds up the times and y is 127 minus each level.
 */
#include "core/envelope_lines.h"

#include <algorithm>

namespace vexlo {

namespace {

int At(const EditSounds& sounds, int instrument, int p) { return std::clamp<int>(sounds[p][instrument], 0, 127); }

// Segments of (time, level) pairs from p on, each starting where the one before ends.
std::vector<EnvelopePoint> Segments(const EditSounds& sounds, int instrument, EnvelopePoint start, int p,
                                    int count) {
  std::vector<EnvelopePoint> points = {start};
  for (int i = 0; i < count; ++i) {
    // Each time is added to the previous corner's x, so every segment widens the line by 0..127.
    const int x = points.back().x + At(sounds, instrument, p + 2 * i);
    points.push_back({x, 127 - At(sounds, instrument, p + 2 * i + 1)});
  }
  return points;
}

}  // namespace

std::vector<EnvelopePoint> AdsrEnvelopeLine(const EditSounds& sounds, int instrument, int attack) {
  const int a = At(sounds, instrument, attack);
  const int d = At(sounds, instrument, attack + 1);
  const int s = At(sounds, instrument, attack + 2);
  const int r = At(sounds, instrument, attack + 3);
  return {{0, 127}, {a, 2}, {a + d, 127 - s}, {a + d + 127, 127 - s}, {a + d + 127 + r, 127}};
}

std::vector<EnvelopePoint> FreeEnvelopeLine(const EditSounds& sounds, int instrument) {
  return Segments(sounds, instrument, {0, 64}, 149, 4);
}

std::vector<EnvelopePoint> WaveEnvelopeLine(const EditSounds& sounds, int instrument) {
  return Segments(sounds, instrument, {0, 127}, 125, 8);
}

}  // namespace vexlo
