/*
 * Tests the Phantom banks: sound banks of 256 slots and multi banks, kept beside the working
 * banks. The first group of tests works on one PhantomBank in memory: sorting, filling, loading
 * and renaming. The file tests save and load all banks through PhantomBankFiles in a temporary
 * folder, and check what is kept for a rescue copy or put aside when damaged. The last group runs
 * changes through DumpPhantomBank and ChangePhantomBank, which add undo steps and notify a
 * WorkspaceObserver.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/file_io.h"
#include "core/temp_folder.h"
#include "library/phantom_dump.h"
#include "library/phantom_files.h"
#include "library/phantom_ops.h"
#include "midi/messages.h"
#include "midi/observer_list.h"
#include "support/recording_sink.h"
#include "test_records.h"

namespace vexlo {
namespace {

// A test sound numbered n with its name replaced, padded with spaces to kNameLength; n keeps
// records with equal names apart.
Bytes Named(const std::string& name, int n = 0) {
  Bytes sound = TestSound(n);
  std::string padded = name;
  padded.resize(kNameLength, ' ');
  sound.replace(kNameOffset, kNameLength, padded);
  return sound;
}

std::vector<std::string> Names(const PhantomBank& bank) {
  std::vector<std::string> names;
  // PhantomSlotName reads each slot's name as a sound name.
  for (const Bytes& slot : bank.entries) names.push_back(PhantomSlotName(RecordKind::kSound, slot));
  return names;
}

// A default PhantomBanks starts with empty slots, as the sort tests expect of every slot they do
// not fill.
PhantomBank EmptySoundBank() { return PhantomBanks().sounds[0]; }

TEST(PhantomSort, CompactsToTheTopAndOrdersTiesByTheKeyText) {
  PhantomBank bank = EmptySoundBank();
  // Collection positions 1..12; "pad" at 3 and 12: the key "...12" sorts before "...3".
  const std::vector<std::pair<int, Bytes>> filled = {
      {0, Named("zeta", 1)},  {2, Named("Alpha", 2)}, {5, Named("pad", 3)},   {9, Named("beta", 4)},
      {20, Named("b", 5)},    {21, Named("c", 6)},    {22, Named("d", 7)},    {23, Named("e", 8)},
      {24, Named("f", 9)},    {25, Named("g", 10)},   {26, Named("h", 11)},   {255, Named("PAD", 12)}};
  // The records are scattered as far as slot 255, so the sort must also move records up to the
  // top.
  for (const auto& [slot, record] : filled) bank.entries[slot] = record;

  ASSERT_TRUE(SortSlots(bank, RecordKind::kSound));
  const std::vector<std::string> names = Names(bank);
  // Case is ignored: "Alpha" comes first, and both spellings of pad fall between "h" and "zeta";
  // the shorter "b" precedes "beta".
  const std::vector<std::string> expected = {"Alpha", "b", "beta", "c", "d", "e", "f", "g", "h", "PAD", "pad", "zeta"};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    std::string padded = expected[k];
    padded.resize(kNameLength, ' ');
    EXPECT_EQ(names[k], padded) << k;
  }
  EXPECT_EQ(bank.entries[9], Named("PAD", 12)) << "position 12 before position 3";
  EXPECT_EQ(bank.entries[10], Named("pad", 3));
  // The twelve records fill slots 0 to 11, and every later slot is left empty.
  for (std::size_t k = expected.size(); k < bank.entries.size(); ++k) EXPECT_TRUE(bank.entries[k].empty()) << k;
}

TEST(PhantomSort, TwentySoundsWithAGapEndInTheFirstTwentySlots) {
  PhantomBank bank = EmptySoundBank();
  for (int k = 0; k < 10; ++k) bank.entries[k] = TestSound(k);
  for (int k = 20; k < 30; ++k) bank.entries[k] = TestSound(k);
  ASSERT_TRUE(SortSlots(bank, RecordKind::kSound));
  // The gap is closed: all twenty records land in slots 0 to 19.
  for (int k = 0; k < 20; ++k) EXPECT_TRUE(IsWholeRecord(bank.entries[k])) << k;
  for (int k = 20; k < 30; ++k) EXPECT_TRUE(bank.entries[k].empty()) << k;
}

TEST(PhantomSort, ANameWithANulChangesNothing) {
  PhantomBank bank = EmptySoundBank();
  bank.entries[0] = Named("zz");
  // A name containing a NUL stops the whole sort: SortSlots returns false and no slot moves.
  bank.entries[3] = Named(std::string("a\0b", 3));
  bank.entries[7] = Named("\xE9t\xE9");  // Latin-1 above 127 sorts after ASCII
  const PhantomBank before = bank;
  EXPECT_FALSE(SortSlots(bank, RecordKind::kSound));
  EXPECT_EQ(bank.entries, before.entries);

  // With that record gone, the sort proceeds.
  bank.entries[3].clear();
  ASSERT_TRUE(SortSlots(bank, RecordKind::kSound));
  EXPECT_EQ(bank.entries[0], Named("zz"));
  // The name with bytes above 127 follows "zz".
  EXPECT_EQ(bank.entries[1], Named("\xE9t\xE9"));
}

TEST(PhantomSort, MultisSortByTheirOwnNameBytes) {
  PhantomBank bank = PhantomBanks().multis[0];
  bank.entries[4] = TestMulti(9);
  // "Multi 1" sorts before "Multi 9" although it sat in the later slot.
  bank.entries[8] = TestMulti(1);
  ASSERT_TRUE(SortSlots(bank, RecordKind::kMulti));
  EXPECT_EQ(bank.entries[0], TestMulti(1));
  EXPECT_EQ(bank.entries[1], TestMulti(9));
}

TEST(PhantomFill, PutRecordsAndFillEmptySlotsTakeWholeRecordsOnly) {
  PhantomBank bank = EmptySoundBank();
  const std::vector<Bytes> kids = {TestSound(1), Bytes(100, 'x'), TestSound(2), TestSound(3)};
  // From slot 254 only two slots remain. The 100-byte entry is skipped without using a slot,
  // TestSound(1) and TestSound(2) go in, and TestSound(3) is dropped. The returned count is the
  // number of records placed.
  EXPECT_EQ(PutRecords(bank, 254, kids), 2) << "the bank ends after slot 255";
  EXPECT_EQ(bank.entries[254], TestSound(1));
  EXPECT_EQ(bank.entries[255], TestSound(2));
  // A record of the wrong length and a slot past 255 are both refused.
  EXPECT_FALSE(PutRecord(bank, 3, Bytes(255, 'x')));
  EXPECT_FALSE(PutRecord(bank, 256, TestSound(1)));

  // Three empty slots, five offspring: three go in, two are dropped.
  for (int k = 0; k < 254; ++k) bank.entries[k] = TestSound(k);
  // Slot 255 still holds TestSound(2), so after these clears only slots 5, 60 and 254 are empty.
  bank.entries[5].clear();
  bank.entries[60].clear();
  bank.entries[254].clear();
  const std::vector<Bytes> five = {TestSound(71), TestSound(72), TestSound(73), TestSound(74), TestSound(75)};
  // Empty slots are filled in ascending order with the offspring in their given order; the two
  // left over are not placed.
  EXPECT_EQ(FillEmptySlots(bank, five), 3);
  EXPECT_EQ(bank.entries[5], TestSound(71));
  EXPECT_EQ(bank.entries[60], TestSound(72));
  EXPECT_EQ(bank.entries[254], TestSound(73));
}

TEST(PhantomFill, FilledSlotsCountsWhatAFillFromASlotWouldOverwrite) {
  PhantomBank bank = EmptySoundBank();
  for (const int slot : {3, 5, 255}) bank.entries[slot] = TestSound(slot);
  // With slots 3, 5 and 255 filled, each case counts the filled slots among count slots starting
  // at slot, clipped to 0..255. For example, 3+3 covers 3, 4 and 5 and gives 2; 250+20 stops at
  // 255 and gives 1; -2+6 keeps only 0 to 3 and finds slot 3; a count of 0 or a start of 256 gives
  // 0.
  const struct {
    int slot, count, filled;
  } cases[] = {{0, 3, 0}, {0, 4, 1}, {3, 3, 2}, {4, 1, 0}, {250, 20, 1}, {-2, 6, 1}, {5, 0, 0}, {256, 4, 0}};
  for (const auto& c : cases) EXPECT_EQ(FilledSlots(bank, c.slot, c.count), c.filled) << c.slot << "+" << c.count;
}

TEST(PhantomFill, LoadFromBankBLeavesTheASlots) {
  PhantomBank bank = EmptySoundBank();
  bank.entries[0] = TestSound(500);
  SoundBanks banks;
  for (int b = 0; b < 2; ++b) {
    for (int n = 0; n < 128; ++n) banks[b][n] = TestSound(b * 128 + n);
  }
  // With false then true, only the second bank is loaded, into slots 128 to 255; slot 0 keeps its
  // sound and slot 1 stays empty.
  LoadFromSoundBanks(bank, banks, false, true);
  EXPECT_EQ(bank.entries[0], TestSound(500));
  EXPECT_TRUE(bank.entries[1].empty());
  EXPECT_EQ(bank.entries[128], TestSound(128));
  EXPECT_EQ(bank.entries[255], TestSound(255));
}

TEST(PhantomFill, LibraryDataOfAWrongLengthLeavesTheBankAlone) {
  PhantomBank bank = EmptySoundBank();
  bank.entries[9] = TestSound(9);
  // 771 bytes is not a whole number of 256-byte sounds, so the load is refused with a message that
  // names the file.
  const std::optional<std::string> refused = LoadLibraryData(bank, RecordKind::kSound, TestSounds(3) + "xyz", "odd.zsl");
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("odd.zsl"), std::string::npos);
  EXPECT_EQ(bank.entries[9], TestSound(9));

  // A good library returns no message and replaces the whole bank: slot 2 gets the third record,
  // TestSound(22).
  EXPECT_FALSE(LoadLibraryData(bank, RecordKind::kSound, TestSounds(3, 20), "three.zsl"));
  EXPECT_EQ(bank.entries[2], TestSound(22));
  EXPECT_TRUE(bank.entries[9].empty()) << "the bank is emptied first";

  // A bank dump gives its banks, not its header.
  EXPECT_FALSE(LoadLibraryData(bank, RecordKind::kSound, msg::SoundBankDump(0, TestSounds(256)), "all.syx"));
  // The 256 records of the dump fill slots 0 to 255 in order.
  EXPECT_EQ(bank.entries[0], TestSound(0));
  EXPECT_EQ(bank.entries[255], TestSound(255));
}

TEST(PhantomFill, LibraryDataMostlyOutOfRangeIsRefusedAndAFewStrayBytesAreKept) {
  // Ten 256-byte records' worth of repeated ASCII text, which the load judges as records full of
  // out-of-range values.
  Bytes text;
  while (text.size() < 10 * 256) text += "Pads and basses for the live set, version 3.\r\n";
  text.resize(10 * 256);
  PhantomBank bank = EmptySoundBank();
  bank.entries[9] = TestSound(9);
  EXPECT_EQ(LoadLibraryData(bank, RecordKind::kSound, text, "notes.txt"),
            "notes.txt holds no sounds: 10 of its 10 records are full of values out of range. The bank is unchanged.");
  // The refused load leaves slot 9 as it was.
  EXPECT_EQ(bank.entries[9], TestSound(9));
  PhantomBank multis = PhantomBanks().multis[0];
  // The same text is refused as multis too.
  EXPECT_TRUE(LoadLibraryData(multis, RecordKind::kMulti, text, "notes.txt"));

  Bytes library = TestSounds(10);
  // One byte of record 3 is set to 0xC8. The load still succeeds, and that record is stored with
  // the byte as it is.
  library[3 * 256 + 64] = static_cast<char>(0xC8);
  EXPECT_FALSE(LoadLibraryData(bank, RecordKind::kSound, library, "pads.zsl"));
  EXPECT_EQ(bank.entries[3], library.substr(3 * 256, 256));
}

TEST(PhantomRename, CutsOrPadsToSixteenAndBlanksControlCharacters) {
  Bytes sound = TestSound(1);
  // A name over 16 characters is cut to 16.
  ASSERT_TRUE(RenameRecord(sound, RecordKind::kSound, "A twenty char name!!"));
  EXPECT_EQ(SoundName(sound), "A twenty char na");
  // The NUL is written as a space and the rest is padded with spaces.
  ASSERT_TRUE(RenameRecord(sound, RecordKind::kSound, std::string("a\0c", 3)));
  EXPECT_EQ(SoundName(sound), "a c             ");
  Bytes empty;
  // An empty record has no name field to write, so the rename fails.
  EXPECT_FALSE(RenameRecord(empty, RecordKind::kSound, "x"));
}

// Each test gets the temporary folder folder_ from TempFolderTest.
class PhantomFilesTest : public TempFolderTest {};

TEST_F(PhantomFilesTest, BanksWithTheirNamesComeBackAfterARestart) {
  PhantomBanks banks;
  banks.sounds[0].name = "Pads.zsl";
  banks.sounds[0].entries[0] = TestSound(1);
  banks.sounds[0].entries[200] = TestSound(2);
  for (int k = 0; k < 256; ++k) banks.sounds[14].entries[k] = TestSound(k);
  banks.multis[3].entries[127] = TestMulti(4);
  banks.multis[7].name = "Only a name";

  PhantomBankFiles files;
  ASSERT_TRUE(files.Save(folder_, banks));
  // Files exist only for sounds 0 (a name and two records), sounds 14 (full), multis 3 (one
  // record) and multis 7 (a name alone). The listing starts with the sound banks in bank order and
  // counts each file's records.
  const std::vector<PhantomFileEntry> listed = ListPhantomFiles(folder_);
  ASSERT_EQ(listed.size(), 4u) << "untouched banks keep no file";
  EXPECT_EQ(listed[0].name, "Pads.zsl");
  EXPECT_EQ(listed[0].records, 2);
  EXPECT_EQ(listed[1].records, 256);

  PhantomBanks read;
  PhantomBankFiles again;
  // Load returns no message when every file reads back.
  EXPECT_FALSE(again.Load(folder_, read));
  // Names as well as slots come back for every bank.
  for (int n = 0; n < kPhantomBankCount; ++n) {
    EXPECT_EQ(read.sounds[n].name, banks.sounds[n].name);
    EXPECT_EQ(read.sounds[n].entries, banks.sounds[n].entries) << n;
    EXPECT_EQ(read.multis[n].name, banks.multis[n].name);
    EXPECT_EQ(read.multis[n].entries, banks.multis[n].entries) << n;
  }

  // Emptied under its first name, a bank loses its file.
  read.multis[3].entries[127].clear();
  // Multis 3 has no name, so once emptied it has nothing to store, and Save removes its file.
  ASSERT_TRUE(again.Save(folder_, read));
  EXPECT_FALSE(std::filesystem::exists(PhantomBankFile(folder_, RecordKind::kMulti, 3)));
}

TEST_F(PhantomFilesTest, WhatASaveCouldNotWriteIsThereForARescueCopy) {
  PhantomBanks banks;
  banks.sounds[0].entries[5] = TestSound(1);
  banks.multis[2].name = "Live set";
  PhantomBankFiles files;
  ASSERT_TRUE(files.Save(folder_, banks));
  // Right after a good save, nothing is unsaved.
  EXPECT_TRUE(files.Unsaved(banks).empty());

  // The folder replaced by a plain file: no bank file can be written.
  std::filesystem::remove_all(folder_ / kPhantomFolder);
  // A plain file where the phantom folder belongs makes every bank file write fail.
  ASSERT_TRUE(WriteFileAtomically(folder_ / kPhantomFolder, "not a folder"));
  banks.sounds[0].entries[6] = TestSound(2);
  banks.sounds[9].name = "New bank";
  EXPECT_FALSE(files.Save(folder_, banks));

  // Unsaved goes by what the last good save wrote, not by the disk. Sounds 0 changed and sounds 9
  // gained a name, so both are listed. Multis 2 is unchanged since that save and is left out,
  // although remove_all deleted its file.
  const std::vector<RescueFile> unsaved = files.Unsaved(banks);
  ASSERT_EQ(unsaved.size(), 2u) << "the unchanged multi bank is on disk";
  // Rescue names are relative paths with the bank counted from 01: index 0 gives sounds-01 and
  // index 9 gives sounds-10. The contents are the bank encoded as a save would write it.
  EXPECT_EQ(unsaved[0].name, "phantom/sounds-01.vxp");
  EXPECT_EQ(unsaved[0].contents, EncodePhantomBank(RecordKind::kSound, banks.sounds[0]));
  EXPECT_EQ(unsaved[1].name, "phantom/sounds-10.vxp");
  EXPECT_EQ(unsaved[1].contents, EncodePhantomBank(RecordKind::kSound, banks.sounds[9]));
}

TEST_F(PhantomFilesTest, ADamagedFileIsSkippedAndKeptWhileTheOthersLoad) {
  PhantomBanks banks;
  banks.sounds[1].entries[0] = TestSound(1);
  banks.sounds[2].entries[0] = TestSound(2);
  banks.multis[0].entries[0] = TestMulti(3);
  ASSERT_TRUE(PhantomBankFiles().Save(folder_, banks));

  // Index 2 is stored in the file named sounds-03.vxp.
  const std::filesystem::path damaged = PhantomBankFile(folder_, RecordKind::kSound, 2);
  Bytes contents = *ReadWholeFile(damaged);
  // The damages are: one byte short, only the first 20 bytes, one byte extra, and (below) one bit
  // flipped at byte 40.
  const std::vector<Bytes> damages = {contents.substr(0, contents.size() - 1),
                                      contents.substr(0, 20), contents + "x"};
  Bytes flipped = contents;
  flipped[40] ^= 1;
  for (const Bytes& bad : {damages[0], damages[1], damages[2], flipped}) {
    SCOPED_TRACE(bad.size());
    ASSERT_TRUE(WriteFileAtomically(damaged, bad));
    PhantomBanks read;
    PhantomBankFiles files;
    // Each damage gives a message naming the file, while the other two banks still load.
    const std::optional<std::string> message = files.Load(folder_, read);
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("sounds-03.vxp"), std::string::npos);
    EXPECT_EQ(read.sounds[1].entries[0], TestSound(1));
    EXPECT_EQ(read.multis[0].entries[0], TestMulti(3));
    // The damaged bank is left empty.
    EXPECT_TRUE(read.sounds[2].entries[0].empty());
    // Put aside, so saving the empty bank does not overwrite what may be rescued.
    EXPECT_FALSE(std::filesystem::exists(damaged));
    std::filesystem::path kept = damaged;
    kept += ".damaged";
    // The file is renamed with ".damaged" appended and keeps the damaged bytes.
    EXPECT_EQ(*ReadWholeFile(kept), bad);
    ASSERT_TRUE(files.Save(folder_, read));
    // Saving the emptied bank writes no file in its place and leaves the kept copy alone.
    EXPECT_EQ(*ReadWholeFile(kept), bad);
    // Removed so that each damage is checked on its own.
    std::filesystem::remove(kept);
  }
}

TEST_F(PhantomFilesTest, DumpAsksFirstThenTheWorkingBanksTakeTheBankAsOneStep) {
  Workspace workspace;
  workspace.data_dir = folder_;
  for (auto& bank : workspace.sound_banks) bank.fill(InitSound());
  const SoundBanks before = workspace.sound_banks;
  test::RecordingSink messages;
  ObserverList observer;
  WorkingBankDumps dumps(workspace, observer);
  PhantomBank& bank = workspace.phantom.sounds[2];
  // Fills 255 of the 256 slots of Phantom 3 (index 2).
  for (int k = 0; k < 255; ++k) bank.entries[k] = TestSound(k);

  // An incomplete bank is refused with a message and no question.
  EXPECT_FALSE(DumpPhantomBank(workspace, RecordKind::kSound, 2, dumps, observer, messages));
  EXPECT_EQ(messages.messages, std::vector<std::string>{"Sound Banks (A & B) not complete!"});
  EXPECT_TRUE(messages.questions.empty()) << "an incomplete bank is not offered";

  bank.entries[255] = TestSound(255);
  // Now that the bank is full, the dump asks first. The sink's answer is not yet true, so the
  // answer is no and the dump returns false.
  EXPECT_FALSE(DumpPhantomBank(workspace, RecordKind::kSound, 2, dumps, observer, messages));
  ASSERT_EQ(messages.questions.size(), 1u);
  EXPECT_NE(messages.questions[0].find("Phantom 3"), std::string::npos) << messages.questions[0];
  EXPECT_NE(messages.questions[0].find("256 sounds"), std::string::npos) << messages.questions[0];
  EXPECT_TRUE(workspace.sound_banks == before) << "no: nothing changes";
  // The refused dump adds no undo step.
  EXPECT_EQ(workspace.history.UndoName(), "");

  messages.answer = true;
  // Slots 0 to 127 go to bank A and 128 to 255 to bank B, so the last phantom slot ends up as
  // B128.
  ASSERT_TRUE(DumpPhantomBank(workspace, RecordKind::kSound, 2, dumps, observer, messages));
  EXPECT_EQ(workspace.sound_banks[0][0], TestSound(0));
  EXPECT_EQ(workspace.sound_banks[1][127], TestSound(255));
  EXPECT_EQ(*ReadWholeFile(folder_ / "mwsound.dat"), TestSounds(256)) << "the working file is written too";
  // The whole dump is one undo step named after the bank; undoing it restores both working banks.
  EXPECT_EQ(workspace.history.UndoName(), "Dump Phantom 3");
  ASSERT_TRUE(workspace.history.Undo(workspace));
  EXPECT_TRUE(workspace.sound_banks == before);
}

// The Phantom banks the windows are told about, as (multis, bank).
struct PhantomNotices : WorkspaceObserver {
  // Records each bank-change notice as (multis, bank index).
  void PhantomBankChanged(bool multis, int bank) override { changed.emplace_back(multis, bank); }
  // Each seen record must come from a Phantom bank; its place text and bytes are kept in the order
  // received.
  void RecordsSeen(const std::vector<SeenRecord>& records) override {
    for (const SeenRecord& record : records) {
      EXPECT_EQ(record.origin, OriginKind::kPhantom);
      seen.emplace_back(record.place, record.record);
    }
  }
  std::vector<std::pair<bool, int>> changed;
  std::vector<std::pair<std::string, Bytes>> seen;  // place, record
};

TEST(PhantomChange, AChangeThatFailsOrChangesNothingIsNoStepAndNoNotice) {
  Workspace workspace;
  PhantomNotices notices;
  PhantomBank& bank = workspace.phantom.sounds[1];
  bank.entries[0] = Named("pad", 1);
  bank.entries[9] = Named("odd", 2);
  // A NUL as the first name byte makes the sort refuse the bank.
  bank.entries[9][kNameOffset] = '\0';
  const PhantomBank before = bank;
  const auto sort = [](PhantomBank& b) { return SortSlots(b, RecordKind::kSound); };
  const auto clear = [](PhantomBank& b) {
    ClearBank(b);
    return true;
  };

  // The refused sort returns false and adds no undo step.
  EXPECT_FALSE(ChangePhantomBank(workspace, notices, RecordKind::kSound, 1, "Sort Phantom 2", sort));
  EXPECT_EQ(workspace.history.UndoName(), "");
  EXPECT_TRUE(ChangePhantomBank(workspace, notices, RecordKind::kSound, 1, "Clear Phantom 2", clear));
  EXPECT_EQ(workspace.history.UndoName(), "Clear Phantom 2");
  // Clearing an empty bank returns true but changes nothing. No second step is added and no second
  // notice is sent, so only one (false, 1) is recorded.
  EXPECT_TRUE(ChangePhantomBank(workspace, notices, RecordKind::kSound, 1, "Clear Phantom 2 again", clear));
  EXPECT_EQ(workspace.history.UndoName(), "Clear Phantom 2") << "an empty bank cleared again";
  EXPECT_EQ(notices.changed, (std::vector<std::pair<bool, int>>{{false, 1}}));

  // Undoing the clear restores the records, the NUL one included.
  ASSERT_TRUE(workspace.history.Undo(workspace));
  EXPECT_EQ(bank.entries, before.entries);
}

TEST(PhantomChange, TheRecordsABankDidNotHoldBeforeAreSeenAtTheirSlots) {
  Workspace workspace;
  PhantomNotices notices;
  const Bytes pad = Named("pad", 1);
  const Bytes bass = Named("bass", 2);
  const Bytes lead = Named("lead", 3);
  workspace.phantom.sounds[2].entries[0] = pad;
  const std::vector<Bytes> offspring = {pad, bass, lead};
  // FillEmptySlots puts pad, bass and lead into slots 1, 2 and 3, after the pad already in slot 0.
  ChangePhantomBank(workspace, notices, RecordKind::kSound, 2, "Fill", [&](PhantomBank& b) {
    return FillEmptySlots(b, offspring) > 0;
  });
  using Seen = std::vector<std::pair<std::string, Bytes>>;
  // A place names the bank counted from 1 and the slot counted from A001, so slot 2 of index 2 is
  // "Phantom 3 A003". The new pad is not seen because an equal record was already in the bank.
  EXPECT_EQ(notices.seen, (Seen{{"Phantom 3 A003", bass}, {"Phantom 3 A004", lead}}))
      << "the pad was in the bank already";

  notices.seen.clear();
  ChangePhantomBank(workspace, notices, RecordKind::kSound, 2, "Sort", [](PhantomBank& b) {
    return SortSlots(b, RecordKind::kSound);
  });
  // Sorted by name, bass moves to slot 0.
  EXPECT_EQ(workspace.phantom.sounds[2].entries[0], bass);
  EXPECT_TRUE(notices.seen.empty()) << "a sort only moves records";

  workspace.multi_bank.fill(TestMulti(4));
  workspace.multi_bank[127] = TestMulti(5);
  // The multi bank's 128 records load into an empty phantom multi bank, so every one is seen, the
  // 127 equal copies included.
  ChangePhantomBank(workspace, notices, RecordKind::kMulti, 0, "Load", [&](PhantomBank& b) {
    LoadFromMultiBank(b, workspace.multi_bank);
    return true;
  });
  ASSERT_EQ(notices.seen.size(), 128u);
  EXPECT_EQ(notices.seen[0], (std::pair<std::string, Bytes>{"Phantom Multi 1 M001", TestMulti(4)}));
  EXPECT_EQ(notices.seen[127], (std::pair<std::string, Bytes>{"Phantom Multi 1 M128", TestMulti(5)}));

  // The banks read at start: every record of every bank.
  const std::vector<SeenRecord> all = PhantomRecords(workspace.phantom);
  // Four sounds in Phantom 3 plus 128 multis. The multis come first, and the sound in slot 3 after
  // the sort comes last.
  ASSERT_EQ(all.size(), 4u + 128u);
  EXPECT_EQ(all[0].place, "Phantom Multi 1 M001");
  EXPECT_EQ(all[0].kind, RecordKind::kMulti);
  EXPECT_EQ(all.back().place, "Phantom 3 A004");
  EXPECT_EQ(all.back().kind, RecordKind::kSound);
}

}  // namespace
}  // namespace vexlo
