#pragma once

#include <filesystem>
#include <optional>

#include "core/bytes.h"
#include "sim/sim_instrument.h"

// The simulated instrument's memory on disk, so it keeps what it was sent
// from one run to the next. The file is a short header (magic and format
// version) followed by fixed-length sections: both sound banks, the multis,
// the user waves, the user wavetables, the 32 global values and the mode.
namespace vexlo {

// Its name in the program's data folder.
inline constexpr const char* kSimMemoryFile = "simulated-instrument.dat";
// Appended to the name of a damaged file that was put aside.
inline constexpr const char* kDamagedSuffix = ".damaged";

Bytes EncodeSimMemory(const SimInstrument::Memory& memory);
// Nothing when the bytes are not a whole memory of this format.
std::optional<SimInstrument::Memory> DecodeSimMemory(const Bytes& bytes);

struct SimMemoryRead {
  enum Result { kLoaded, kMissing, kDamaged };
  Result result = kMissing;
  // Where a damaged file now is; empty when it could not be moved aside.
  std::filesystem::path kept_as;
};

// Start: restores the instrument from `file`. A missing file leaves it as it
// is; a damaged or unreadable one too, and is renamed with kDamagedSuffix so
// that the next save does not overwrite it.
SimMemoryRead ReadSimMemory(const std::filesystem::path& file, SimInstrument& instrument);
// Writes the whole memory or nothing (the previous file stays). False on failure.
bool WriteSimMemory(const std::filesystem::path& file, const SimInstrument& instrument);

}  // namespace vexlo
