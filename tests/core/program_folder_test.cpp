/*
 * Checks KeepsDataInProgramFolder against a temporary tree. The tree holds a usr folder with bin
 * and share beside each other, a portable bin without share, and a build folder, each tried
 * writable and read-only.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/program_folder.h"
#include "core/temp_folder.h"

namespace vexlo {
namespace {

using ProgramFolder = TempFolderTest;

TEST_F(ProgramFolder, AWritablePortableFolderKeepsTheDataButAnInstalledBinFolderNever) {
  std::filesystem::create_directories(folder_ / "usr" / "bin");
  std::filesystem::create_directories(folder_ / "usr" / "share");
  std::filesystem::create_directories(folder_ / "portable" / "bin");
  std::filesystem::create_directories(folder_ / "build-release");
  // Each case gives the folder, whether it is writable and the expected answer. A trailing slash
  // on usr/bin must not hide the share beside it, and an unwritable folder keeps nothing.
  const struct {
    std::filesystem::path folder;
    bool writable;
    bool keeps;
  } cases[] = {
      {folder_ / "build-release", true, true},
      {folder_ / "build-release", false, false},
      {folder_ / "portable" / "bin", true, true},  // no share beside it: unpacked as it is
      {folder_ / "usr" / "bin", true, false},      // an installed prefix, root may write there
      {folder_ / "usr" / "bin/", true, false},
      {folder_ / "usr" / "bin", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeepsDataInProgramFolder(c.folder, c.writable), c.keeps) << c.folder << " writable " << c.writable;
  }
}

}  // namespace
}  // namespace vexlo
