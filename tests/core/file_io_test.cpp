/*
 * Tests the file helpers in a fresh temporary folder for each test. WriteFileAtomically and
 * WriteFilesAtomically replace a target by writing a temporary file and renaming it. ReadWholeFile
 * and FileLength give nullopt for anything that is not a readable file, and CanWriteIn probes a
 * folder. After each call, FolderEntries checks which names remain, so any temporary file left
 * behind would fail the test.
 */
#include "core/file_io.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace vexlo {
namespace {

using FileIo = TempFolderTest;
using ::testing::ElementsAre;

TEST_F(FileIo, WritesAndReadsEveryByte) {
  Bytes contents;
  // The 768 bytes cover each byte value three times, zero bytes included, so reading must not stop
  // at a NUL.
  for (int i = 0; i < 3 * 256; ++i) contents += static_cast<char>(i);
  const auto file = folder_ / "bank.zsb";
  ASSERT_TRUE(WriteFileAtomically(file, contents));
  EXPECT_EQ(ReadWholeFile(file), contents);
  EXPECT_EQ(FileLength(file), contents.size());
  EXPECT_THAT(FolderEntries(), ElementsAre("bank.zsb"));
}

TEST_F(FileIo, ReplacesAFileAndKeepsItsPermissions) {
  const auto file = folder_ / "vexlo.ini";
  ASSERT_TRUE(WriteFileAtomically(file, "old contents, longer than the new"));
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // The replacement keeps the 0640 mode of the file it replaces, and its shorter contents leave no
  // tail of the old ones.
  ASSERT_TRUE(WriteFileAtomically(file, "new"));
  EXPECT_EQ(ReadWholeFile(file), "new");
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_THAT(FolderEntries(), ElementsAre("vexlo.ini"));
}

TEST_F(FileIo, SeveralFilesAtOnceEachWholeOrNotAtAll) {
  ASSERT_TRUE(WriteFileAtomically(folder_ / "b.vxp", "old"));
  // One failing target does not stop the others. The result has one flag per file, in the order
  // given, and the existing b.vxp is replaced.
  const std::vector<bool> written = WriteFilesAtomically(
      {{folder_ / "a.vxp", "first"}, {folder_ / "missing" / "c.vxp", "lost"}, {folder_ / "b.vxp", "second"}});
  EXPECT_EQ(written, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(ReadWholeFile(folder_ / "a.vxp"), "first");
  EXPECT_EQ(ReadWholeFile(folder_ / "b.vxp"), "second");
  EXPECT_THAT(FolderEntries(), ::testing::UnorderedElementsAre("a.vxp", "b.vxp"));
}

TEST_F(FileIo, CanWriteInTriesAFileAndLeavesNothingBehind) {
  EXPECT_TRUE(CanWriteIn(folder_));
  EXPECT_TRUE(FolderEntries().empty());
  EXPECT_FALSE(CanWriteIn(folder_ / "missing"));
  // A plain file where the folder should be stops writes even for root.
  ASSERT_TRUE(WriteFileAtomically(folder_ / "plain", "x"));
  // CanWriteIn fails on a plain file and leaves that file as it was.
  EXPECT_FALSE(CanWriteIn(folder_ / "plain"));
  EXPECT_THAT(FolderEntries(), ElementsAre("plain"));
}

TEST_F(FileIo, EmptyFileReadsAsEmptyNotAsMissing) {
  const auto file = folder_ / "empty";
  ASSERT_TRUE(WriteFileAtomically(file, ""));
  EXPECT_EQ(ReadWholeFile(file), Bytes());
  EXPECT_EQ(FileLength(file), 0u);
}

TEST_F(FileIo, MissingFilesAndFoldersReadAsNothing) {
  EXPECT_EQ(ReadWholeFile(folder_ / "missing"), std::nullopt);
  EXPECT_EQ(FileLength(folder_ / "missing"), std::nullopt);
  // A folder is not read as a file: both calls give nullopt for it.
  EXPECT_EQ(ReadWholeFile(folder_), std::nullopt);
  EXPECT_EQ(FileLength(folder_), std::nullopt);
}

TEST_F(FileIo, WriteIntoAMissingFolderFailsAndLeavesNothing) {
  EXPECT_FALSE(WriteFileAtomically(folder_ / "gone" / "mwsound.dat", "data"));
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(FileIo, FailedRenameRemovesTheTemporaryAndKeepsTheTarget) {
  const auto target = folder_ / "taken";
  // A folder in the target's place makes the rename fail. The call returns false, removes its
  // temporary file, and leaves the folder's contents alone.
  std::filesystem::create_directory(target);
  std::ofstream(target / "inside") << "keep";
  EXPECT_FALSE(WriteFileAtomically(target, "data"));
  EXPECT_THAT(FolderEntries(), ElementsAre("taken"));
  EXPECT_EQ(ReadWholeFile(target / "inside"), "keep");
}

// The id of a process that has ended.
pid_t EndedProcess() {
  // The child exits at once and waitpid reaps it, so its id no longer names a running process.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(FileIo, TheNextWriteRemovesWhatAKilledWriterLeftAndNothingElse) {
  const std::string dead = std::to_string(EndedProcess());
  // The parent process is alive while the test runs, so its id stands for another instance still
  // writing.
  const std::string live = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid());
  const std::vector<std::string> kept = {
      ".mwsound.dat." + live + ".3.tmp",          // another instance, still writing
      ".mwsound.dat." + own + ".900.tmp",         // this process's own
      ".mwmulti.dat." + dead + ".0.tmp",          // another target's: its own next write
      ".mwsound.dat.backup.tmp",                  // not a name the writer makes
      ".mwsound.dat.5." + dead + ".0.tmp",        // the writer of "mwsound.dat.5"
  };
  for (const std::string& name : kept) std::ofstream(folder_ / name) << "x";
  // Temporaries are named ".<target>.<pid>.<n>.tmp". A write removes only those for its own target
  // whose pid has ended, here the two left by the dead process. It keeps every name listed in
  // kept.
  for (const char* n : {"0", "17"}) std::ofstream(folder_ / (".mwsound.dat." + dead + "." + n + ".tmp")) << "half";

  ASSERT_TRUE(WriteFileAtomically(folder_ / "mwsound.dat", "banks"));
  std::vector<std::string> expected = kept;
  expected.push_back("mwsound.dat");
  EXPECT_THAT(FolderEntries(), ::testing::UnorderedElementsAreArray(expected));
}

}  // namespace
}  // namespace vexlo
