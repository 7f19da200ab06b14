/*
 * Tests reading a dropped file by its contents and then placing it on a sound or multi row.
 * ReadDroppedFile sorts a file into loose sounds and multis, whole-bank flags, a waves kind, or a
 * refusal text. DoesNotFit and the DropFileOn*Row functions then decide whether a row takes it,
 * write into the Workspace as one undo step, and report on the observer's status line. The phantom
 * tests cover the question asked before slots that already hold records are replaced, and the
 * count of such slots.
 */
#include "library/dropped_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/temp_folder.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "library/file_drops.h"
#include "library/phantom_ops.h"
#include "midi/messages.h"
#include "midi/ports/recording_output.h"
#include "support/quiet_input.h"
#include "support/recording_sink.h"
#include "support/scripted_dialogs.h"
#include "test_records.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

class DroppedFileTest : public TempFolderTest {
 protected:
  // Writes the file into the per-test folder and returns its path.
  fs::path File(const std::string& name, const Bytes& contents) {
    const fs::path path = folder_ / name;
    EXPECT_TRUE(WriteFileAtomically(path, contents));
    return path;
  }
};

std::vector<Bytes> Split(const Bytes& joined) {
  std::vector<Bytes> records;
  // The last piece is shorter when the length is not a multiple of kRecordSize.
  for (std::size_t at = 0; at < joined.size(); at += kRecordSize) records.push_back(joined.substr(at, kRecordSize));
  return records;
}

