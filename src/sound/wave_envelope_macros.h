#pragma once

#include <array>
#include <vector>

#include "sound/wave_envelope_edit.h"

// What the wave envelope's LFO, DADSR and Ramp macros make of the envelope,
// as steps on its controls (WaveEnvelopeEdit), so each changed value is sent
// in the order the steps take. A macro's start runs at the first move of one
// of its controls, never when its window opens. Plain C++.
namespace vexlo {

// A periodic shape of the LFO macro: per segment, `times` holds 'T' for the
// rate, '0' for none and '.' where the time is left as it is; a level of -1
// is left as it is.
struct LfoShape {
  const char* name;
  const char* times;
  std::array<int, kWaveSegments> levels;
};

// The 23 shapes, in the order of the macro's list.
const std::vector<LfoShape>& LfoShapes();

// Every time, then every level, to 0.
void ClearWaveEnvelope(WaveEnvelopeEdit& edit);
// The LFO macro's start: cleared, the key-on loop over the whole envelope, no key-off loop.
void StartLfoMacro(WaveEnvelopeEdit& edit);
// The shape's times (ascending), then its levels; nothing is cleared.
void ApplyLfoShape(WaveEnvelopeEdit& edit, int shape, int rate);
// The LFO macro's key-off loop box: the envelope's key-off loop, over points 2..8.
void SetLfoKeyOffLoop(WaveEnvelopeEdit& edit, bool on);

// The DADSR macro's start: cleared, the key-on loop on point 4, no key-off
// loop, and the attack rising to the top.
void StartDadsrMacro(WaveEnvelopeEdit& edit);

// The Ramp macro: its start (cleared, loops off, then the key-on loop on
// point 4), and what each of its controls does.
void StartRampMacro(WaveEnvelopeEdit& edit);
void SetRampTime(WaveEnvelopeEdit& edit, int time);
void SetRampLevel(WaveEnvelopeEdit& edit, bool down, int level);
void SetRampDown(WaveEnvelopeEdit& edit, bool down, int time, int level);
void SetRampLoop(WaveEnvelopeEdit& edit, bool on);

}  // namespace vexlo
