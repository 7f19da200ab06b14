#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace vexlo {

// Dump messages as the instrument sends them; every store slot holds one.
constexpr std::size_t kWaveDumpLength = 137;
constexpr std::size_t kWavetableDumpLength = 265;

constexpr int kRomWaveCount = 506;        // waves 0..505
constexpr int kFirstUserWave = 1000;
constexpr int kUserWaveCount = 250;       // waves 1000..1249
constexpr int kWavetableCount = 128;
constexpr int kFirstUserWavetable = 96;
constexpr int kUserWavetableCount = 32;   // wavetables 96..127

// The wave cache holds the ROM waves and then the user waves, 756 slots.
constexpr std::size_t kWaveCacheLength = (kRomWaveCount + kUserWaveCount) * kWaveDumpLength;  // 103572
constexpr std::size_t kWaveCacheUserOffset = kRomWaveCount * kWaveDumpLength;                  // 69322
constexpr std::size_t kWavetableCacheLength = kWavetableCount * kWavetableDumpLength;          // 33920
constexpr std::size_t kUserWavesLength = kUserWaveCount * kWaveDumpLength;                     // 34250
constexpr std::size_t kUserWavetablesLength = kUserWavetableCount * kWavetableDumpLength;      // 8480
constexpr std::size_t kSingleWavetableLength = kWavetableDumpLength;

inline constexpr const char* kWaveCacheFile = "mwwaves.dat";
inline constexpr const char* kWavetableCacheFile = "mwwavtab.dat";

// The names shown in every wavetable list; index = wavetable number.
const std::array<std::string, kWavetableCount>& WavetableNames();

// The caption of a wavetable panel: "Wavetable: " and the table's name, or its
// number when no table has it.
std::string WavetablePanelText(int table);

}  // namespace vexlo
