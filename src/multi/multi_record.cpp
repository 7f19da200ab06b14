/*
 * Holds the multi record's value ranges and builds the initial multi record. MultiByteRange maps
 * any record byte onto the range its position allows, and MultiBytesOutOfRange counts the bytes
 * that fall outside it. InitMultiRecord is built once and shared by reference. MultiName reads the
 * name bytes, tolerating short slots.
 */
#include "multi/multi_record.h"

#include <algorithm>
#include <cstdint>

#include "core/sound_record.h"

namespace vexlo {

namespace {

struct ValueRange {
  int min;
  int max;
};

ValueRange MultiByteRange(int b) {
  // Checked first: bytes 1..5, the controllers and the tempo, allow 0..121, while byte 0, the
  // volume, falls through to 0..127 below.
  if (b >= kMultiControllerW && b <= kMultiArpTempo) return {0, kMultiUseGlobalController};
  if (b >= kMultiNameOffset && b < kMultiNameOffset + kMultiNameLength) return {32, 127};
  if (b < kMultiInstrumentOffset) return {0, 127};
  // The position within an instrument block, e.g. byte 90 = 32 + 28*2 + 2 is instrument 2's
  // channel, 0..17.
  switch ((b - kMultiInstrumentOffset) % kMultiInstrumentSize) {
    case kInstBank:
    case kInstOutput:
    case kInstStatus: return {0, 1};
    case kInstChannel: return {0, 17};
    case kInstPanModulation: return {0, 2};
    default: return {0, 127};
  }
}

}  // namespace

const Bytes& InitMultiRecord() {
  static const Bytes record = [] {
    Bytes r(kRecordSize, '\0');
    // Bytes 0..5: volume 100, controllers W..Z 2, 4, 11 and 12, and tempo 37, which MultiTempoText
    // shows as 120 bpm.
    const int common[] = {100, 2, 4, 11, 12, 37};
    for (int k = 0; k < 6; ++k) r[k] = static_cast<char>(common[k]);
    r.replace(kMultiNameOffset, kMultiNameLength, "Init Multi V1.0 ");
    for (int i = 0; i < kInstrumentCount; ++i) {
      auto set = [&](int n, int v) { r[MultiInstrumentByte(i, n)] = static_cast<char>(v); };
      set(kInstChannel, 2 + i);
      set(kInstVolume, 100);
      set(kInstTranspose, 64);
      set(kInstDetune, 64);
      set(kInstStatus, i == 0 ? 1 : 0);
      set(kInstPanning, 64);
      set(kInstVelocityHigh, 127);
      set(kInstKeyHigh, 127);
      set(18, 1);
    }
    r[kRecordSize - 1] = 7;
    return r;
  }();
  return record;
}

std::string MultiName(const Bytes& record) {
  // A slot of 16 bytes or fewer has no name; a longer but short slot gives what it holds of bytes
  // 16..31.
  if (record.size() <= static_cast<std::size_t>(kMultiNameOffset)) return {};
  return record.substr(kMultiNameOffset, kMultiNameLength);
}

int MultiBytesOutOfRange(std::string_view record) {
  int outside = 0;
  // A short record counts only the bytes it has; bytes past kRecordSize are not checked.
  const int length = static_cast<int>(std::min(record.size(), kRecordSize));
  for (int b = 0; b < length; ++b) {
    // Read unsigned, so the bytes 0x80 and up count as 128..255 and fall outside every range.
    const int value = static_cast<std::uint8_t>(record[b]);
    const ValueRange range = MultiByteRange(b);
    if (value < range.min || value > range.max) ++outside;
  }
  return outside;
}

}  // namespace vexlo
