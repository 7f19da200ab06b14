/*
 * Tests reading and writing the working sound and multi banks, which sit in a workspace's data
 * folder as mwsound.dat and mwmulti.dat. Each test runs in a fresh temporary folder that is set as
 * data_dir. Before each read, the slots are filled with a stale marker record, so a read passes
 * only if it overwrites every slot. When a file is missing or wrongly sized, the read falls back
 * to initial records and rewrites only the sound file. Writes must fail without leaving partial
 * files when the folder is missing, a sound slot is empty or the disk limit is hit.
 */
#include "library/working_banks.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "core/file_io.h"
#include "core/temp_folder.h"
#include "library/bank_files.h"
#include "test_records.h"

namespace vexlo {
namespace {

class WorkingBanks : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // ReadWorkingBanks and WriteWorkingBanks find both files through data_dir, so it must point at
    // the test folder before either is called.
    workspace_.data_dir = folder_;
  }

  std::filesystem::path SoundFile() const { return folder_ / "mwsound.dat"; }
  std::filesystem::path MultiFile() const { return folder_ / "mwmulti.dat"; }

  // Every slot of a workspace that ReadWorkingBanks must overwrite.
  void FillWithStaleRecords(Workspace& workspace) const {
    for (SoundBank& bank : workspace.sound_banks) bank.fill(TestSound(999));
    workspace.multi_bank.fill(TestMulti(999));
  }

  void ExpectInitialSounds(const Workspace& workspace) const {
    for (const SoundBank& bank : workspace.sound_banks) {
      for (const Bytes& sound : bank) ASSERT_EQ(sound, InitSound());
    }
  }

  void ExpectInitialMultis(const Workspace& workspace) const {
    for (const Bytes& multi : workspace.multi_bank) ASSERT_EQ(multi, InitMultiRecord());
  }

  Workspace workspace_;
};

// The sound file a read is expected to leave behind after it falls back: 256 initial sounds, which
// is every slot of all sound banks.
Bytes InitSounds() {
  Bytes sounds;
  for (int i = 0; i < 256; ++i) sounds += InitSound();
  return sounds;
}

TEST_F(WorkingBanks, MissingFilesGiveInitialRecordsAndOnlyTheSoundFileIsWritten) {
  FillWithStaleRecords(workspace_);
  ReadWorkingBanks(workspace_);
  ExpectInitialSounds(workspace_);
  ExpectInitialMultis(workspace_);
  EXPECT_EQ(ReadWholeFile(SoundFile()), InitSounds());
  EXPECT_FALSE(std::filesystem::exists(MultiFile()));
}

TEST_F(WorkingBanks, WronglySizedFilesGiveInitialRecords) {
  // A dump-sized file counts as wrongly sized too.
  const std::pair<Bytes, Bytes> cases[] = {
      {Bytes(), Bytes()},
      {"dupekon" + TestSounds(256) + "cs", "dupekon" + TestMultis(128) + "cs"},
      {TestSounds(256).substr(1), TestMultis(128).substr(1)},
      {TestSounds(256) + "x", TestMultis(128) + "x"},
  };
  for (const auto& [sound_file, multi_file] : cases) {
    ASSERT_TRUE(WriteFileAtomically(SoundFile(), sound_file));
    ASSERT_TRUE(WriteFileAtomically(MultiFile(), multi_file));
    // A fresh workspace per case keeps one case's read from passing only because an earlier case
    // already filled the slots.
    Workspace workspace;
    workspace.data_dir = folder_;
    FillWithStaleRecords(workspace);
    ReadWorkingBanks(workspace);
    // The sound file size tells the cases apart in a failure message, for example 0 for the empty
    // pair.
    SCOPED_TRACE(sound_file.size());
    ExpectInitialSounds(workspace);
    ExpectInitialMultis(workspace);
    EXPECT_EQ(ReadWholeFile(SoundFile()), InitSounds());
    // The multi file is left for the write at shutdown.
    EXPECT_EQ(ReadWholeFile(MultiFile()), multi_file);
  }
}

TEST_F(WorkingBanks, RoundTripKeepsEveryRecord) {
  Bytes sounds = TestSounds(256);
  InstallSoundBanks(BankImageFromFile(sounds), workspace_.sound_banks);
  InstallMultiBank(TestMultis(128), workspace_.multi_bank);
  ASSERT_TRUE(WriteWorkingBanks(workspace_));

  Workspace read;
  read.data_dir = folder_;
  FillWithStaleRecords(read);
  ReadWorkingBanks(read);
  EXPECT_EQ(read.sound_banks, workspace_.sound_banks);
  EXPECT_EQ(read.multi_bank, workspace_.multi_bank);
  // The file's records fill the banks in order, 128 per bank, so record 128 lands in the first
  // slot of the second bank.
  EXPECT_EQ(read.sound_banks[1][0], TestSound(128));
}

TEST_F(WorkingBanks, MissingFolderReportsFailure) {
  workspace_.data_dir = folder_ / "missing";
  ReadWorkingBanks(workspace_);
  ExpectInitialSounds(workspace_);
  EXPECT_FALSE(WriteWorkingBanks(workspace_));
  // The failed write must not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(workspace_.data_dir));
}

TEST_F(WorkingBanks, AnIncompleteSoundBankIsNotWrittenButTheMultisAre) {
  ASSERT_TRUE(WriteWorkingSoundBanks(folder_, TestSounds(256)));
  InstallSoundBanks(BankImageFromFile(InitSounds()), workspace_.sound_banks);
  // One emptied slot makes the sound banks incomplete. The write then reports failure and keeps
  // the old sound file, yet it still replaces the multi file.
  workspace_.sound_banks[1][64].clear();
  InstallMultiBank(TestMultis(128, 5), workspace_.multi_bank);
  EXPECT_FALSE(WriteWorkingBanks(workspace_));
  EXPECT_EQ(ReadWholeFile(SoundFile()), TestSounds(256));
  EXPECT_EQ(ReadWholeFile(MultiFile()), TestMultis(128, 5));
}

// A write that fails halfway (here: the file size limit, as on a full disk)
// must leave both previous files whole.
TEST_F(WorkingBanks, AFailedWriteLeavesTheOldFilesWhole) {
  ASSERT_TRUE(WriteWorkingSoundBanks(folder_, TestSounds(256)));
  ASSERT_TRUE(WriteWorkingMultiBank(folder_, TestMultis(128)));
  InstallSoundBanks(BankImageFromFile(InitSounds()), workspace_.sound_banks);
  workspace_.multi_bank.fill(InitMultiRecord());

  // RLIMIT_FSIZE is lowered to 1000 bytes so any larger write fails partway. SIGXFSZ is ignored so
  // the process gets a write error instead of being killed. Both are restored right after the
  // write, before any check can stop the test.
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small_limit = old_limit;
  small_limit.rlim_cur = 1000;
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small_limit), 0);
  const bool written = WriteWorkingBanks(workspace_);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadWholeFile(SoundFile()), TestSounds(256));
  EXPECT_EQ(ReadWholeFile(MultiFile()), TestMultis(128));
  EXPECT_EQ(FolderEntries().size(), 2u);  // no temporary file left behind
}

}  // namespace
}  // namespace vexlo
