/*
 * Turns the simulated instrument's saved memory into one fixed-length byte string and back, and
 * moves that string to and from a file. EncodeSimMemory appends the header and then each section
 * in a fixed order, and DecodeSimMemory reads the sections back in that same order through Reader,
 * so the two must change together. Decoding accepts a string only if its length, magic and version
 * match, every byte after the header is below 0x80 and the mode is a known one. ReadSimMemory
 * restores the instrument only from a memory that decoded in full and otherwise puts the file
 * aside, while WriteSimMemory writes SavedMemory in one atomic write.
 */
#include "sim/sim_memory.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "core/file_io.h"

namespace vexlo {
namespace {

constexpr std::string_view kMagic = "VEXLO-SIM-MEMORY";
constexpr char kVersion = 1;
constexpr std::size_t kHeaderLength = kMagic.size() + 1;
constexpr std::size_t kUserWavetableCount = kWavetableCount - kFirstUserWavetable;
constexpr std::size_t kWaveLength = 128;
constexpr std::size_t kWavetableLength = 256;
constexpr std::size_t kGlobalCount = 32;
// The header, then sound banks, multis, user waves, user wavetables and 32 globals, then one byte
// for the mode; because DecodeSimMemory requires exactly this length, it is also the only size
// check the sections get.
constexpr std::size_t kMemoryLength = kHeaderLength + kBankCount * kSoundsPerBank * kRecordSize +
                                      kMultiCount * kRecordSize + kUserWaveCount * kWaveLength +
                                      kUserWavetableCount * kWavetableLength + kGlobalCount + 1;

// Takes fixed-length pieces from the front of the file's bytes.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Does no bounds check of its own: it relies on DecodeSimMemory having checked the total length,
  // so every piece asked for is there in full.
  Bytes Take(std::size_t length) {
    const Bytes piece(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return piece;
  }
  // Taken as unsigned char, so a byte reads as 0..255; after the top-bit check in DecodeSimMemory
  // it is 0..127.
  int TakeByte() { return static_cast<unsigned char>(Take(1)[0]); }

 private:
  std::string_view bytes_;
};

}  // namespace

Bytes EncodeSimMemory(const SimInstrument::Memory& memory) {
  Bytes bytes;
  bytes.reserve(kMemoryLength);
  bytes += kMagic;
  bytes += kVersion;
  for (const SoundBank& bank : memory.banks) {
    for (const Bytes& sound : bank) bytes += sound;
  }
  for (const Bytes& multi : memory.multis) bytes += multi;
  for (const Bytes& wave : memory.user_waves) bytes += wave;
  for (const Bytes& table : memory.user_wavetables) bytes += table;
  // Each global, and the mode below, takes one byte; decoding accepts only values 0..127 in them.
  for (int value : memory.globals) bytes += static_cast<char>(value);
  bytes += static_cast<char>(memory.mode);
  return bytes;
}

std::optional<SimInstrument::Memory> DecodeSimMemory(const Bytes& bytes) {
  // A file that is too short or too long, or whose magic or version differs, is rejected before
  // any section is read.
  if (bytes.size() != kMemoryLength || std::string_view(bytes).substr(0, kMagic.size()) != kMagic ||
      bytes[kMagic.size()] != kVersion) {
    return std::nullopt;
  }
  // Everything the instrument holds arrived as SysEx data bytes.
  if (std::any_of(bytes.begin() + kHeaderLength, bytes.end(), [](char c) { return (c & 0x80) != 0; })) {
    return std::nullopt;
  }
  // The header is skipped here, so the first Take starts at sound A001.
  Reader reader(std::string_view(bytes).substr(kHeaderLength));
  SimInstrument::Memory memory;
  for (SoundBank& bank : memory.banks) {
    for (Bytes& sound : bank) sound = reader.Take(kRecordSize);
  }
  for (Bytes& multi : memory.multis) multi = reader.Take(kRecordSize);
  for (Bytes& wave : memory.user_waves) wave = reader.Take(kWaveLength);
  for (Bytes& table : memory.user_wavetables) table = reader.Take(kWavetableLength);
  for (int& value : memory.globals) value = reader.TakeByte();
  memory.mode = reader.TakeByte();
  // Any mode other than Sound (0) or Multi (1) makes the whole memory damaged.
  if (memory.mode != SimInstrument::kSoundMode && memory.mode != SimInstrument::kMultiMode) return std::nullopt;
  return memory;
}

SimMemoryRead ReadSimMemory(const std::filesystem::path& file, SimInstrument& instrument) {
  std::error_code error;
  // A missing file, or one whose existence cannot be checked, returns the default result
  // (kMissing) and leaves the instrument untouched.
  if (!std::filesystem::exists(file, error)) return {};
  // A file that cannot be read and one that does not decode both fall through to the rename below.
  if (const std::optional<Bytes> contents = ReadWholeFile(file)) {
    if (const std::optional<SimInstrument::Memory> memory = DecodeSimMemory(*contents)) {
      instrument.Restore(*memory);
      return {SimMemoryRead::kLoaded, {}};
    }
  }
  std::filesystem::path kept_as = file;
  kept_as += kDamagedSuffix;
  // The error_code overload does not throw; on failure kept_as is cleared, which tells the caller
  // the file could not be put aside.
  std::filesystem::rename(file, kept_as, error);
  if (error) kept_as.clear();
  return {SimMemoryRead::kDamaged, kept_as};
}

bool WriteSimMemory(const std::filesystem::path& file, const SimInstrument& instrument) {
  // The encoding always has kMemoryLength bytes, since each section of Memory is a fixed-size
  // array.
  return WriteFileAtomically(file, EncodeSimMemory(instrument.SavedMemory()));
}

}  // namespace vexlo
