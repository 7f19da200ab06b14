/*
 * Builds, checks and converts 256-byte sound records, byte p being parameter p. The initial sound
 * is assembled once from a table of its 240 parameter bytes plus a 16-byte name. Clamping reads
 * each parameter's minimum and maximum from a ParameterTable. PackEditSound and UnpackSound move
 * one instrument's column of EditSounds to and from a record.
 */
#include "core/sound_record.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace vexlo {

namespace {

// Above the maximum becomes the maximum, then below the minimum the minimum.
int ClampedValue(int p, int value, const ParameterTable& table) {
  if (value > table.ParameterMax(p)) value = table.ParameterMax(p);
  if (value < table.ParameterMin(p)) value = table.ParameterMin(p);
  return value;
}

}  // namespace

const Bytes& InitSound() {
  static const Bytes record = [] {
    // Sized to kNameOffset, so the table covers bytes 0..239 and the 16-character name appended
    // below fills 240..255, giving exactly kRecordSize.
    static constexpr std::uint8_t kBytes[kNameOffset] = {
        1,  64, 64, 64, 0,  2,  48,  0,   0,  64,  0,  0,   64, 64, 64,  0,    // 0..15
        0,  2,  48, 0,  0,  0,  64,  0,   0,  0,   0,  0,   64, 64, 64,  0,    // 16..31
        0,  64, 0,  0,  0,  0,  64,  64,  64, 0,   0,  0,   64, 0,  0,   80,   // 32..47
        80, 0,  0,  0,  0,  0,  0,   0,   0,  0,   28, 29,  32, 37, 127, 0,    // 48..63
        0,  64, 64, 64, 0,  64, 0,   0,   0,  127, 0,  64,  0,  100, 64, 64,   // 64..79
        64, 0,  0,  0,  64, 64, 0,   0,   0,  0,   32, 0,   0,  36, 12,  1,    // 80..95
        0,  0,  0,  0,  0,  7,  8,   8,   8,  8,   0,  0,   0,  0,  32,  0,    // 96..111
        0,  10, 50, 127, 10, 0, 0,   10,  50, 127, 10, 0,   0,  32, 127, 32,   // 112..127
        0,  32, 64, 32, 0,  32, 64,  32,  0,  32,  64, 32,  0,  0,  0,   0,    // 128..143
        0,  0,  0,  0,  0,  32, 127, 32,  0,  32,  0,  32,  0,  0,  0,   100,  // 144..159
        0,  0,  0,  64, 0,  0,  100, 0,   0,  0,   64, 0,   0,  0,  0,   0,    // 160..175
        0,  0,  0,  0,  0,  0,  0,   0,   0,  0,   0,  0,   0,  0,  0,   0,    // 176..191
        2,  64, 0,  1,  64, 0,  4,   64,  0,  6,   64, 0,   5,  64, 0,   0,    // 192..207
        64, 0,  0,  64, 0,  0,  64,  0,   0,  64,  0,  0,   64, 0,  0,   64,   // 208..223
        0,  0,  64, 0,  0,  64, 0,   0,   64, 0,   0,  64,  0,  0,  64,  0,    // 224..239
    };
    Bytes bytes(std::begin(kBytes), std::end(kBytes));
    bytes += "Init Sound V1.1 ";
    return bytes;
  }();
  return record;
}

bool OnlyInitialSounds(const SoundBanks& banks) {
  for (const SoundBank& bank : banks) {
    for (const Bytes& slot : bank) {
      // Stops at the first slot that differs from the initial sound.
      if (slot != InitSound()) return false;
    }
  }
  return true;
}

std::string SoundName(const Bytes& record) {
  // A record of 240 bytes or fewer has no name byte and gives an empty name; a record cut short
  // past 240 gives only the name bytes it has, 250 bytes giving 10.
  if (record.size() <= static_cast<std::size_t>(kNameOffset)) return {};
  return record.substr(kNameOffset, kNameLength);
}

void ClampSound(EditSounds& sounds, int instrument, const ParameterTable& table) {
  for (int p = 0; p < kParameterCount; ++p) {
    std::int16_t& value = sounds[p][instrument];
    // Clamped as int before narrowing back to int16, so the stored value ends inside the
    // parameter's range.
    value = static_cast<std::int16_t>(ClampedValue(p, value, table));
  }
}

Bytes ClampedSounds(std::string_view records, const ParameterTable& table) {
  Bytes clamped(records);
  for (std::size_t i = 0; i < clamped.size(); ++i) {
    // i % kRecordSize restarts the parameter count at each record: byte 300 of a bank is clamped
    // as parameter 44.
    clamped[i] = static_cast<char>(ClampedValue(static_cast<int>(i % kRecordSize), ByteAt(clamped, i), table));
  }
  return clamped;
}

int SoundBytesOutOfRange(std::string_view record, const ParameterTable& table) {
  int outside = 0;
  // Only the first 256 bytes are checked; a shorter record is checked as far as it goes.
  const int length = static_cast<int>(std::min(record.size(), kRecordSize));
  for (int p = 0; p < length; ++p) {
    // Read as unsigned so bytes above 127 count as 128..255, not as negatives.
    const int value = static_cast<std::uint8_t>(record[p]);
    if (value != ClampedValue(p, value, table)) ++outside;
  }
  return outside;
}

Bytes PackEditSound(const EditSounds& sounds, int instrument) {
  Bytes record(kRecordSize, '\0');
  // Each int16 value is narrowed to one byte; parameters 240..255 fill the name bytes.
  for (int p = 0; p < kParameterCount; ++p) record[p] = static_cast<char>(sounds[p][instrument]);
  return record;
}

void UnpackSound(const Bytes& record, EditSounds& sounds, int instrument) {
  // A slot that is not exactly 256 bytes leaves the instrument's values untouched.
  if (!IsWholeRecord(record)) return;
  for (int p = 0; p < kParameterCount; ++p) sounds[p][instrument] = ByteAt(record, p);
}

}  // namespace vexlo
