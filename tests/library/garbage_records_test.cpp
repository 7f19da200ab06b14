/*
 * Tests GarbageRefusal, which takes a run of records of one kind and returns a message when too
 * many of them hold out-of-range values, or nothing when they pass. Inputs are seeded random
 * bytes, repeated plain text, real test banks with a few stray values, and test records with
 * planted 0xFF bytes. The table pins the thresholds: 5 bad records of 10 pass and 6 are refused,
 * while 8 stray bytes in every record pass and 9 are refused.
 */
#include "library/garbage_records.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "library/test_records.h"

namespace vexlo {
namespace {

Bytes RandomBytes(std::size_t length) {
  // A fixed seed makes the random bank the same on every run, so its refusal does not vary.
  std::mt19937 engine(18);
  Bytes bytes(length, '\0');
  for (char& c : bytes) c = static_cast<char>(engine() & 0xFF);
  return bytes;
}

// Ten records' worth of a README, as "Load Library Data" once took it.
Bytes Text() {
  Bytes text;
  // Whole copies are appended until the text is long enough, then it is cut to exactly ten
  // records.
  while (text.size() < 10 * kRecordSize) {
    text += "Vexlo edits and keeps the sounds of the MicroWave II / XT.\nRun scripts/run to start it.\n";
  }
  return text.substr(0, 10 * kRecordSize);
}

Bytes Repeated(const Bytes& record, int count) {
  Bytes records;
  for (int n = 0; n < count; ++n) records += record;
  return records;
}

// Records of which the first `garbage` have `stray` bytes out of range.
Bytes WithStrayBytes(int count, int garbage, int stray) {
  Bytes records = TestSounds(count);
  for (int n = 0; n < garbage; ++n) {
    // Stray bytes are written from offset 100 of each affected record onward.
    for (int k = 0; k < stray; ++k) records[n * kRecordSize + 100 + k] = static_cast<char>(0xFF);
  }
  return records;
}

TEST(GarbageRefusal, RefusesFilesWhoseRecordsAreMostlyOutOfRange) {
  // A few lone out-of-range values scattered over a whole bank must not get the bank refused.
  Bytes real_bank = TestSounds(256);
  real_bank[5 * kRecordSize + 64] = 13;                          // filter type 0..12
  real_bank[77 * kRecordSize + 0] = 2;                           // format 1
  real_bank[200 * kRecordSize + 250] = static_cast<char>(0xE9);  // a Latin-1 name character
  Bytes real_multis = TestMultis(128);
  // This sets instrument 2 of multi 3 to channel 18.
  real_multis[3 * kRecordSize + MultiInstrumentByte(2, kInstChannel)] = 18;

  const struct {
    const char* what;
    RecordKind kind;
    Bytes records;
    bool refused;
  } cases[] = {
      {"random bytes as both banks", RecordKind::kSound, RandomBytes(65536), true},
      {"a text as ten sounds", RecordKind::kSound, Text(), true},
      {"a real bank with three stray bytes", RecordKind::kSound, real_bank, false},
      {"a bank of initial sounds", RecordKind::kSound, Repeated(InitSound(), 256), false},
      {"no records", RecordKind::kSound, Bytes(), false},
      {"half the records garbage", RecordKind::kSound, WithStrayBytes(10, 5, 20), false},
      {"most records garbage", RecordKind::kSound, WithStrayBytes(10, 6, 20), true},
      {"a handful of stray bytes in every record", RecordKind::kSound, WithStrayBytes(10, 10, 8), false},
      {"one more in every record", RecordKind::kSound, WithStrayBytes(10, 10, 9), true},
      {"random bytes as a multi bank", RecordKind::kMulti, RandomBytes(32768), true},
      {"a text as ten multis", RecordKind::kMulti, Text(), true},
      {"a real multi bank with a stray channel", RecordKind::kMulti, real_multis, false},
      {"a bank of initial multis", RecordKind::kMulti, Repeated(InitMultiRecord(), 128), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only refused or accepted is compared here; the exact wording is checked below.
    EXPECT_EQ(GarbageRefusal(c.kind, c.records).has_value(), c.refused);
  }
  // The message names the record kind and counts the bad records against the total: all ten here.
  EXPECT_EQ(GarbageRefusal(RecordKind::kSound, Text()),
            "holds no sounds: 10 of its 10 records are full of values out of range");
  EXPECT_EQ(GarbageRefusal(RecordKind::kMulti, RandomBytes(32768)),
            "holds no multis: 128 of its 128 records are full of values out of range");
}

}  // namespace
}  // namespace vexlo
