#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/config_file.h"
#include "core/sound_record.h"
#include "library/bank_files.h"
#include "library/phantom_files.h"
#include "ui/app_fixture.h"

namespace vexlo::test {
namespace {

namespace fs = std::filesystem;

// The one folder under `parent`, or an empty path when there is not exactly one.
fs::path OnlyFolderIn(const fs::path& parent) {
  std::vector<fs::path> folders;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(parent, error)) folders.push_back(entry.path());
  return folders.size() == 1 ? folders[0] : fs::path();
}

void ChangePhantomBank(PhantomBanks& banks) {
  banks.sounds[2].name = "Tonight's set";
  Bytes sound = InitSound();
  sound.replace(kNameOffset, 4, "Mine");
  banks.sounds[2].entries[17] = sound;
}

TEST_F(AppTest, PhantomBanksThatCannotBeWrittenAtExitAreKeptInARescueCopyThatPutsThemBack) {
  Application& app = StartApp();
  ChangePhantomBank(app.GetWorkspace().phantom);
  const PhantomBank changed = app.GetWorkspace().phantom.sounds[2];
  // A plain file where the Phantom banks' folder should be: no bank file can be written.
  ASSERT_TRUE(WriteFileAtomically(Folder() / kPhantomFolder, "not a folder"));
  ASSERT_TRUE(StopApp());

  const fs::path rescue = OnlyFolderIn(UserFolder() / "rescue");
  ASSERT_FALSE(rescue.empty());
  EXPECT_EQ(ReadWholeFile(rescue / "phantom" / "sounds-03.vxp"), EncodePhantomBank(RecordKind::kSound, changed));
  // What was saved where it belongs has no copy.
  EXPECT_FALSE(fs::exists(rescue / kWorkingSoundFile));
  EXPECT_FALSE(fs::exists(rescue / ConfigFile::kFileName));
  ASSERT_EQ(messages_.messages.size(), 1u);
  const std::string& shown = messages_.messages[0];
  EXPECT_NE(shown.find("The Phantom banks (phantom) could not be saved in the folder\r\n" + Folder().string()),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find(rescue.string()), std::string::npos) << shown;

  // Copied back as the message says, the bank is there at the next start.
  fs::remove(Folder() / kPhantomFolder);
  fs::copy(rescue, Folder(), fs::copy_options::recursive);
  messages_.messages.clear();
  Application& next = StartApp();
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(next.GetWorkspace().phantom.sounds[2].name, changed.name);
  EXPECT_EQ(next.GetWorkspace().phantom.sounds[2].entries, changed.entries);
}

TEST_F(AppTest, EverythingTheExitCouldNotSaveGoesIntoOneRescueCopyWithOneMessage) {
  const fs::path data = Folder() / "data";
  AppOptions options;
  options.data_dir = data;
  Application& app = StartApp(options);
  ChangePhantomBank(app.GetWorkspace().phantom);
  fs::remove_all(data);
  ASSERT_TRUE(WriteFileAtomically(data, "not a folder any more"));
  ASSERT_TRUE(StopApp());

  const fs::path rescue = OnlyFolderIn(UserFolder() / "rescue");
  ASSERT_FALSE(rescue.empty());
  const fs::path names[] = {kWorkingSoundFile, kWorkingMultiFile, ConfigFile::kFileName,
                            fs::path("phantom") / "sounds-03.vxp"};
  for (const fs::path& name : names) {
    EXPECT_TRUE(fs::is_regular_file(rescue / name)) << name;
  }
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_NE(messages_.messages[0].find("The working banks (mwsound.dat, mwmulti.dat), the settings (vexlo.ini) and "
                                       "the Phantom banks (phantom) could not be saved"),
            std::string::npos)
      << messages_.messages[0];
}

}  // namespace
}  // namespace vexlo::test
