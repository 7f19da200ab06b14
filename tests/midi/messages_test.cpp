/*
 * Checks the msg builders byte for byte. Short requests and changes are compared with hex strings.
 * Dumps are checked for their 7-byte header, data, checksum and closing F7, and every builder for
 * keeping the bytes inside a SysEx below 0x80. Sound dumps must clamp each record to its
 * parameters' ranges, while DumpImage must keep the record as given. SysexChecksum from the core
 * is the reference for every checksum.
 */
#include "midi/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/sound_record.h"
#include "core/sysex_checksum.h"

namespace vexlo {
namespace {

// Prints each byte as two upper-case hex digits, separated by single spaces, the form the expected
// strings use; an empty input gives an empty string.
std::string ToHex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

struct ShortCase {
  const char* name;
  Bytes built;
  const char* expected;
};

TEST(Messages, ShortMessagesByteForByte) {
  // Numbers above 127 are split into two 7-bit bytes: wave 1000 is 07 68 (7 × 128 + 104), and
  // sound parameter 240 is 01 70 (128 + 112). A wave request ends with the sum of those two bytes,
  // 07 + 68 = 6F; for 1249 it is 09 + 61 = 6A.
  const ShortCase cases[] = {
      {"SoundRequest A 3", msg::SoundRequest(0, msg::kBankA, 3), "F0 3E 0E 00 00 00 03 00 F7"},
      {"SoundRequest both banks", msg::SoundRequest(5, msg::kAll, 0), "F0 3E 0E 05 00 10 00 00 F7"},
      {"SoundRequest edit buffer", msg::SoundRequest(0, msg::kEditBuffer, 0), "F0 3E 0E 00 00 20 00 00 F7"},
      {"MultiRequest 127", msg::MultiRequest(1, msg::kMultiLocation, 127), "F0 3E 0E 01 01 00 7F 00 F7"},
      {"WaveRequest 1000", msg::WaveRequest(0, 1000), "F0 3E 0E 00 02 07 68 6F F7"},
      {"WaveRequest 1249", msg::WaveRequest(3, 1249), "F0 3E 0E 03 02 09 61 6A F7"},
      {"WaveRequest 505", msg::WaveRequest(0, 505), "F0 3E 0E 00 02 03 79 7C F7"},
      {"WavetableRequest 96", msg::WavetableRequest(0, 96), "F0 3E 0E 00 03 00 60 00 F7"},
      {"GlobalRequest", msg::GlobalRequest(2), "F0 3E 0E 02 04 00 F7"},
      {"ModeRequest", msg::ModeRequest(0), "F0 3E 0E 00 07 F7"},
      {"IdentityRequest", msg::IdentityRequest(), "F0 7E 7F 06 01 F7"},
      {"ModeChange Multi", msg::ModeChange(0, 1), "F0 3E 0E 00 17 01 F7"},
      {"SoundParameterChange 240", msg::SoundParameterChange(0, 0, 240, 65), "F0 3E 0E 00 20 00 01 70 41 F7"},
      {"SoundParameterChange 127", msg::SoundParameterChange(0, 2, 127, 5), "F0 3E 0E 00 20 02 00 7F 05 F7"},
      {"SoundParameterChange 128", msg::SoundParameterChange(0, 7, 128, 127), "F0 3E 0E 00 20 07 01 00 7F F7"},
      {"MultiParameterChange", msg::MultiParameterChange(0, 3, 14, 60), "F0 3E 0E 00 21 03 0E 3C F7"},
      {"MultiParameterChange common", msg::MultiParameterChange(0, 0x20, 5, 37), "F0 3E 0E 00 21 20 05 25 F7"},
      {"GlobalParameterChange channel 5", msg::GlobalParameterChange(0, 4, 6), "F0 3E 0E 00 24 04 06 F7"},
      {"GlobalParameterChange device 17", msg::GlobalParameterChange(0, 6, 17), "F0 3E 0E 00 24 06 11 F7"},
      {"DisplayEnd", msg::DisplayEnd(9), "F0 3E 0E 09 45 00 F7"},
      {"IdentityReply", msg::IdentityReply(2, "2.31"), "F0 7E 06 02 3E 0E 00 02 00 32 2E 33 31 F7"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToHex(c.built), c.expected) << c.name;
}

TEST(Messages, OutOfRangeNumbersStayDataBytes) {
  // A byte with its top bit set would end the SysEx on the wire.
  const Bytes m = msg::SoundParameterChange(0x80, 0, 5, 200);
  // Device 0x80 and value 200 do not fit in 7 bits, yet every byte between the F0 and the F7 must
  // still be below 0x80.
  for (std::size_t i = 1; i + 1 < m.size(); ++i) EXPECT_LT(ByteAt(m, i), 0x80) << i;
}

TEST(Messages, InitSoundChecksumIs02) {
  EXPECT_EQ(SysexChecksum(InitSound()), 0x02);
  // The 265 bytes are 7 header bytes, the 256-byte record, the checksum at 263 and F7 at 264.
  const Bytes dump = msg::SoundDump(0, msg::kEditBuffer, 0, InitSound());
  ASSERT_EQ(dump.size(), 265u);
  EXPECT_EQ(ToHex(dump.substr(0, 7)), "F0 3E 0E 00 10 20 00");
  EXPECT_EQ(dump.substr(7, 256), InitSound());
  EXPECT_EQ(ByteAt(dump, 263), 0x02);
  EXPECT_EQ(ByteAt(dump, 264), 0xF7);
}

struct DumpCase {
  const char* name;
  Bytes built;
  const char* header;
  std::size_t data_size;
};

TEST(Messages, DumpsCarryHeaderDataChecksumAndEnd) {
  Bytes record(256, '\0');
  // Bytes 0..127 twice keep every record byte a data byte and give a known checksum.
  for (int i = 0; i < 256; ++i) record[i] = static_cast<char>(i % 128);
  Bytes banks;
  for (int n = 0; n < 256; ++n) banks += InitSound();
  const Bytes multis = Bytes(32768, '\x03');
  const Bytes wave(128, '\x0F');
  const Bytes table(256, '\x0A');
  const DumpCase cases[] = {
      {"sound B 5", msg::SoundDump(4, msg::kBankB, 5, record), "F0 3E 0E 04 10 01 05", 256},
      {"sound instrument 7", msg::SoundDump(0, msg::kInstrument, 7, record), "F0 3E 0E 00 10 30 07", 256},
      {"both banks", msg::SoundBankDump(0, banks), "F0 3E 0E 00 10 10 00", 65536},
      {"multi 9", msg::MultiDump(0, msg::kMultiLocation, 9, record), "F0 3E 0E 00 11 00 09", 256},
      {"multi edit buffer", msg::MultiDump(0, msg::kEditBuffer, 0, record), "F0 3E 0E 00 11 20 00", 256},
      {"all multis", msg::MultiBankDump(0, multis), "F0 3E 0E 00 11 10 00", 32768},
      {"wave 1000", msg::WaveDump(0, 1000, wave), "F0 3E 0E 00 12 07 68", 128},
      {"wavetable 100", msg::WavetableDump(0, 100, table), "F0 3E 0E 00 13 00 64", 256},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each dump adds 9 bytes to its data: the 7-byte header, the checksum and F7.
    ASSERT_EQ(c.built.size(), c.data_size + 9);
    EXPECT_EQ(ToHex(c.built.substr(0, 7)), c.header);
    const std::string_view data(c.built.data() + 7, c.data_size);
    EXPECT_EQ(ByteAt(c.built, 7 + c.data_size), SysexChecksum(data));
    EXPECT_EQ(ByteAt(c.built, c.built.size() - 1), 0xF7);
  }
  EXPECT_EQ(msg::SoundBankDump(0, banks).substr(7, 65536), banks);
  // 0+1+..+127 twice = 16256 -> 0; the record sums to 0 AND 7F.
  EXPECT_EQ(ByteAt(msg::MultiDump(0, 0, 0, record), 263), 0x00);
  // The wave's checksum is 128 × 15 = 1920, a multiple of 128, so it masks to 0.
  EXPECT_EQ(ByteAt(msg::WaveDump(0, 0, wave), 135), (128 * 15) & 0x7F);
}

// A sound carries its values limited to the parameters' ranges, as
// ClampSound leaves them; the record it was built from stays as it is.
TEST(Messages, SoundDumpsLimitEachRecordToItsParametersRanges) {
  Bytes stray = InitSound();
  stray[0] = 5;                          // the format byte is 1
  stray[1] = 0;                          // octave 16..112
  stray[64] = static_cast<char>(0xC8);   // filter type 0..12
  stray[241] = 0x01;                     // a name byte below a blank
  Bytes limited = InitSound();
  limited[1] = 16;
  limited[64] = 12;
  limited[241] = ' ';
  // A copy taken before the dump, to show that building it leaves the argument alone.
  const Bytes kept = stray;

  const Bytes dump = msg::SoundDump(0, msg::kEditBuffer, 0, stray);
  // limited keeps InitSound's byte 0, so the format byte 5 is expected back at its stored value.
  // The checksum is taken over the clamped record, not the one given.
  EXPECT_EQ(dump.substr(7, 256), limited);
  EXPECT_EQ(ByteAt(dump, 263), SysexChecksum(limited));
  EXPECT_EQ(stray, kept);

  Bytes banks;
  for (int n = 0; n < 256; ++n) banks += n == 200 ? stray : InitSound();
  // Only record 200 is stray, so only its 256-byte slot at 7 + 200 × 256 changes; the records
  // before it pass through unchanged.
  const Bytes bank_dump = msg::SoundBankDump(0, banks);
  EXPECT_EQ(bank_dump.substr(7 + 200 * 256, 256), limited);
  EXPECT_EQ(bank_dump.substr(7, 200 * 256), banks.substr(0, 200 * 256));
}

// The image of a dump for a file keeps the record's bytes as stored.
TEST(Messages, ADumpImageKeepsItsDataAsGiven) {
  // 255 zero bytes followed by 0x90, a byte with its top bit set.
  const Bytes stray = Bytes(255, '\0') + '\x90';
  const Bytes image = msg::DumpImage(0, msg::kSoundDumpId, msg::kBankA, 3, stray);
  EXPECT_EQ(ToHex(image.substr(0, 7)), "F0 3E 0E 00 10 00 03");
  // The 0x90 is kept in the image, and its checksum is taken over the record as it is.
  EXPECT_EQ(image.substr(7, 256), stray);
  EXPECT_EQ(ByteAt(image, 263), SysexChecksum(stray));
}

// Random bytes where a record belongs: every byte between F0 and F7 stays a
// data byte, so the instrument never reads a status byte in the middle.
TEST(Messages, NoDumpCarriesADataByteAbove7F) {
  std::mt19937 engine(18);
  // A seeded engine gives the same bytes on every run. The lengths match each builder's record,
  // and 81 is the display line's length.
  const auto noise = [&](std::size_t length) {
    Bytes bytes(length, '\0');
    for (char& c : bytes) c = static_cast<char>(engine() & 0xFF);
    return bytes;
  };
  const struct {
    const char* name;
    Bytes built;
  } cases[] = {
      {"sound", msg::SoundDump(0, msg::kEditBuffer, 0, noise(256))},
      {"both banks", msg::SoundBankDump(0, noise(65536))},
      {"multi", msg::MultiDump(0, msg::kEditBuffer, 0, noise(256))},
      {"all multis", msg::MultiBankDump(0, noise(32768))},
      {"wave", msg::WaveDump(0, 1000, noise(128))},
      {"wavetable", msg::WavetableDump(0, 100, noise(256))},
      {"display", msg::DisplayText(0, noise(81))},
      {"identity", msg::IdentityReply(1, noise(4))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ByteAt(c.built, 0), 0xF0);
    EXPECT_EQ(ByteAt(c.built, c.built.size() - 1), 0xF7);
    // Everything after the F0 and before the F7.
    const std::string_view inside(c.built.data() + 1, c.built.size() - 2);
    EXPECT_EQ(std::count_if(inside.begin(), inside.end(), [](char b) { return (b & 0x80) != 0; }), 0);
  }
}

TEST(Messages, GlobalDumpPutsIndexJAtByte6PlusJ) {
  std::array<int, 32> values{};
  for (int j = 0; j < 32; ++j) values[j] = j + 1;
  const Bytes m = msg::GlobalDump(3, values);
  ASSERT_EQ(m.size(), 39u);
  EXPECT_EQ(ToHex(m.substr(0, 5)), "F0 3E 0E 03 14");
  for (int j = 0; j < 32; ++j) EXPECT_EQ(ByteAt(m, 5 + j), j + 1) << j;  // byte 6 + j counted from 1
  // The checksum of 1 + 2 + … + 32 = 528, masked to 7 bits, is 528 − 512 = 16.
  EXPECT_EQ(ByteAt(m, 37), (32 * 33 / 2) & 0x7F);
  EXPECT_EQ(ByteAt(m, 38), 0xF7);
}

TEST(Messages, DisplayTextIsAlways88Bytes) {
  const std::string line(81, 'x');
  // Exactly 81 characters, fewer and more: each must give an 88-byte message.
  for (const std::string& text : {line, std::string("short"), line + "overlong"}) {
    const Bytes m = msg::DisplayText(0, text);
    // The 88 bytes are 5 header bytes, 81 text bytes padded with blanks or cut, 0x7F at 86 and F7
    // at 87.
    ASSERT_EQ(m.size(), 88u);
    EXPECT_EQ(ToHex(m.substr(0, 5)), "F0 3E 0E 00 15");
    EXPECT_EQ(ByteAt(m, 86), 0x7F);
    EXPECT_EQ(ByteAt(m, 87), 0xF7);
  }
  EXPECT_EQ(msg::DisplayText(0, "Hi").substr(5, 81), "Hi" + std::string(79, ' '));
}

TEST(Messages, IdentityReplyVersionIsFourCharacters) {
  // The version sits at bytes 9..12, padded with blanks when short and cut to four characters when
  // long, so "x" still gives a 14-byte message.
  EXPECT_EQ(msg::IdentityReply(0, "2").substr(9, 4), "2   ");
  EXPECT_EQ(msg::IdentityReply(1, "2.315").substr(9, 4), "2.31");
  EXPECT_EQ(msg::IdentityReply(1, "x").size(), 14u);
}

}  // namespace
}  // namespace vexlo
