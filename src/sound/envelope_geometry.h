#pragma once

#include <array>

// The amplitude, filter and free envelopes as lines in their drawings' own
// units, and what a handle dragged to a point makes of them. Plain C++.
namespace vexlo {

// The drawing's units: x to the right from 0, y downward from 0 at the top.
constexpr double kEnvelopeWidth = 510;
constexpr double kEnvelopeHeight = 130;

struct EnvelopeLine {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};
using EnvelopeLines = std::array<EnvelopeLine, 4>;

// Attack, decay, sustain and release (amplitude and filter envelopes).
struct Adsr {
  int attack = 0;
  int decay = 0;
  int sustain = 0;
  int release = 0;
  bool operator==(const Adsr&) const = default;
};

// The free envelope's three stages and its release: times, and levels where
// 64 is zero.
struct FreeEnvelope {
  std::array<int, 4> time{};
  std::array<int, 4> level{};
  bool operator==(const FreeEnvelope&) const = default;
};

// Attack to the peak, decay to the sustain level, a sustain stretch 127 wide,
// release to the bottom. Values outside 0..127 are drawn at the nearest end.
EnvelopeLines AdsrLines(const Adsr& envelope);
// From the zero level, each stage on from where the previous one ends.
EnvelopeLines FreeEnvelopeLines(const FreeEnvelope& envelope);

// The break points the handles sit on: the attack peak, the end of the
// decay, the end of the release.
std::array<std::array<double, 2>, 3> AdsrHandles(const Adsr& envelope);
// The start, the ends of the three stages and the end of the release.
std::array<std::array<double, 2>, 5> FreeEnvelopeHandles(const FreeEnvelope& envelope);

// The envelope after handle `handle` was dragged to (x, y): positions past a
// stage's reach give the end of its range, a few dead zones (such as the
// exact top edge) leave a value as it was. Results stay within 0..127.
Adsr DragAdsr(const Adsr& envelope, int handle, double x, double y);
FreeEnvelope DragFreeEnvelope(const FreeEnvelope& envelope, int handle, double x, double y);

// The wave envelope's drawing: eight segments whose times add up from the
// left border, each ending at its level (128 - level down from the top).
constexpr double kWaveEnvelopeWidth = 1024;
constexpr double kWaveEnvelopeLeft = 4;
constexpr int kWaveSegments = 8;

struct WaveEnvelope {
  std::array<int, kWaveSegments> time{};
  std::array<int, kWaveSegments> level{};
  bool operator==(const WaveEnvelope&) const = default;
};

// The start point (level 0 at the left border), then the end of each segment.
std::array<std::array<double, 2>, kWaveSegments + 1> WaveEnvelopePoints(const WaveEnvelope& envelope);
// Point 1..8 dragged to (x, y) sets its segment's level and time; the start
// point changes nothing.
WaveEnvelope DragWaveEnvelope(const WaveEnvelope& envelope, int point, double x, double y);

}  // namespace vexlo
