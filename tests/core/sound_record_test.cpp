/*
 * Tests how a sound record is checked, named, clamped, packed and unpacked. UnpackSound puts a
 * record into one instrument's column of EditSounds, ClampSound limits that column to the
 * ParameterTable ranges, and PackEditSound writes it back as bytes. The tests run records along
 * that path and compare the result with the bytes they started from. One static table is shared by
 * all tests.
 */
#include "core/sound_record.h"

#include <gtest/gtest.h>

#include <random>

#include "core/sysex_checksum.h"

namespace vexlo {
namespace {

// Built once on first use and shared by every test, so each test reads the same ranges.
const ParameterTable& Table() {
  static const ParameterTable table;
  return table;
}

TEST(InitSound, IsTheDocumentedRecord) {
  const Bytes& init = InitSound();
  ASSERT_EQ(init.size(), kRecordSize);
  EXPECT_EQ(SysexChecksum(init), 2);
  EXPECT_EQ(SoundName(init), "Init Sound V1.1 ");
  const std::pair<int, int> bytes[] = {{0, 1},    {1, 64},  {5, 2},    {47, 80},  {62, 127}, {77, 100},
                                       {93, 36},  {95, 1},  {101, 7},  {115, 127}, {159, 100}, {166, 100},
                                       {192, 2},  {198, 4}, {201, 6},  {204, 5},  {238, 64}, {239, 0}};
  for (const auto& [offset, value] : bytes) EXPECT_EQ(ByteAt(init, offset), value) << offset;
}

TEST(InitSound, LiesWithinEveryParameterRange) {
  EditSounds sounds{};
  UnpackSound(InitSound(), sounds, 0);
  ClampSound(sounds, 0, Table());
  // Unpacking, clamping and packing must give back the same bytes, which holds only if no
  // parameter of the init record lies outside its range.
  EXPECT_EQ(PackEditSound(sounds, 0), InitSound());
}

TEST(SysexChecksum, SumsBytesAsUnsignedAndKeepsSevenBits) {
  EXPECT_EQ(SysexChecksum(""), 0);
  // Sums are kept to seven bits: 0x7F + 0x01 = 128 gives 0, 0x40 + 0x40 + 0x05 = 133 gives 5, and
  // 0xFF read as unsigned 255 plus 2 = 257 gives 1.
  EXPECT_EQ(SysexChecksum(std::string("\x7F\x01", 2)), 0);
  EXPECT_EQ(SysexChecksum(std::string("\x40\x40\x05", 3)), 5);
  EXPECT_EQ(SysexChecksum(std::string("\xFF\x02", 2)), 1);
  EXPECT_EQ(SysexChecksum(Bytes(256, '\x7F')), (256 * 127) & 0x7F);
}

TEST(SoundName, IsBytes240To255) {
  Bytes record = InitSound();
  record.replace(kNameOffset, kNameLength, "Brass Pad  \x7F""abcd");
  EXPECT_EQ(SoundName(record), "Brass Pad  \x7F""abcd");
  // A record cut at 250 bytes yields only the part of the name it holds, and one of 100 bytes
  // yields none at all.
  EXPECT_EQ(SoundName(record.substr(0, 250)), "Brass Pad ");
  EXPECT_EQ(SoundName(Bytes(100, 'x')), "");
}

TEST(ClampSound, RaisesAndLowersIntoRangeForOneInstrument) {
  struct Case {
    int p;
    std::int16_t in;
    std::int16_t out;
  };
  // Read from these cases: parameter 0 allows only 1, parameter 1 runs 16 to 112 and parameter 2
  // runs 52 to 76, so 100 drops to 76 and 51 rises to 52.
  const Case cases[] = {
      {0, 0, 1},     {0, 127, 1},    {1, 0, 16},    {1, 127, 112}, {1, 64, 64},   {2, 100, 76},
      {2, 51, 52},   {3, -5, 0},     {3, 300, 127}, {93, 0, 1},    {95, 0, 1},    {95, 11, 10},
      {240, 5, 32},  {255, 31, 32},  {255, 128, 127}, {194, 35, 33}, {4, 127, 127}, {4, 0, 0},
  };
  EditSounds sounds{};
  for (int p = 0; p < kParameterCount; ++p) {
    // Every value starts far below any range and differs per instrument, so a change to any column
    // other than 3 would show.
    for (int i = 0; i < kInstrumentCount; ++i) sounds[p][i] = static_cast<std::int16_t>(-1000 + i);
  }
  for (const Case& c : cases) {
    EditSounds one = sounds;
    one[c.p][3] = c.in;
    ClampSound(one, 3, Table());
    EXPECT_EQ(one[c.p][3], c.out) << "p " << c.p << " in " << c.in;
  }
  EditSounds clamped = sounds;
  ClampSound(clamped, 3, Table());
  for (int p = 0; p < kParameterCount; ++p) {
    EXPECT_GE(clamped[p][3], Table().ParameterMin(p)) << p;
    EXPECT_LE(clamped[p][3], Table().ParameterMax(p)) << p;
    for (int i = 0; i < kInstrumentCount; ++i) {
      if (i != 3) {
        EXPECT_EQ(clamped[p][i], sounds[p][i]) << p << " " << i;
      }
    }
  }
}

// The bytes a dump sends and counts as out of range are those ClampSound
// changes, record by record through joined records.
TEST(ClampedSounds, LimitsRecordBytesAsClampSoundLimitsASoundUnderEdit) {
  // A fixed seed keeps the random records the same on each run.
  std::mt19937 engine(7);
  Bytes records(3 * kRecordSize, '\0');
  for (char& c : records) c = static_cast<char>(engine() & 0xFF);
  const Bytes clamped = ClampedSounds(records, Table());
  ASSERT_EQ(clamped.size(), records.size());
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Bytes record = records.substr(k * kRecordSize, kRecordSize);
    EditSounds sounds{};
    UnpackSound(record, sounds, 0);
    ClampSound(sounds, 0, Table());
    const Bytes expected = PackEditSound(sounds, 0);
    EXPECT_EQ(clamped.substr(k * kRecordSize, kRecordSize), expected);
    int changed = 0;
    for (std::size_t p = 0; p < kRecordSize; ++p) changed += record[p] != expected[p] ? 1 : 0;
    EXPECT_EQ(SoundBytesOutOfRange(record, Table()), changed);
    // Random bytes fall mostly outside the ranges, so a small count would mean the clamp was
    // barely exercised.
    EXPECT_GT(changed, 100);
  }
  EXPECT_EQ(SoundBytesOutOfRange(InitSound(), Table()), 0);
}

TEST(PackEditSound, UnpackIntoAnotherInstrumentCopiesEveryByte) {
  EditSounds sounds{};
  // Values stay within 0 to 127 and vary from parameter to parameter, so a byte packed at the
  // wrong offset would show.
  for (int p = 0; p < kParameterCount; ++p) sounds[p][2] = static_cast<std::int16_t>((p * 37 + 11) % 128);
  const Bytes packed = PackEditSound(sounds, 2);
  ASSERT_EQ(packed.size(), kRecordSize);
  for (int p = 0; p < kParameterCount; ++p) EXPECT_EQ(ByteAt(packed, p), sounds[p][2]) << p;

  UnpackSound(packed, sounds, 5);
  for (int p = 0; p < kParameterCount; ++p) EXPECT_EQ(sounds[p][5], sounds[p][2]) << p;
  EXPECT_EQ(PackEditSound(sounds, 5), packed);
}

TEST(UnpackSound, TakesBytesAsTheyAreAndIgnoresSlotsThatAreNotWhole) {
  Bytes record = InitSound();
  record[4] = '\x55';     // reserved bytes travel unchanged
  record[10] = '\xC8';    // a byte above 127 from a foreign file stays 200 until clamped
  EditSounds sounds{};
  UnpackSound(record, sounds, 1);
  EXPECT_EQ(sounds[4][1], 0x55);
  EXPECT_EQ(sounds[10][1], 200);
  EXPECT_EQ(sounds[0][1], 1);

  const EditSounds before = sounds;
  // A 255-byte prefix and the record with one extra byte both leave the column as the whole record
  // set it, so only a record of the exact size is taken.
  UnpackSound(record.substr(0, 255), sounds, 1);
  UnpackSound(record + "x", sounds, 1);
  EXPECT_EQ(sounds, before);
}

}  // namespace
}  // namespace vexlo
