/*
 * Tests the bank-file helpers, where length alone decides the outcome. Whole sound or multi banks
 * are read from a bare record file or from a dump with 7 header bytes and 2 trailing bytes. A file
 * becomes a bank image with a 7-byte lead, and images are split into slots and joined back.
 * Single-record dump files are built and read, and only whole banks reach the working files.
 */
#include "library/bank_files.h"

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "core/sysex_checksum.h"
#include "core/temp_folder.h"
#include "test_records.h"

namespace vexlo {
namespace {

// A dump file around the given data: any 7 header bytes and any 2 trailing bytes.
Bytes AroundWith(const Bytes& data, const Bytes& header, const Bytes& trailer) { return header + data + trailer; }

// Plain zeros and text frames give the same 256 sounds as the real header, so only the length
// matters: 65536 bare or 65545 framed.
TEST(SoundBanksFromFile, TakesTheBanksFromEitherLengthWhateverTheDumpFrameHolds) {
  const Bytes banks = TestSounds(256);
  EXPECT_EQ(SoundBanksFromFile(banks), banks);
  const std::pair<Bytes, Bytes> frames[] = {
      {Bytes("\xF0\x3E\x0E\x00\x10\x10\x00", 7), Bytes("\x05\xF7", 2)},
      {Bytes(7, '\0'), Bytes(2, '\0')},
      {"garbage", "!!"},
  };
  for (const auto& [header, trailer] : frames) {
    EXPECT_EQ(SoundBanksFromFile(AroundWith(banks, header, trailer)), banks) << header;
  }
}

TEST(SoundBanksFromFile, RefusesEveryOtherLength) {
  // Each length misses 65536 or 65545 by a byte or a few, or is a multi bank's 32768, or is empty.
  for (std::size_t length : {0ul, 256ul, 32768ul, 65535ul, 65537ul, 65544ul, 65546ul}) {
    EXPECT_EQ(SoundBanksFromFile(Bytes(length, '\x01')), std::nullopt) << length;
  }
}

TEST(MultiBankFromFile, TakesTheBankFromEitherLengthAndRefusesOthers) {
  const Bytes multis = TestMultis(128);
  EXPECT_EQ(MultiBankFromFile(multis), multis);
  EXPECT_EQ(MultiBankFromFile(AroundWith(multis, "1234567", "89")), multis);
  // Only 32768 and 32777 are taken; the refused lengths sit one byte on either side of each, plus
  // 0 and a sound-bank length.
  for (std::size_t length : {0ul, 32767ul, 32769ul, 32776ul, 32778ul, 65536ul}) {
    EXPECT_EQ(MultiBankFromFile(Bytes(length, '\x01')), std::nullopt) << length;
  }
}

TEST(BankImage, MemoryAndBankFilesGetDupekonWhileADumpKeepsItsHeader) {
  const Bytes banks = TestSounds(256);
  // A bare bank gains a seven-character lead, so its records start at offset 7, as a dump's do.
  EXPECT_EQ(BankImageFromFile(banks), "dupekon" + banks);
  const Bytes dump = AroundWith(banks, "HEADER!", "cs");
  EXPECT_EQ(BankImageFromFile(dump), dump);
}

TEST(InstallSoundBanks, SkipsTheImageHeaderAndSplitsBankAThenBankB) {
  SoundBanks banks;
  // The 7 header bytes are skipped; records 0..127 fill bank A and 128..255 fill bank B.
  InstallSoundBanks(BankImageFromFile(AroundWith(TestSounds(256), "xxxxxxx", "yy")), banks);
  for (int n = 0; n < kSoundsPerBank; ++n) {
    EXPECT_EQ(banks[0][n], TestSound(n)) << n;
    EXPECT_EQ(banks[1][n], TestSound(128 + n)) << n;
  }
  EXPECT_EQ(JoinSoundBanks(banks), TestSounds(256));
}

TEST(InstallSoundBanks, AShortImageLeavesTheSlotsItDoesNotReachShortOrEmpty) {
  SoundBanks banks;
  banks[1][127] = TestSound(1);
  // With 130 records plus 3 bytes, bank B slots 0 and 1 get records 128 and 129, and slot 2 gets
  // the 3-byte remnant. Every later slot is emptied, including slot 127 set above.
  InstallSoundBanks("dupekon" + TestSounds(130) + "abc", banks);
  EXPECT_EQ(banks[1][1], TestSound(129));
  EXPECT_EQ(banks[1][2], "abc");
  EXPECT_TRUE(banks[1][3].empty());
  EXPECT_TRUE(banks[1][127].empty());
  // Joining concatenates the slots as they are, with no padding: 130 records times the record
  // size, plus 3.
  EXPECT_EQ(JoinSoundBanks(banks).size(), 130 * kRecordSize + 3);
}

TEST(InstallMultiBank, SplitsRecordsAndJoinsBack) {
  MultiBank bank;
  InstallMultiBank(TestMultis(128), bank);
  EXPECT_EQ(bank[0], TestMulti(0));
  EXPECT_EQ(bank[127], TestMulti(127));
  EXPECT_EQ(JoinMultiBank(bank), TestMultis(128));
  bank[5].clear();
  // An emptied slot shortens the joined bank by exactly one record.
  EXPECT_EQ(JoinMultiBank(bank).size(), kMultiBankLength - kRecordSize);
}

TEST(SingleFiles, SoundFileIsTheDumpToItsBankLocation) {
  const Bytes sound = TestSound(7);
  const std::optional<Bytes> file = SingleSoundFile(3, 1, 42, sound);
  ASSERT_TRUE(file);
  // The arguments 3, 1 and 42 appear as header bytes 3, 5 and 6 (42 is 0x2A); the record, its
  // checksum and the closing byte follow.
  EXPECT_EQ(*file, Bytes("\xF0\x3E\x0E\x03\x10\x01\x2A", 7) + sound +
                       static_cast<char>(SysexChecksum(sound)) + '\xF7');
  EXPECT_EQ(RecordFromSingleFile(*file), sound);
}

TEST(SingleFiles, MultiFileIsTheDumpToItsMultiLocation) {
  const Bytes multi = TestMulti(9);
  const std::optional<Bytes> file = SingleMultiFile(0, 127, multi);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->substr(0, 7), Bytes("\xF0\x3E\x0E\x00\x11\x00\x7F", 7));
  // Byte 263 follows the 7-byte header and the 256-byte record.
  EXPECT_EQ(ByteAt(*file, 263), SysexChecksum(multi));
  EXPECT_EQ(RecordFromSingleFile(*file), multi);
}

TEST(SingleFiles, ARecordThatIsNotWholeMakesNoFile) {
  for (const Bytes& record : {Bytes(), Bytes(255, 'a'), Bytes(257, 'a')}) {
    EXPECT_EQ(SingleSoundFile(0, 0, 0, record), std::nullopt) << record.size();
    EXPECT_EQ(SingleMultiFile(0, 0, record), std::nullopt) << record.size();
  }
}

TEST(SingleFiles, ReaderTakesBytes7To262OfExactly265AndIgnoresTheFrame) {
  const Bytes record = TestSound(3);
  // Any 7 leading and 2 trailing bytes are accepted; 264 or 266 bytes give nullopt.
  EXPECT_EQ(RecordFromSingleFile("any7byt" + record + "zz"), record);
  EXPECT_EQ(RecordFromSingleFile("any7byt" + record + "z"), std::nullopt);
  EXPECT_EQ(RecordFromSingleFile("any7byt" + record + "zzz"), std::nullopt);
}

using WorkingBankFiles = TempFolderTest;

TEST_F(WorkingBankFiles, WriteOnlyWholeBanksAndKeepTheOldFileOtherwise) {
  const Bytes old_sounds = TestSounds(256);
  const Bytes old_multis = TestMultis(128);
  ASSERT_TRUE(WriteWorkingSoundBanks(folder_, old_sounds));
  ASSERT_TRUE(WriteWorkingMultiBank(folder_, old_multis));
  EXPECT_EQ(ReadWholeFile(folder_ / "mwsound.dat"), old_sounds);
  EXPECT_EQ(ReadWholeFile(folder_ / "mwmulti.dat"), old_multis);

  EXPECT_FALSE(WriteWorkingSoundBanks(folder_, TestSounds(255)));
  // The image is 7 bytes longer than the banks, so it is refused like a short one.
  EXPECT_FALSE(WriteWorkingSoundBanks(folder_, BankImageFromFile(old_sounds)));
  EXPECT_FALSE(WriteWorkingMultiBank(folder_, TestMultis(127)));
  EXPECT_FALSE(WriteWorkingMultiBank(folder_, TestMultis(128) + "x"));
  // Refused writes leave the earlier files byte for byte.
  EXPECT_EQ(ReadWholeFile(folder_ / "mwsound.dat"), old_sounds);
  EXPECT_EQ(ReadWholeFile(folder_ / "mwmulti.dat"), old_multis);
}

}  // namespace
}  // namespace vexlo
