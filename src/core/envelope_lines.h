#pragma once

#include <vector>

#include "core/sound_record.h"

// The lines that draw a sound's envelopes, in parameter units: x grows to the
// right from 0, y downward from 0 at the top, so a level of 127 is at y = 0.
// Values outside 0..127 are drawn as the nearest end.
namespace vexlo {

struct EnvelopePoint {
  int x = 0;
  int y = 0;
  bool operator==(const EnvelopePoint&) const = default;
};

// Attack, decay, sustain, release from parameter `attack` on (119 amplifier,
// 113 filter): five corners, with a sustain stretch 127 wide.
std::vector<EnvelopePoint> AdsrEnvelopeLine(const EditSounds& sounds, int instrument, int attack);
// The free envelope, times and levels 149..156: five corners from level 0 (y 64).
std::vector<EnvelopePoint> FreeEnvelopeLine(const EditSounds& sounds, int instrument);
// The wave envelope, times and levels 125..140: nine corners from (0, 127).
std::vector<EnvelopePoint> WaveEnvelopeLine(const EditSounds& sounds, int instrument);

}  // namespace vexlo
