#pragma once

#include <array>
#include <string>

#include "core/bytes.h"

namespace vexlo {

constexpr int kSamplesPerWave = 64;
constexpr int kStepsPerTable = 64;
constexpr int kFlatSample = 127;      // every sample of a reset wave
constexpr int kEmptyStep = -1;
constexpr int kHighestStepWave = 1250;  // a step reading above this is empty

using WaveSamples = std::array<int, kSamplesPerWave>;  // 0..255 each
using TableSteps = std::array<int, kStepsPerTable>;    // a wave number or kEmptyStep

// A slot the program never filled holds blanks; it begins with three.
bool IsBlankSlot(const Bytes& slot);
// Whether a slot holds samples or steps: a dump of `length` bytes closed by F7,
// received or written by the program (whose header may still be blank).
bool HoldsDump(const Bytes& slot, std::size_t length);

// The samples of a WaveDump: high nibble byte * 16 + low nibble byte, each
// byte taken as its low four bits so a sample stays 0..255 whatever the bytes
// hold. A message that holds no dump reads as a flat wave.
WaveSamples ReadWaveSamples(const Bytes& message);
// Writes the samples (each clamped to 0..255) into a WaveDump in place with a
// fresh checksum and F7; a message shorter than a dump becomes blanks first.
// The header bytes stay as they are.
void WriteWaveDump(const WaveSamples& samples, Bytes& message);

// The steps of a WavetableDump of exactly its length; nothing for any other.
bool ReadTableSteps(const Bytes& message, TableSteps& steps);
// Writes the steps into a WavetableDump in place with a fresh checksum and F7;
// a message of any other length becomes blanks first. Header bytes stay.
void WriteTableDump(const TableSteps& steps, Bytes& message);

// A slot ready to go out: a slot that never held a dump gets the dump header
// for its number (device `device`) in place of its blank header bytes.
Bytes WaveDumpToSend(const Bytes& slot, int wave, int device);
Bytes TableDumpToSend(const Bytes& slot, int table, int device);

// Whether a wave number has a slot: ROM waves 0..505, user waves 1000..1249.
bool IsStoredWave(int wave);
// "R-0005", "X-0600", "U-1000": the label of every wave list.
std::string WaveLabel(int wave);
// "ROM 6" or "USER 1": the wave as the status line announces it.
std::string WaveAnnouncement(int wave);
// "ROM 1" or "USER 1" for a wavetable received.
std::string WavetableAnnouncement(int table);

}  // namespace vexlo
