#include "sound/envelope_geometry.h"

#include <algorithm>
#include <cmath>

namespace vexlo {

namespace {

constexpr int kTop = 127;
constexpr double kSustainWidth = 127;

int Clamped(int v) { return std::clamp(v, 0, kTop); }

// Nearest whole number, a half to the even neighbour, within 0..127: a pointer
// just short of the top edge asks for 128, which no parameter holds.
int Rounded(double v) { return std::clamp(static_cast<int>(std::nearbyint(v)), 0, kTop); }

Adsr ClampedAdsr(const Adsr& e) {
  return {Clamped(e.attack), Clamped(e.decay), Clamped(e.sustain), Clamped(e.release)};
}

// A time measured from `start`: the pointer's distance up to `near_end`,
// beyond `far_end` or before the start the ends of the range; right next to
// the start and between the two ends it stays.
int TimeFrom(int time, double start, double x, double near_end, double far_end) {
  if (x < start) return 0;
  if (x > start + 1 && x < start + near_end) return Rounded(x - start);
  if (x > start + far_end) return kTop;
  return time;
}

// A level from the pointer's height, `bottom` being level 0. Exactly at the
// top edge it stays.
int LevelAt(int level, double y, double bottom) {
  if (y < 0) return kTop;
  if (y >= bottom) return 0;
  if (y > 0) return Rounded(bottom - y);
  return level;
}

}  // namespace

EnvelopeLines AdsrLines(const Adsr& envelope) {
  const Adsr e = ClampedAdsr(envelope);
  const double peak = e.attack;
  const double decay_end = peak + e.decay;
  const double sustain_end = decay_end + kSustainWidth;
  const double level = kTop - e.sustain;
  return {{{0, kTop, peak, 2},
           {peak, 2, decay_end, level},
           {decay_end, level, sustain_end, level},
           {sustain_end, level, sustain_end + e.release, kTop}}};
}

EnvelopeLines FreeEnvelopeLines(const FreeEnvelope& envelope) {
  EnvelopeLines lines;
  double x = 0;
  double y = 64;
  for (int i = 0; i < 4; ++i) {
    const double x2 = x + Clamped(envelope.time[i]);
    const double y2 = kTop - Clamped(envelope.level[i]);
    lines[i] = {x, y, x2, y2};
    x = x2;
    y = y2;
  }
  return lines;
}

std::array<std::array<double, 2>, 3> AdsrHandles(const Adsr& envelope) {
  const EnvelopeLines lines = AdsrLines(envelope);
  return {{{lines[0].x2, lines[0].y2}, {lines[1].x2, lines[1].y2}, {lines[3].x2, lines[3].y2}}};
}

std::array<std::array<double, 2>, 5> FreeEnvelopeHandles(const FreeEnvelope& envelope) {
  const EnvelopeLines lines = FreeEnvelopeLines(envelope);
  return {{{lines[0].x1, lines[0].y1},
           {lines[1].x1, lines[1].y1},
           {lines[2].x1, lines[2].y1},
           {lines[3].x1, lines[3].y1},
           {lines[3].x2, lines[3].y2}}};
}

Adsr DragAdsr(const Adsr& envelope, int handle, double x, double y) {
  Adsr e = ClampedAdsr(envelope);
  const EnvelopeLines lines = AdsrLines(e);
  switch (handle) {
    case 0:
      if (x < 0) {
        e.attack = 0;
      } else if (x >= 128) {
        e.attack = kTop;
      } else if (x > 0) {
        e.attack = Rounded(x);
      }
      break;
    case 1:
      e.sustain = LevelAt(e.sustain, y, 128);
      e.decay = TimeFrom(e.decay, lines[0].x2, x, 126, 127);
      break;
    case 2:
      e.release = TimeFrom(e.release, lines[2].x2, x, 127, 127);
      break;
    default:
      break;
  }
  return e;
}

FreeEnvelope DragFreeEnvelope(const FreeEnvelope& envelope, int handle, double x, double y) {
  FreeEnvelope e;
  for (int i = 0; i < 4; ++i) {
    e.time[i] = Clamped(envelope.time[i]);
    e.level[i] = Clamped(envelope.level[i]);
  }
  // The start point belongs to no stage.
  if (handle < 1 || handle > 4) return e;
  const int stage = handle - 1;
  e.level[stage] = LevelAt(e.level[stage], y, kTop);
  e.time[stage] = TimeFrom(e.time[stage], FreeEnvelopeLines(e)[stage].x1, x, 126, 126);
  return e;
}

std::array<std::array<double, 2>, kWaveSegments + 1> WaveEnvelopePoints(const WaveEnvelope& envelope) {
  std::array<std::array<double, 2>, kWaveSegments + 1> points;
  points[0] = {kWaveEnvelopeLeft, kTop + 1};
  for (int k = 0; k < kWaveSegments; ++k) {
    points[k + 1] = {points[k][0] + Clamped(envelope.time[k]), double(kTop + 1 - Clamped(envelope.level[k]))};
  }
  return points;
}

WaveEnvelope DragWaveEnvelope(const WaveEnvelope& envelope, int point, double x, double y) {
  WaveEnvelope e;
  for (int k = 0; k < kWaveSegments; ++k) {
    e.time[k] = Clamped(envelope.time[k]);
    e.level[k] = Clamped(envelope.level[k]);
  }
  if (point < 1 || point > kWaveSegments) return e;
  const int k = point - 1;
  const auto points = WaveEnvelopePoints(e);
  e.level[k] = LevelAt(e.level[k], y, kTop + 1);
  // Within the segment's reach the distance from the point before; past the
  // point's own place by more than the range the longest time; before it none.
  const double start = points[k][0];
  const double own = points[k + 1][0];
  if (x > start + 1 && x < start + 126) {
    e.time[k] = Rounded(x - start);
  } else if (x < own) {
    e.time[k] = 0;
  } else if (x > own + kTop) {
    e.time[k] = kTop;
  }
  return e;
}

}  // namespace vexlo
