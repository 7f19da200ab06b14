#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/parameter_table.h"

namespace vexlo {

constexpr std::size_t kRecordSize = 256;  // a sound or a multi
constexpr int kParameterCount = 256;
constexpr int kInstrumentCount = 8;
constexpr int kBankCount = 2;
constexpr int kSoundsPerBank = 128;
constexpr int kNameOffset = 240;
constexpr int kNameLength = 16;

// A slot is a whole record only at exactly 256 bytes.
inline bool IsWholeRecord(const Bytes& slot) { return slot.size() == kRecordSize; }

using SoundBank = std::array<Bytes, kSoundsPerBank>;
using SoundBanks = std::array<SoundBank, kBankCount>;
// Bank A then bank B joined.
constexpr std::size_t kSoundBanksLength = kBankCount * kSoundsPerBank * kRecordSize;

// The value v of sound parameter p.
struct ParameterValue {
  int p = 0;
  int v = 0;
  bool operator==(const ParameterValue&) const = default;
};

// EditSounds[p][i]: parameter p of the sound of instrument i.
using EditSounds = std::array<std::array<std::int16_t, kInstrumentCount>, kParameterCount>;

// The initial sound record ("Init Sound V1.1 ").
const Bytes& InitSound();

// Whether every slot of both banks is the initial sound, as on a first start.
bool OnlyInitialSounds(const SoundBanks& banks);

// Bytes 240..255 as text (empty-padded to 16 only if the record is whole).
std::string SoundName(const Bytes& record);

void ClampSound(EditSounds& sounds, int instrument, const ParameterTable& table);
// Sound records as ClampSound would leave them: every byte within its
// parameter's range. Joined records (a bank) are limited record by record.
Bytes ClampedSounds(std::string_view records, const ParameterTable& table);
// How many bytes of the record lie outside their parameter's range.
int SoundBytesOutOfRange(std::string_view record, const ParameterTable& table);
Bytes PackEditSound(const EditSounds& sounds, int instrument);
void UnpackSound(const Bytes& record, EditSounds& sounds, int instrument);

}  // namespace vexlo
