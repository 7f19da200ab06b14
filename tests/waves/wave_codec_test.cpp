/*
 * Tests the codec between raw sysex dumps and their decoded forms. ReadWaveSamples and
 * WriteWaveDump turn a 137-byte wave dump (a 7-byte header, 128 data nibbles, a checksum at 135
 * and 0xF7 at 136) into 64 samples of 0..255 and back. ReadTableSteps and WriteTableDump do the
 * same for a 265-byte wavetable dump, whose 64 steps are four nibbles each. Writing keeps the
 * header and rebuilds the checksum and end byte, while the *DumpToSend helpers stamp a fresh
 * header. WaveLabel and the announcements map wave and table numbers onto their ROM, unused and
 * user ranges.
 */
#include "waves/wave_codec.h"

#include <gtest/gtest.h>

#include "core/sysex_checksum.h"
#include "midi/messages.h"
#include "waves/wave_files.h"

namespace vexlo {
namespace {

// Each int is cut to one char, so the same helper also builds header bytes such as 0xF0, not only
// nibbles.
Bytes Nibbles(std::initializer_list<int> bytes) {
  Bytes b;
  for (int v : bytes) b += static_cast<char>(v);
  return b;
}

// A wavetable dump whose step 0 holds the four given bytes, the rest empty.
Bytes TableWithFirstEntry(const Bytes& entry) {
  // Pads to the 256 data bytes with 0x0F, so steps 1..63 read as four 15 nibbles, which the first
  // table case shows decode to kEmptyStep.
  Bytes data = entry;
  while (data.size() < 256) data += '\x0F';
  return msg::WavetableDump(0, 96, data);
}

TEST(WaveSamples, ReadBothNibblesOfEverySample) {
  Bytes data;
  // Sample i gets high nibble i % 16 and low nibble 15 - i % 16, so sample 1 is 1 * 16 + 14 = 30;
  // the two replaces then force sample 0 to 0 and sample 63 to 255.
  for (int i = 0; i < 64; ++i) data += Nibbles({i % 16, 15 - i % 16});
  data.replace(0, 2, Nibbles({0, 0}));
  data.replace(126, 2, Nibbles({15, 15}));
  const WaveSamples s = ReadWaveSamples(msg::WaveDump(0, 1000, data));
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[1], 1 * 16 + 14);
  EXPECT_EQ(s[63], 255);
}

// A blank full-length slot, a 100-byte message and a dump with one extra byte all decode to
// kFlatSample, while 0x7F data bytes, which are beyond a nibble, still give the top value 255.
TEST(WaveSamples, ShortBlankAndGarbledSlotsStayInRange) {
  EXPECT_EQ(ReadWaveSamples(Bytes(kWaveDumpLength, ' '))[5], kFlatSample);
  EXPECT_EQ(ReadWaveSamples(Bytes(100, '\x01'))[5], kFlatSample);
  EXPECT_EQ(ReadWaveSamples(msg::WaveDump(0, 3, Bytes(128, '\x01')) + '\xF7')[5], kFlatSample);
  Bytes garbled = msg::WaveDump(0, 3, Bytes(128, '\x7F'));
  for (int v : ReadWaveSamples(garbled)) EXPECT_EQ(v, 255);
}

TEST(WaveSamples, WritingClampsSplitsAndCloses) {
  const struct {
    int value;
    int stored;
  } cases[] = {{300, 255}, {255, 255}, {-5, 0}, {0, 0}, {127, 127}, {0xA5, 0xA5}};
  for (const auto& c : cases) {
    WaveSamples s;
    s.fill(c.value);
    Bytes m = msg::WaveDump(3, 1005, Bytes(128, '\0'));
    WriteWaveDump(s, m);
    ASSERT_EQ(m.size(), kWaveDumpLength);
    EXPECT_EQ(ByteAt(m, 7), c.stored >> 4) << c.value;
    EXPECT_EQ(ByteAt(m, 8), c.stored & 15) << c.value;
    // Sample 63 is the last pair, so reading it back checks that every pair was written and not
    // only the first.
    EXPECT_EQ(ReadWaveSamples(m)[63], c.stored) << c.value;
    // The checksum covers just the 128 data bytes from offset 7 and sits right after them.
    EXPECT_EQ(ByteAt(m, 135), SysexChecksum(std::string_view(m).substr(7, 128))) << c.value;
    EXPECT_EQ(ByteAt(m, 136), 0xF7);
    EXPECT_EQ(m.substr(0, 7), msg::WaveDump(3, 1005, Bytes(128, '\0')).substr(0, 7)) << "header kept";
  }
}

// A message of the wrong length is replaced by a blank one, with seven spaces as its header.
// WaveDumpToSend then puts 0x12 at byte 4 and the wave number in bytes 5 and 6 as high and low
// 7-bit parts; for example 1001 = 7 * 128 + 0x69. The last argument (5 here) goes to byte 3.
TEST(WaveSamples, ShortMessageBecomesBlanksAndKeepsBlankHeader) {
  Bytes m = "abc";
  WaveSamples s;
  s.fill(1);
  WriteWaveDump(s, m);
  EXPECT_EQ(m.size(), kWaveDumpLength);
  EXPECT_EQ(m.substr(0, 7), Bytes(7, ' '));
  EXPECT_EQ(ReadWaveSamples(m)[0], 1);
  const Bytes sent = WaveDumpToSend(m, 1001, 5);
  EXPECT_EQ(sent.substr(0, 7), Nibbles({0xF0, 0x3E, 0x0E, 5, 0x12, 7, 0x69}));
  EXPECT_EQ(ReadWaveSamples(sent)[0], 1);
}

// The four nibbles form a 16-bit number, high nibble first: 0x04E2 = 1250 and 0x03E8 = 1000 are
// kept. 0x04E3 = 1251, 0xFFFF and 0x8001 (negative) all read as kEmptyStep.
TEST(TableSteps, EntriesReadAsSignedNibbleNumbers) {
  const struct {
    Bytes entry;
    int step;
  } cases[] = {
      {Nibbles({15, 15, 15, 15}), kEmptyStep},
      {Nibbles({0, 4, 14, 3}), kEmptyStep},  // 1251
      {Nibbles({0, 4, 14, 2}), 1250},
      {Nibbles({0, 0, 0, 0}), 0},
      {Nibbles({0, 3, 14, 8}), 1000},
      {Nibbles({8, 0, 0, 1}), kEmptyStep},  // negative
  };
  for (const auto& c : cases) {
    TableSteps steps{};
    ASSERT_TRUE(ReadTableSteps(TableWithFirstEntry(c.entry), steps));
    EXPECT_EQ(steps[0], c.step);
    EXPECT_EQ(steps[1], kEmptyStep);
  }
}

// Only a dump of exactly 265 bytes is read; a failed read returns false and leaves the caller's
// steps untouched.
TEST(TableSteps, OnlyWholeDumpsAreRead) {
  TableSteps steps{};
  steps.fill(7);
  EXPECT_FALSE(ReadTableSteps(Bytes(264, '\0'), steps));
  EXPECT_FALSE(ReadTableSteps(Bytes(266, '\0'), steps));
  EXPECT_EQ(steps[0], 7);
}

// Every third step is empty and the others are i * 19, so both kinds round-trip. Step 1 is set to
// 1249, which encodes as 0x04E1 in the four bytes at 7 + 4.
TEST(TableSteps, WriteRoundTripsEveryStepKind) {
  TableSteps steps;
  for (int i = 0; i < 64; ++i) steps[i] = i % 3 == 0 ? kEmptyStep : i * 19;
  steps[1] = 1249;
  Bytes m = "short";
  WriteTableDump(steps, m);
  ASSERT_EQ(m.size(), kWavetableDumpLength);
  EXPECT_EQ(m.substr(7 + 4, 4), Nibbles({0, 4, 14, 1}));
  EXPECT_EQ(ByteAt(m, 263), SysexChecksum(std::string_view(m).substr(7, 256)));
  EXPECT_EQ(ByteAt(m, 264), 0xF7);
  TableSteps back{};
  ASSERT_TRUE(ReadTableSteps(m, back));
  EXPECT_EQ(back, steps);
  // The table header carries 0x13 at byte 4 and the table number (100) at byte 6.
  EXPECT_EQ(TableDumpToSend(m, 100, 0).substr(0, 7), Nibbles({0xF0, 0x3E, 0x0E, 0, 0x13, 0, 100}));
}

// Waves 0..505 are ROM ("R"), 506..999 are labelled "X" and have no slot, 1000..1249 are user
// ("U"), and 1250 has no slot. Announcements count from 1 within each range, so wave 1249 is USER
// 250 and table 96 is USER 1.
TEST(WaveLabels, EachRangeHasItsLetterAndAnnouncement) {
  const struct {
    int wave;
    const char* label;
    bool stored;
  } cases[] = {{0, "R-0000", true},    {505, "R-0505", true},  {506, "X-0506", false},
               {999, "X-0999", false}, {1000, "U-1000", true}, {1249, "U-1249", true}, {1250, "U-1250", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(WaveLabel(c.wave), c.label);
    EXPECT_EQ(IsStoredWave(c.wave), c.stored) << c.wave;
  }
  EXPECT_EQ(WaveAnnouncement(0), "ROM 1");
  EXPECT_EQ(WaveAnnouncement(1249), "USER 250");
  EXPECT_EQ(WavetableAnnouncement(95), "ROM 96");
  EXPECT_EQ(WavetableAnnouncement(96), "USER 1");
}

}  // namespace
}  // namespace vexlo
