/*
 * Tests PrepareLibrarySave and ReadLibrary. PrepareLibrarySave turns slot records into file
 * contents with a dialog title, filter and default extension. When the whole records add up to
 * exactly a bank (256 sounds or 128 multis), it offers a bank file; otherwise it offers a library
 * of the whole records in slot order. ReadLibrary cuts file bytes into records from the first
 * byte, fills slots in order, empties the rest, and returns how many it filled.
 */
#include "library/library_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_records.h"

namespace vexlo {
namespace {

std::vector<Bytes> SoundSlots(int count) {
  std::vector<Bytes> slots;
  // Each slot gets a distinct record, so the slot order in the contents can be checked.
  for (int n = 0; n < count; ++n) slots.push_back(TestSound(n));
  return slots;
}

TEST(LibraryWriter, AFullSoundBankIsOfferedAsABankFile) {
  const LibrarySave save = PrepareLibrarySave(RecordKind::kSound, SoundSlots(256));
  EXPECT_TRUE(save.is_bank);
  EXPECT_EQ(save.contents, TestSounds(256));
  EXPECT_EQ(save.filter, "Sound Bank(*.zsb)|*.zsb|");
  EXPECT_EQ(save.default_extension, "zsb");
  EXPECT_EQ(save.title, "Save MicroWave Sound Library");
}

TEST(LibraryWriter, OneEmptySlotMakesALibraryOfTheRestInSlotOrder) {
  std::vector<Bytes> slots = SoundSlots(256);
  slots[10].clear();
  const LibrarySave save = PrepareLibrarySave(RecordKind::kSound, slots);
  EXPECT_FALSE(save.is_bank);
  // Slot 10 is skipped: slots 0–9 are followed by slots 11–255.
  EXPECT_EQ(save.contents, TestSounds(10) + TestSounds(245, 11));
  EXPECT_EQ(save.filter, "Sound Library(*.zsl)|*.zsl|");
  EXPECT_EQ(save.default_extension, "zsl");
}

TEST(LibraryWriter, OnlyWholeSlotsCount) {
  // 257 slots whose whole ones add up to a bank: the partial ones are left out.
  std::vector<Bytes> slots = SoundSlots(256);
  // A 255-byte record and a 257-byte record are not whole records, so they are left out, and the
  // 256 whole ones make a bank.
  slots.insert(slots.begin() + 3, TestSound(500).substr(0, 255));
  slots.push_back(TestSound(501) + "x");
  const LibrarySave save = PrepareLibrarySave(RecordKind::kSound, slots);
  EXPECT_TRUE(save.is_bank);
  EXPECT_EQ(save.contents, TestSounds(256));
}

TEST(LibraryWriter, MultisAreABankAt128) {
  std::vector<Bytes> slots;
  for (int n = 0; n < 128; ++n) slots.push_back(TestMulti(n));
  LibrarySave save = PrepareLibrarySave(RecordKind::kMulti, slots);
  EXPECT_TRUE(save.is_bank);
  EXPECT_EQ(save.filter, "Multi Bank(*.zmb)|*.zmb|");
  EXPECT_EQ(save.default_extension, "zmb");
  EXPECT_EQ(save.title, "Save MicroWave Multi Library");

  // Clearing one slot leaves 127 records, which makes a library rather than a bank.
  slots[127].clear();
  save = PrepareLibrarySave(RecordKind::kMulti, slots);
  EXPECT_FALSE(save.is_bank);
  EXPECT_EQ(save.contents, TestMultis(127));
  EXPECT_EQ(save.filter, "Multi Library(*.zml)|*.zml|");
  EXPECT_EQ(save.default_extension, "zml");
}

TEST(LibraryReader, AnEmptyFileEmptiesEverySlot) {
  std::vector<Bytes> slots = SoundSlots(256);
  EXPECT_EQ(ReadLibrary("", slots), 0);
  for (const Bytes& slot : slots) EXPECT_TRUE(slot.empty());
}

TEST(LibraryReader, FillsSlotsFromTheFirstByteAndEmptiesTheRest) {
  // Every slot starts filled, so any slot the reader fails to overwrite or empty would show.
  std::vector<Bytes> slots(256, TestSound(999));
  EXPECT_EQ(ReadLibrary(TestSounds(3), slots), 3);
  EXPECT_EQ(slots[0], TestSound(0));
  EXPECT_EQ(slots[2], TestSound(2));
  EXPECT_TRUE(slots[3].empty());
  EXPECT_TRUE(slots[255].empty());
}

TEST(LibraryReader, DropsATrailingPartAndReadsADumpFromItsHeaderOn) {
  // 7 + 65536 + 2 = 65545 bytes makes 256 whole records with 9 bytes left over. Records are cut
  // from byte 0, so slot 0 starts with the header, and the trailing 9 bytes are dropped.
  const Bytes dump = "HEADER!" + TestSounds(256) + "cs";
  std::vector<Bytes> slots(256);
  EXPECT_EQ(ReadLibrary(dump, slots), 256);
  EXPECT_EQ(slots[0], dump.substr(0, 256));
  EXPECT_EQ(slots[255], dump.substr(255 * 256, 256));

  // The 255 bytes after two records do not form a record, so 2 is returned and slot 2 is emptied.
  EXPECT_EQ(ReadLibrary(TestSounds(2) + Bytes(255, 'x'), slots), 2);
  EXPECT_TRUE(slots[2].empty());
}

TEST(LibraryReader, RecordsBeyondTheLastSlotAreIgnored) {
  std::vector<Bytes> slots(128);
  // 200 records into 128 slots: the count stops at the number of slots.
  EXPECT_EQ(ReadLibrary(TestMultis(200), slots), 128);
  EXPECT_EQ(slots[127], TestMulti(127));
}

}  // namespace
}  // namespace vexlo
