/*
 * Turns the wave envelope macros into ordered Set calls on a WaveEnvelopeEdit. Each change
 * therefore passes through the edit's loop rules and is sent only when it differs from what the
 * sound stores. The start functions clear times and levels, then set the six loop controls in a
 * fixed order. The shape and ramp setters touch only the points they name. LfoShapes holds the
 * periodic shapes as per-segment time codes and levels, with N marking a level left untouched.
 */
#include "sound/wave_envelope_macros.h"

namespace vexlo {

using namespace wave_envelope;

namespace {

constexpr int N = -1;  // left as it is

}  // namespace

const std::vector<LfoShape>& LfoShapes() {
  // Each times string holds one character per segment, and each levels array holds kWaveSegments
  // entries. 'T' takes the rate, '0' takes zero, and '.' leaves the time.
  static const std::vector<LfoShape> shapes = {
      {"Ramp Up", ".T.T.T.T", {N, 127, N, 127, N, 127, N, 127}},
      {"Ramp Down", ".T.T.T.T", {127, N, 127, N, 127, N, 127, N}},
      {"Tri", ".TTTTTT.", {N, 127, N, 127, N, 127, N, N}},
      {"Sqr", ".T.T.T.T", {127, 127, N, N, 127, 127, N, N}},
      {"Pulse Decay", ".T.T.T.T", {127, 127, N, N, 63, 63, N, N}},
      {"Stepped Decay", ".T.T.T.T", {127, 127, 85, 85, 43, 43, 0, 0}},
      {"Ramp Up  Decay", ".T.T.T.T", {0, 127, N, N, 0, 63, N, N}},
      {"Ramp Dn Decay", ".T.T.T.T", {127, 0, N, N, 63, 0, N, N}},
      {"Tri Decay", "TTTTTTTT", {127, N, 95, N, 63, N, 31, N}},
      {"Pulse Grow", ".T.T.T.T", {63, 63, N, N, 127, 127, N, N}},
      {"Stepped Grow", ".T.T.T.T", {0, 0, 43, 43, 85, 85, 127, 127}},
      {"Ramp Up Grow", ".T.0.T.0", {0, 63, N, N, 0, 127, N, N}},
      {"Ramp Dn Grow", ".T.0.T.0", {63, 0, N, N, 127, 0, N, N}},
      {"Tri Grow", "TTTTTTTT", {31, N, 63, N, 95, N, 127, N}},
      {"Ramp Plateau", ".TT0000.", {N, 127, 127, N, N, N, N, N}},
      {"Plateau Ramp", ".0TT000.", {N, 127, 127, N, N, N, N, N}},
      {"Mixed 1", ".TTTTTTT", {127, 85, 85, 43, 43, 85, 85, 127}},
      {"Mixed 2", ".TTTTTTT", {127, 43, 43, 127, 127, 43, 43, 127}},
      {"Mixed 3", ".TTTTTTT", {127, 64, 64, 0, 0, 64, 64, 127}},
      {"Mixed 4", ".TTTTTTT", {127, 43, 43, 85, 85, 43, 43, 127}},
      {"Mixed 5", ".TTTTTT.", {0, 63, 0, 127, 0, 63, 0, 0}},
      {"Mixed 6", ".T.T.T.T", {127, 0, 63, 63, 31, 31, 31, 0}},
      {"Subtle", ".TTTTTT.", {0, 3, 0, 3, 0, 3, 0, 0}},
  };
  return shapes;
}

void ClearWaveEnvelope(WaveEnvelopeEdit& edit) {
  for (int k = 0; k < kWaveSegments; ++k) edit.Set(Time(k), 0);
  for (int k = 0; k < kWaveSegments; ++k) edit.Set(Level(k), 0);
}

void StartLfoMacro(WaveEnvelopeEdit& edit) {
  ClearWaveEnvelope(edit);
  // The loop switch goes on before its points are set. Each loop Set runs the loop rules, which
  // may move the key-off end on the way.
  edit.Set(kKeyOnLoop, 1);
  edit.Set(kKeyOnStart, 0);
  edit.Set(kKeyOnEnd, kLastLoopPoint);
  edit.Set(kKeyOffLoop, 0);
  edit.Set(kKeyOffStart, 0);
  edit.Set(kKeyOffEnd, 0);
}

void ApplyLfoShape(WaveEnvelopeEdit& edit, int shape, int rate) {
  // An index outside the list changes nothing.
  if (shape < 0 || shape >= static_cast<int>(LfoShapes().size())) return;
  const LfoShape& s = LfoShapes()[shape];
  // Every time is set before any level.
  for (int k = 0; k < kWaveSegments; ++k) {
    if (s.times[k] == 'T') edit.Set(Time(k), rate);
    if (s.times[k] == '0') edit.Set(Time(k), 0);
  }
  for (int k = 0; k < kWaveSegments; ++k) {
    if (s.levels[k] != N) edit.Set(Level(k), s.levels[k]);
  }
}

void SetLfoKeyOffLoop(WaveEnvelopeEdit& edit, bool on) {
  edit.Set(kKeyOffLoop, on ? 1 : 0);
  // Start 1 and end kLastLoopPoint are set whether the box is on or off.
  edit.Set(kKeyOffStart, 1);
  edit.Set(kKeyOffEnd, kLastLoopPoint);
}

void StartDadsrMacro(WaveEnvelopeEdit& edit) {
  ClearWaveEnvelope(edit);
  edit.Set(kKeyOnLoop, 1);
  edit.Set(kKeyOnStart, 3);
  edit.Set(kKeyOnEnd, 3);
  edit.Set(kKeyOffLoop, 0);
  edit.Set(kKeyOffStart, 0);
  edit.Set(kKeyOffEnd, 0);
  edit.Set(Level(1), 127);
}

void StartRampMacro(WaveEnvelopeEdit& edit) {
  ClearWaveEnvelope(edit);
  // Every loop control is first zeroed, then the key-on loop is switched on with start and end 3.
  // Each later rule run therefore begins from a known state.
  edit.Set(kKeyOnLoop, 0);
  edit.Set(kKeyOnStart, 0);
  edit.Set(kKeyOnEnd, 0);
  edit.Set(kKeyOffLoop, 0);
  edit.Set(kKeyOffStart, 0);
  edit.Set(kKeyOffEnd, 0);
  edit.Set(kKeyOnLoop, 1);
  edit.Set(kKeyOnStart, 3);
  edit.Set(kKeyOnEnd, 3);
}

void SetRampTime(WaveEnvelopeEdit& edit, int time) { edit.Set(Time(1), time); }

// The level goes to point 0 when ramping down, to point 1 when ramping up.
void SetRampLevel(WaveEnvelopeEdit& edit, bool down, int level) { edit.Set(Level(down ? 0 : 1), level); }

void SetRampDown(WaveEnvelopeEdit& edit, bool down, int time, int level) {
  // Down runs from the level to 0 and leaves Time(1) as it is. Up runs from 0 to the level over
  // the given time. Time(0) is 0 either way.
  if (down) {
    edit.Set(Level(0), level);
    edit.Set(Level(1), 0);
    edit.Set(Time(0), 0);
  } else {
    edit.Set(Level(0), 0);
    edit.Set(Level(1), level);
    edit.Set(Time(0), 0);
    edit.Set(Time(1), time);
  }
}

void SetRampLoop(WaveEnvelopeEdit& edit, bool on) {
  edit.Set(kKeyOnLoop, on ? 1 : 0);
  // Turning the loop off leaves its points where they were.
  if (!on) return;
  edit.Set(kKeyOnStart, 0);
  edit.Set(kKeyOnEnd, 2);
}

}  // namespace vexlo