TEST_F(DroppedFileTest, EachKindIsReadByWhatItHolds) {
  const Bytes banks = TestSounds(256);
  const Bytes multis = TestMultis(128);
  const Bytes one_sound = *SingleSoundFile(0, 0, 3, TestSound(3));
  const Bytes one_multi = *SingleMultiFile(0, 7, TestMulti(7));
  struct Case {
    const char* name;
    Bytes contents;
    std::vector<Bytes> sounds;
    std::vector<Bytes> multis;
    // These flags mark a file that is a whole bank, unlike a loose list such as .zsl. waves names
    // a wave file's kind, and refusal holds the text given instead of records.
    bool sound_banks;
    bool multi_bank;
    std::string waves;
    std::string refusal;
  };
  // A bare bank, its dump and a multi bank set the whole-bank flags, while single dumps and list
  // files give records only. A file that holds nothing usable gets a refusal that names the file.
  const Case cases[] = {
      {"banks.zsb", banks, Split(banks), {}, true, false, "", ""},
      {"banks.syx", SoundBanksDumpFile(0, banks), Split(banks), {}, true, false, "", ""},
      {"multis.zmb", multis, {}, Split(multis), false, true, "", ""},
      {"one.zss", one_sound, {TestSound(3)}, {}, false, false, "", ""},
      {"one.syx", one_multi, {}, {TestMulti(7)}, false, false, "", ""},
      {"pads.zsl", TestSounds(5), Split(TestSounds(5)), {}, false, false, "", ""},
      {"set.zml", TestMultis(2), {}, Split(TestMultis(2)), false, false, "", ""},
      // Several dumps, and what is not the instrument's (an identity request) passed over.
      {"mixed.syx", one_sound + msg::IdentityRequest() + one_multi + *SingleSoundFile(0, 1, 9, TestSound(9)),
       {TestSound(3), TestSound(9)}, {TestMulti(7)}, false, false, "", ""},
      {"waves.wvu", Bytes(34250, '\0'), {}, {}, false, false, "user waves", ""},
      {"other.syx", msg::IdentityRequest(), {}, {}, false, false, "",
       "other.syx holds no sound or multi dump of the MicroWave."},
      {"notes.txt", "hello", {}, {}, false, false, "", "notes.txt is no file of the MicroWave (5 bytes)."},
      {"noise.zsl", Bytes(512, '\x7F'), {}, {}, false, false, "",
       "noise.zsl holds no sounds: 2 of its 2 records are full of values out of range."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DroppedFile file = ReadDroppedFile(File(c.name, c.contents));
    EXPECT_EQ(file.sounds, c.sounds);
    EXPECT_EQ(file.multis, c.multis);
    EXPECT_EQ(file.sound_banks, c.sound_banks);
    EXPECT_EQ(file.multi_bank, c.multi_bank);
    EXPECT_EQ(file.waves, c.waves);
    EXPECT_EQ(file.refusal, c.refusal);
  }
  // A missing file is refused with a read message instead of failing.
  EXPECT_EQ(ReadDroppedFile(folder_ / "gone.zss").refusal, "gone.zss could not be read.");
}

TEST_F(DroppedFileTest, AFileThatDoesNotFitSaysWhatItHolds) {
  const DroppedFile multis = ReadDroppedFile(File("set.zml", TestMultis(2)));
  // An empty text means the file suits the row kind; otherwise the message names what the file
  // holds.
  EXPECT_EQ(DoesNotFit(multis, RecordKind::kSound), "set.zml holds multis, not sounds.");
  EXPECT_EQ(DoesNotFit(multis, RecordKind::kMulti), "");
  const DroppedFile waves = ReadDroppedFile(File("tables.wtu", Bytes(8480, '\0')));
  // A wave file fits neither kind of row, and the message points to the editor that loads it.
  EXPECT_EQ(DoesNotFit(waves, RecordKind::kSound), "tables.wtu holds user wavetables: the Wave Library's editor loads it.");
}

class DropOnRowTest : public DroppedFileTest {
 protected:
  void SetUp() override {
    DroppedFileTest::SetUp();
    // Slot n of bank b holds TestSound(b * 128 + n), so any slot can be checked against its own
    // test sound.
    for (int b = 0; b < kBankCount; ++b) {
      for (int n = 0; n < kSoundsPerBank; ++n) workspace_.sound_banks[b][n] = TestSound(b * 128 + n);
    }
    for (int n = 0; n < kMultiCount; ++n) workspace_.multi_bank[n] = TestMulti(n);
    std::string error;
    // Port 0 is opened so that anything a drop sent would show in Messages(); the error text is
    // not checked.
    output_.Open(0, error);
  }

  class Observer : public WorkspaceObserver {
   public:
    // Only the latest status text is kept.
    void StatusText(const std::string& text) override { status = text; }
    std::string status;
  };

  Workspace workspace_;
  test::QuietInput instrument_in_;
  test::QuietInput keyboard_in_;
  test::ScriptedDialogs dialogs_;
  test::RecordingSink sink_;
  Observer observer_;
  RecordingOutput output_;
  // Declared after every object it refers to, so those are built before FileCommands receives
  // them.
  FileCommands files_{workspace_, dialogs_, instrument_in_, keyboard_in_, observer_, sink_};
};

TEST_F(DropOnRowTest, SeveralSoundsTakeTheRowsFromTheDropOnAsOneStepAndStopAtB128) {
  const SoundBanks before = workspace_.sound_banks;
  // Four sounds, the first being test sound 1000, as the checks below show.
  const DroppedFile file = ReadDroppedFile(File("pads.zsl", TestSounds(4, 1000)));
  // Row 126 of bank B is B127, so only two of the four sounds fit; the empty return means nothing
  // was refused.
  EXPECT_EQ(DropFileOnSoundRow(files_, workspace_, output_, observer_, file, 1, 126), "");
  EXPECT_EQ(workspace_.sound_banks[1][126], TestSound(1000));
  EXPECT_EQ(workspace_.sound_banks[1][127], TestSound(1001));
  EXPECT_EQ(workspace_.sound_banks[1][125], before[1][125]);
  EXPECT_EQ(observer_.status, "Dropped 2 sounds of pads.zsl on B127..B128 (2 left out after B128)");
  // Nothing goes to the instrument: a drop stores into the banks only.
  EXPECT_TRUE(output_.Messages().empty());
  EXPECT_EQ(workspace_.history.UndoName(), "Drop pads.zsl on B127");
  ASSERT_TRUE(workspace_.history.Undo(workspace_));
  // A single undo restores every slot the drop touched.
  EXPECT_EQ(workspace_.sound_banks, before);
}

TEST_F(DropOnRowTest, ABankFileLoadsAsTheFileMenuDoesAndAFileOfTheOtherKindIsRefused) {
  const DroppedFile banks = ReadDroppedFile(File("all.zsb", TestSounds(256, 300)));
  // A whole-bank file replaces both banks whatever row it lands on, so A001 gets the file's first
  // sound.
  EXPECT_EQ(DropFileOnSoundRow(files_, workspace_, output_, observer_, banks, 0, 40), "");
  EXPECT_EQ(workspace_.sound_banks[0][0], TestSound(300));
  EXPECT_EQ(workspace_.history.UndoName(), "Load Sound Banks");

  const MultiBank multis_before = workspace_.multi_bank;
  // The refusal comes back as text, and the multi bank stays untouched.
  EXPECT_EQ(DropFileOnMultiRow(files_, workspace_, output_, observer_, banks, 3), "all.zsb holds sounds, not multis.");
  EXPECT_EQ(workspace_.multi_bank, multis_before);

  const DroppedFile one = ReadDroppedFile(File("one.zsm", *SingleMultiFile(0, 0, TestMulti(77))));
  // The multi lands on row 3, shown as 004, rather than at location 0 from its header.
  EXPECT_EQ(DropFileOnMultiRow(files_, workspace_, output_, observer_, one, 3), "");
  EXPECT_EQ(workspace_.multi_bank[3], TestMulti(77));
  EXPECT_EQ(workspace_.history.UndoName(), "Drop on multi 004");
}

TEST_F(DropOnRowTest, AMixedFileSaysWhatItHoldsThatTheRowsDoNotTake) {
  // The dumps' own locations are ignored: each drop places its records from the target row onward,
  // in file order.
  const Bytes sound_dumps = msg::SoundDump(0, msg::kBankA, 0, TestSound(500)) + msg::SoundDump(0, msg::kBankB, 3, TestSound(501));
  const Bytes multi_dumps = msg::MultiDump(0, msg::kMultiLocation, 0, TestMulti(60)) +
                            msg::MultiDump(0, msg::kMultiLocation, 1, TestMulti(61)) +
                            msg::MultiDump(0, msg::kMultiLocation, 2, TestMulti(62));
  const Bytes wave_dump = msg::WaveDump(0, 1000, Bytes(128, '\x05'));
  struct Case {
    const char* name;
    Bytes contents;
    bool on_sounds;
    std::string status;
  };
  const Case cases[] = {
      {"mixed.syx", sound_dumps + multi_dumps + wave_dump, true,
       "Dropped 2 sounds of mixed.syx on A011..A012; 3 multis and 1 wave dump in the file were not placed here"},
      {"mixed.syx", sound_dumps + multi_dumps + wave_dump, false,
       "Dropped 3 multis of mixed.syx on multi 011..013; 2 sounds and 1 wave dump in the file were not placed here"},
      {"one.syx", msg::SoundDump(0, msg::kBankA, 0, TestSound(500)) + multi_dumps.substr(0, 265), true,
       "Dropped 1 sound of one.syx on A011; 1 multi in the file was not placed here"},
      {"one.syx", msg::SoundDump(0, msg::kBankA, 0, TestSound(500)) + multi_dumps.substr(0, 265), false,
       "Dropped 1 multi of one.syx on multi 011; 1 sound in the file was not placed here"},
      {"sounds.syx", sound_dumps, true, "Dropped 2 sounds of sounds.syx on A011..A012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const DroppedFile file = ReadDroppedFile(File(c.name, c.contents));
    // Every case drops on row 10, shown as 011. Records the row kind does not take are counted in
    // the status, not refused.
    const std::string refused = c.on_sounds ? DropFileOnSoundRow(files_, workspace_, output_, observer_, file, 0, 10)
                                            : DropFileOnMultiRow(files_, workspace_, output_, observer_, file, 10);
    EXPECT_EQ(refused, "");
    EXPECT_EQ(observer_.status, c.status);
  }
  // The last case put its second sound at slot 11, and the second mixed case put its third multi
  // at slot 12.
  EXPECT_EQ(workspace_.sound_banks[0][11], TestSound(501));
  EXPECT_EQ(workspace_.multi_bank[12], TestMulti(62));
}

TEST(PhantomReplaceQuestion, NamesTheOneRecordItReplacesAndCountsMany) {
  PhantomBank bank;
  bank.entries.resize(kPhantomSoundSlots);
  bank.entries[3] = TestSound(3);
  bank.entries[9] = TestSound(9);
  bank.entries[200] = TestSound(200);
  // Slots 4..8 are all empty, so no question is asked.
  EXPECT_EQ(PhantomReplaceQuestion(bank, RecordKind::kSound, 0, 4, 5, "pads.zsl"), "");
  // Slots 2..6 reach only slot 3, so the question names that record. Both labels count from 1, and
  // phantom 0 shows as "Phantom 1".
  EXPECT_EQ(PhantomReplaceQuestion(bank, RecordKind::kSound, 0, 2, 5, "pads.zsl"),
            "pads.zsl dropped on Phantom 1 A003 replaces \"" + StatusName(SoundName(TestSound(3))) +
                "\" in A004. Replace it?");
  // 256 slots from 0 reach slots 3, 9 and 200, and slot 200 is bank B's 73rd place, so the run
  // reads A004 to B073.
  EXPECT_EQ(PhantomReplaceQuestion(bank, RecordKind::kSound, 2, 0, 256, "all.syx"),
            "all.syx dropped on Phantom 3 A001 replaces 3 sounds of Phantom 3, A004 to B073. Replace them?");

  PhantomBank multis;
  multis.entries.resize(kPhantomMultiSlots);
  multis.entries[0] = TestMulti(0);
  multis.entries[1] = TestMulti(1);
  EXPECT_EQ(PhantomReplaceQuestion(multis, RecordKind::kMulti, 0, 0, 2, "set.zml"),
            "set.zml dropped on Phantom Multi 1 M001 replaces 2 multis of Phantom Multi 1, M001 to M002. Replace them?");
}

TEST(HeldSlots, CountsTheRecordsARunOfSlotsWouldReplace) {
  PhantomBank bank;
  bank.entries.resize(8);
  bank.entries[2] = TestSound(2);
  bank.entries[7] = TestSound(7);
  // Held entries are counted in slots from..from+count-1. Slots 0..1 hold none and 1..2 hold slot
  // 2; from 2, a count of 100 reaches slots 2 and 7 of the 8 entries.
  EXPECT_EQ(HeldSlots(bank, 0, 2), 0);
  EXPECT_EQ(HeldSlots(bank, 1, 2), 1);
  EXPECT_EQ(HeldSlots(bank, 2, 100), 2);
}

}  // namespace
}  // namespace vexlo
