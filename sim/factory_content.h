#pragma once

#include <array>
#include <cstdint>

#include "core/bytes.h"
#include "core/sound_record.h"
#include "core/workspace.h"

// The simulated instrument's memory at power-on. Everything is built by rule
// from fixed seeds, so every run starts with the same content.
namespace vexlo {

// 2 x 128 sounds in ten families ("Deep Bass 01", "Warm Pad 03", ...), every
// value inside its parameter range, every name unique.
SoundBanks FactorySounds();

// 128 multis built from the initial multi: splits, layers, velocity switches
// and ensembles over the factory sounds.
MultiBank FactoryMultis();

// The 64 samples (0..255) of a wave: ROM waves 0..505 and user waves
// 1000..1249 are sines, saws, pulses, triangles and harmonic mixes.
std::array<std::uint8_t, 64> FactoryWaveSamples(int wave);

// The 64 steps of a wavetable: a wave number or -1 (empty). ROM tables 0..64
// step through ROM waves, the reserved tables 65..95 are empty, user tables
// 96..127 step through user waves.
std::array<int, 64> FactoryWavetable(int table);

// The 32 global values: OMNI, device 0, no transpose, 440 Hz, ...
std::array<int, 32> FactoryGlobals();

}  // namespace vexlo
