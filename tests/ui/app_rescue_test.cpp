/*
 * Checks, through the AppTest fixture, where the program puts what it could not save when it ends.
 * Each test starts the app and makes a write target unusable by putting a plain file where a
 * folder belongs. It then stops the app and finds the single folder under the user folder's rescue
 * directory with OnlyFolderIn. Rescued files are compared byte for byte with encodings built from
 * the same workspace, and messages_ must hold exactly one message naming the rescue folder; for a
 * signal quit, that name must reach standard error instead.
 */
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/config_file.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "library/phantom_files.h"
#include "multi/edit_multi.h"
#include "ui/app_fixture.h"

namespace vexlo::test {
namespace {

namespace fs = std::filesystem;

// The one folder under `parent`, or an empty path when there is not exactly one.
fs::path OnlyFolderIn(const fs::path& parent) {
  // Counts every entry, files included; the error_code overload makes a missing rescue directory
  // give an empty loop rather than an exception, so the result is then an empty path.
  std::vector<fs::path> folders;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(parent, error)) folders.push_back(entry.path());
  return folders.size() == 1 ? folders[0] : fs::path();
}

// Makes the third Phantom sound bank (index 2) differ from its defaults: a new bank name and, at
// entry 17, an initial sound whose first four name bytes read Mine.
void ChangePhantomBank(PhantomBanks& banks) {
  banks.sounds[2].name = "Tonight's set";
  Bytes sound = InitSound();
  sound.replace(kNameOffset, 4, "Mine");
  banks.sounds[2].entries[17] = sound;
}

TEST_F(AppTest, PhantomBanksThatCannotBeWrittenAtExitAreKeptInARescueCopyThatPutsThemBack) {
  Application& app = StartApp();
  ChangePhantomBank(app.GetWorkspace().phantom);
  // Copied before the stop, so the expectations below hold what was in memory when the exit save
  // failed.
  const PhantomBank changed = app.GetWorkspace().phantom.sounds[2];
  // A plain file where the Phantom banks' folder should be: no bank file can be written.
  ASSERT_TRUE(WriteFileAtomically(Folder() / kPhantomFolder, "not a folder"));
  ASSERT_TRUE(StopApp());

  const fs::path rescue = OnlyFolderIn(UserFolder() / "rescue");
  ASSERT_FALSE(rescue.empty());
  // Bank index 2 is written as sounds-03.vxp, so the file numbers count from one; the content must
  // equal the encoding of the copy taken above.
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
  // Removing the plain file first lets the recursive copy create the phantom folder in the data
  // folder from the rescue copy.
  fs::copy(rescue, Folder(), fs::copy_options::recursive);
  messages_.messages.clear();
  Application& next = StartApp();
  // An empty message list shows that the restored bank files loaded without complaint.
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
  // With the whole data folder turned into a plain file, every part of the exit save fails at
  // once.
  fs::remove_all(data);
  ASSERT_TRUE(WriteFileAtomically(data, "not a folder any more"));
  ASSERT_TRUE(StopApp());

  const fs::path rescue = OnlyFolderIn(UserFolder() / "rescue");
  ASSERT_FALSE(rescue.empty());
  // The two working banks, the settings and the changed Phantom bank, at the relative paths they
  // would have under the data folder.
  const fs::path names[] = {kWorkingSoundFile, kWorkingMultiFile, ConfigFile::kFileName,
                            fs::path("phantom") / "sounds-03.vxp"};
  for (const fs::path& name : names) {
    EXPECT_TRUE(fs::is_regular_file(rescue / name)) << name;
  }
  ASSERT_EQ(messages_.messages.size(), 1u);
  // A single message names all four parts in this order, rather than one message per part.
  EXPECT_NE(messages_.messages[0].find("The working banks (mwsound.dat, mwmulti.dat), the settings (vexlo.ini) and "
                                       "the Phantom banks (phantom) could not be saved"),
            std::string::npos)
      << messages_.messages[0];
}

TEST_F(AppTest, ASignalKeepsTheEditedSoundAndMultiInARescueFolderNamedOnStandardError) {
  Application& app = StartApp();
  Workspace& ws = app.GetWorkspace();
  // The test relies on Sound mode (0) when it packs the edited sound below.
  ASSERT_EQ(ws.EditMode(), 0);
  // Flips the value between 5 and 6 so it always differs from what was there: 5 becomes 6,
  // anything else becomes 5.
  ws.edit_sounds[62][0] = static_cast<std::int16_t>(ws.edit_sounds[62][0] == 5 ? 6 : 5);
  const int volume = MultiInstrumentByte(2, kInstVolume);
  ws.edit_multi[volume] = static_cast<std::int16_t>(ws.edit_multi[volume] == 5 ? 6 : 5);
  // The rescue file names come from the current bank and sound, or from the current multi slot,
  // with .zss and .zsm endings.
  const std::string sound_file = BankRowText(ws.current_bank, ws.current_sound) + ".zss";
  const std::string multi_file = MultiSlotText(ws.current_multi) + ".zsm";
  // Expected contents come from the same packers applied to the edited state, so the rescue must
  // hold the unsaved edits.
  const auto sound = SingleSoundFile(ws.settings.device_id, ws.current_bank, ws.current_sound,
                                     PackEditSound(ws.edit_sounds, 0));
  const auto multi = SingleMultiFile(ws.settings.device_id, ws.current_multi,
                                     PackEditMulti(ws.multi_bank[ws.current_multi], ws.edit_multi));

  // Capture has to start before the quit, because the rescue folder's name is printed while
  // RequestQuit runs.
  testing::internal::CaptureStderr();
  app.RequestQuit(QuitReason::kSignal);
  const std::string errors = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(messages_.questions.empty());
  const fs::path rescue = OnlyFolderIn(UserFolder() / "rescue");
  ASSERT_FALSE(rescue.empty()) << errors;
  EXPECT_EQ(ReadWholeFile(rescue / sound_file), sound);
  EXPECT_EQ(ReadWholeFile(rescue / multi_file), multi);
  // Standard error gives the rescue folder, a colon, then the two file names separated by a comma.
  EXPECT_NE(errors.find(rescue.string() + ": " + sound_file + ", " + multi_file), std::string::npos) << errors;
}

}  // namespace
}  // namespace vexlo::test
