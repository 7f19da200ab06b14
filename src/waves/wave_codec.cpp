/*
 * Converts between the instrument's wave and wavetable dump messages and editable arrays, and
 * names wave numbers for lists and status lines. After a seven-byte header, a wave dump holds two
 * nibble bytes per sample and a wavetable dump four per step, followed by a checksum byte and F7.
 * The readers keep only the low four bits of each data byte. The writers overwrite the data in
 * place and call Close for a new checksum, and leave the header bytes alone. The send helpers give
 * a slot that never held a dump the header of a freshly built message.
 */
#include "waves/wave_codec.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/sysex_checksum.h"
#include "midi/messages.h"
#include "waves/wave_files.h"

namespace vexlo {
namespace {

// Data starts at byte 7: a wave dump is 7 + 128 data + checksum + F7 = 137 bytes, and a wavetable
// dump is 7 + 256 + 2 = 265.
constexpr std::size_t kHeader = 7;

char Nibble(int v) { return static_cast<char>(v & 0x0F); }

// The checksum over the data and the closing F7.
void Close(Bytes& message, std::size_t data_length) {
  // The message must already be at least kHeader + data_length + 2 bytes long; for a wave the
  // checksum lands at index 135 and F7 at 136.
  message[kHeader + data_length] =
      static_cast<char>(SysexChecksum(std::string_view(message).substr(kHeader, data_length)));
  message[kHeader + data_length + 1] = '\xF7';
}

Bytes WithHeader(const Bytes& slot, Bytes header) {
  // A slot that starts with F0 already carries a header and goes out unchanged; any other slot
  // keeps its bytes after the header and takes the first seven bytes of `header`.
  if (ByteAt(slot, 0) == 0xF0) return slot;
  return header.substr(0, kHeader) + slot.substr(kHeader);
}

}  // namespace

// A slot shorter than three bytes also counts as blank.
bool IsBlankSlot(const Bytes& slot) { return slot.size() < 3 || slot.compare(0, 3, "   ") == 0; }

bool HoldsDump(const Bytes& slot, std::size_t length) {
  // Only the exact length and the final F7 are checked; the header and the checksum are not.
  return slot.size() == length && ByteAt(slot, length - 1) == 0xF7;
}

WaveSamples ReadWaveSamples(const Bytes& message) {
  WaveSamples samples;
  samples.fill(kFlatSample);
  if (!HoldsDump(message, kWaveDumpLength)) return samples;
  for (int i = 0; i < kSamplesPerWave; ++i) {
    // For example, data bytes 0x0A and 0x03 give 10 * 16 + 3 = 163.
    samples[i] = (ByteAt(message, kHeader + 2 * i) & 0x0F) * 16 + (ByteAt(message, kHeader + 2 * i + 1) & 0x0F);
  }
  return samples;
}

void WriteWaveDump(const WaveSamples& samples, Bytes& message) {
  // A longer message keeps its length and its bytes past the dump; a new blank message keeps blank
  // header bytes.
  if (message.size() < kWaveDumpLength) message.assign(kWaveDumpLength, ' ');
  for (int i = 0; i < kSamplesPerWave; ++i) {
    // For example, 300 becomes 255 and is written as 0x0F, 0x0F.
    const int v = std::clamp(samples[i], 0, 255);
    message[kHeader + 2 * i] = Nibble(v >> 4);
    message[kHeader + 2 * i + 1] = Nibble(v);
  }
  Close(message, 2 * kSamplesPerWave);
}

bool ReadTableSteps(const Bytes& message, TableSteps& steps) {
  // Unlike ReadWaveSamples, a wrong length leaves `steps` untouched.
  if (message.size() != kWavetableDumpLength) return false;
  for (int i = 0; i < kStepsPerTable; ++i) {
    int raw = 0;
    for (int k = 0; k < 4; ++k) raw = raw * 16 + (ByteAt(message, kHeader + 4 * i + k) & 0x0F);
    // The four nibbles are read as a signed 16-bit value, so 0xFFFF reads as -1 (empty), and
    // 0x04E3 = 1251 is above 1250 and also reads as empty.
    const int value = static_cast<std::int16_t>(raw);
    steps[i] = value < 0 || value > kHighestStepWave ? kEmptyStep : value;
  }
  return true;
}

void WriteTableDump(const TableSteps& steps, Bytes& message) {
  if (message.size() != kWavetableDumpLength) message.assign(kWavetableDumpLength, ' ');
  for (int i = 0; i < kStepsPerTable; ++i) {
    const int w = steps[i];
    char* entry = message.data() + kHeader + 4 * i;
    if (w < 0) {
      // Four 0x0F nibbles read back as 0xFFFF, which is -1, the empty step.
      std::fill(entry, entry + 4, '\x0F');
    } else {
      // The top nibble is always 0, so twelve bits carry the wave number, which leaves room for
      // every number up to 1249.
      entry[0] = 0;
      entry[1] = Nibble(w >> 8);
      entry[2] = Nibble(w >> 4);
      entry[3] = Nibble(w);
    }
  }
  Close(message, 4 * kStepsPerTable);
}

Bytes WaveDumpToSend(const Bytes& slot, int wave, int device) {
  // The zero data only makes up a full message; WithHeader uses just its first seven bytes.
  return WithHeader(slot, msg::WaveDump(device, wave, Bytes(2 * kSamplesPerWave, '\0')));
}

Bytes TableDumpToSend(const Bytes& slot, int table, int device) {
  return WithHeader(slot, msg::WavetableDump(device, table, Bytes(4 * kStepsPerTable, '\0')));
}

bool IsStoredWave(int wave) {
  // Numbers 506..999, numbers from 1250 up, and negative numbers have no slot.
  return (wave >= 0 && wave < kRomWaveCount) || (wave >= kFirstUserWave && wave < kFirstUserWave + kUserWaveCount);
}

std::string WaveLabel(int wave) {
  char text[16];
  if (wave >= kFirstUserWave) {
    std::snprintf(text, sizeof text, "U-%d", wave);
  } else {
    // %04d pads to four digits, so wave 5 gives "R-0005"; numbers 506..999 get 'X'.
    std::snprintf(text, sizeof text, "%c-%04d", wave < kRomWaveCount ? 'R' : 'X', wave);
  }
  return text;
}

std::string WaveAnnouncement(int wave) {
  // The count is 1-based: wave 1000 gives "USER 1" and wave 5 gives "ROM 6"; numbers 506..999 also
  // read as ROM.
  return wave >= kFirstUserWave ? "USER " + std::to_string(wave - kFirstUserWave + 1) : "ROM " + std::to_string(wave + 1);
}

// For example, table 96 gives "USER 1" and table 0 gives "ROM 1".
std::string WavetableAnnouncement(int table) {
  return table >= kFirstUserWavetable ? "USER " + std::to_string(table - kFirstUserWavetable + 1)
                                      : "ROM " + std::to_string(table + 1);
}

}  // namespace vexlo
