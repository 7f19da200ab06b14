/*
 * Tests the rescue copy. UnsavedFiles gathers the files an unsaved workspace would lose.
 * WriteRescueCopy writes them into a new folder, named from the time by RescueFolderName, under
 * the first folder from RescueParents that takes the whole set. Naming and gathering are checked
 * directly. The writing tests use a temporary folder, block folders with plain files, and check
 * that a failed copy leaves nothing behind.
 */
#include "library/rescue_copy.h"

#include <gtest/gtest.h>

#include "core/config_file.h"
#include "core/file_io.h"
#include "core/temp_folder.h"
#include "library/bank_files.h"
#include "test_records.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;
using RescueCopy = TempFolderTest;

// Builds a std::tm from ordinary numbers: tm_year counts from 1900 and tm_mon from 0, so month 12
// is stored as 11.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

TEST(RescueFolderName, IsTheDateAndTimeSortedAsText) {
  // Every field is zero-padded to a fixed width, year first, so sorting the names as text sorts
  // them by time.
  EXPECT_EQ(RescueFolderName(Time(2026, 12, 13, 14, 3, 22)), "2026-12-13_14-03-22");
  EXPECT_EQ(RescueFolderName(Time(2027, 1, 2, 3, 4, 5)), "2027-01-02_03-04-05");
}

TEST(RescueParents, AreTheUserDataFolderThenTheTemporaryFolder) {
  // The user data folder's rescue subfolder comes first and the temporary folder second; with no
  // data folder, only the temporary one is offered.
  EXPECT_EQ(RescueParents("/home/u/.local/share/vexlo"),
            (std::vector<fs::path>{"/home/u/.local/share/vexlo/rescue", fs::temp_directory_path() / "vexlo-rescue"}));
  EXPECT_EQ(RescueParents({}), std::vector<fs::path>{fs::temp_directory_path() / "vexlo-rescue"});
}

TEST(UnsavedFiles, HoldWhatCouldNotBeWritten) {
  Workspace workspace;
  for (int b = 0; b < kBankCount; ++b) {
    for (int n = 0; n < kSoundsPerBank; ++n) workspace.sound_banks[b][n] = TestSound(b * 128 + n);
  }
  for (int n = 0; n < kMultiCount; ++n) workspace.multi_bank[n] = TestMulti(n);
  const Bytes config = "[Vexlo]\n";

  const auto names = [](const std::vector<RescueFile>& files) {
    std::vector<std::string> list;
    for (const RescueFile& file : files) list.push_back(file.name);
    return list;
  };
  // With both flags true nothing is unsaved. The first flag covers the sound and multi files, and
  // the second covers the configuration.
  EXPECT_TRUE(UnsavedFiles(workspace, true, config, true).empty());
  EXPECT_EQ(names(UnsavedFiles(workspace, true, config, false)), std::vector<std::string>{"vexlo.ini"});
  const std::vector<RescueFile> all = UnsavedFiles(workspace, false, config, false);
  // Each entry holds what that file would hold: all 256 sounds back to back, all 128 multis, and
  // the configuration text as given.
  ASSERT_EQ(names(all), (std::vector<std::string>{"mwsound.dat", "mwmulti.dat", "vexlo.ini"}));
  EXPECT_EQ(all[0].contents, TestSounds(256));
  EXPECT_EQ(all[1].contents, TestMultis(128));
  EXPECT_EQ(all[2].contents, config);
}

TEST_F(RescueCopy, GoesWholeIntoANewFolderOfTheFirstParentThatTakesIt) {
  const std::vector<RescueFile> files = {
      {"mwsound.dat", TestSounds(256)}, {"vexlo.ini", "[Vexlo]\n"}, {"phantom/sounds-01.vxp", "bank"}};
  const fs::path user = folder_ / "user" / "rescue";

  // The first parent takes the copy, so the second parent is never created.
  const auto first = WriteRescueCopy(files, "2026-12-13_14-03-22", {user, folder_ / "tmp"});
  // The same second again: a folder of its own, nothing overwritten.
  const auto second = WriteRescueCopy(files, "2026-12-13_14-03-22", {user, folder_ / "tmp"});

  EXPECT_EQ(first, user / "2026-12-13_14-03-22");
  // A second copy in the same second gets "-2" appended instead of merging into the first copy.
  EXPECT_EQ(second, user / "2026-12-13_14-03-22-2");
  for (const fs::path& folder : {*first, *second}) {
    EXPECT_EQ(ReadWholeFile(folder / "mwsound.dat"), TestSounds(256));
    EXPECT_EQ(ReadWholeFile(folder / "vexlo.ini"), "[Vexlo]\n");
    // A name with a folder part creates that subfolder inside the copy.
    EXPECT_EQ(ReadWholeFile(folder / "phantom" / "sounds-01.vxp"), "bank");
  }
  EXPECT_FALSE(fs::exists(folder_ / "tmp"));
}

TEST_F(RescueCopy, FallsBackToTheNextParentAndLeavesNoHalfCopy) {
  ASSERT_TRUE(WriteFileAtomically(folder_ / "blocked", "a file where a folder should be"));
  const std::vector<RescueFile> files = {{"mwmulti.dat", TestMultis(128)}};

  // The first parent cannot be made under a plain file, so the copy goes to the second parent.
  EXPECT_EQ(WriteRescueCopy(files, "t", {folder_ / "blocked" / "rescue", folder_ / "tmp"}), folder_ / "tmp" / "t");
  EXPECT_EQ(ReadWholeFile(folder_ / "tmp" / "t" / "mwmulti.dat"), TestMultis(128));

  // A file that cannot be written anywhere: no parent keeps a copy without it.
  const std::vector<RescueFile> broken = {{"mwmulti.dat", TestMultis(128)}, {"mwmulti.dat/inside.ini", "x"}};
  // The second entry needs mwmulti.dat to be a folder after the first entry wrote it as a file.
  // The write therefore fails under each parent, and no path is returned.
  EXPECT_EQ(WriteRescueCopy(broken, "u", {folder_ / "a", folder_ / "b"}), std::nullopt);
  // The parents remain, but the partial copy folder is gone from each.
  EXPECT_TRUE(fs::is_empty(folder_ / "a"));
  EXPECT_TRUE(fs::is_empty(folder_ / "b"));
}

}  // namespace
}  // namespace vexlo
