/*
 * Tests WaveEditorFiles, which loads and saves wave editor data through a file dialog. The fixture
 * builds it over the wave editor parts, a scripted dialog that hands out queued answers and
 * records each request, a sink that records messages, and quiet input. Each test queues paths in
 * dialogs.answers before the calls that open a dialog. It then checks the files, the stores, the
 * messages and the recorded requests.
 */
#include "library/wave_editor_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/parameter_numbers.h"
#include "core/file_io.h"
#include "core/temp_folder.h"
#include "midi/messages.h"
#include "support/quiet_input.h"
#include "support/recording_sink.h"
#include "support/scripted_dialogs.h"
#include "support/wave_editor_parts.h"
#include "waves/wave_files.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// A table whose every step uses the same wave.
TableSteps Steps(int wave) {
  TableSteps steps;
  steps.fill(wave);
  return steps;
}

class WaveEditorFilesTest : public TempFolderTest, protected test::WaveEditorParts {
 protected:
  // The work folder must exist before work_dir points at it; the dialog tests check when it moves.
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directory(folder_ / "work");
    workspace.work_dir = folder_ / "work";
  }
  WaveEditorFiles Files() {
    // A fresh WaveEditorFiles over the fixture's parts.
    return WaveEditorFiles(editor, waves.stores, workspace, dialogs, in, keyboard, messages);
  }

  test::ScriptedDialogs dialogs;
  test::RecordingSink messages;
  test::QuietInput in, keyboard;
};

TEST_F(WaveEditorFilesTest, FixedLengthFilesLoadWholeOrTellWhy) {
  WaveStores source;
  // The source stores hold wave 1100 and table 100 built from it. Each case's image comes from
  // them, so a good load shows in the target stores or in the editor.
  WriteWaveDump(WaveSamples{9}, source.Wave(1100));
  WriteTableDump(Steps(1100), source.Table(100));
  const struct {
    WaveFileKind kind;
    Bytes image;
    const char* title;
    std::function<bool()> taken;
  } cases[] = {
      {WaveFileKind::kWavetable, msg::WavetableDump(0, 5, source.Table(100).substr(7, 256)), "Load WaveTable",
       [&] { return editor.Table() == Steps(1100); }},
      {WaveFileKind::kUserWavetables, source.UserTablesImage(), "Load All User WaveTables",
       [&] { return waves.stores.Table(100) == source.Table(100); }},
      {WaveFileKind::kUserWaves, source.UserWavesImage(), "Load All User and Card Waves",
       [&] { return waves.stores.Wave(1100) == source.Wave(1100); }},
  };
  // Each case runs three loads against the queued answers: the file one byte too long, then a
  // missing path, then the good file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    messages.messages.clear();
    const fs::path good = folder_ / "good";
    const fs::path bad = folder_ / "bad";
    ASSERT_TRUE(WriteFileAtomically(good, c.image));
    ASSERT_TRUE(WriteFileAtomically(bad, c.image + "x"));
    dialogs.answers = {bad, folder_ / "missing", good};
    WaveEditorFiles files = Files();
    EXPECT_FALSE(files.Load(c.kind));
    ASSERT_EQ(messages.messages.size(), 1u);
    // The size message gives the length the kind needs and the length found.
    EXPECT_NE(messages.messages[0].find("(" + std::to_string(c.image.size()) + " bytes; it has " +
                                        std::to_string(c.image.size() + 1) + "). Nothing was loaded."),
              std::string::npos)
        << messages.messages[0];
    EXPECT_FALSE(files.Load(c.kind));
    EXPECT_EQ(messages.messages.back(), "The file could not be read:\r\n" + (folder_ / "missing").string());
    // After two failed loads, nothing of the image has been taken.
    EXPECT_FALSE(c.taken());
    EXPECT_TRUE(files.Load(c.kind));
    EXPECT_TRUE(c.taken());
    EXPECT_EQ(dialogs.requests.back().title, c.title);
    // The good load adds no message, so only the two failures' messages remain.
    EXPECT_EQ(messages.messages.size(), 2u);
  }
}

TEST_F(WaveEditorFilesTest, SavesWriteEachKindsImage) {
  // Device 3 and the edit sound's wavetable 101 must appear in the saved file's header bytes.
  workspace.settings.device_id = 3;
  workspace.edit_sounds[param::kWavetable][0] = 101;
  editor.SelectStep(0);
  // Sets the editor's step 0 to wave 1004.
  editor.ChooseWave(1004);
  WriteWaveDump(WaveSamples{7}, waves.stores.Wave(1249));
  const fs::path table = folder_ / "one.zwt";
  const fs::path user_waves = folder_ / "all.wvu";
  dialogs.answers = {table, user_waves};
  WaveEditorFiles files = Files();
  files.Save(WaveFileKind::kWavetable);
  files.Save(WaveFileKind::kUserWaves);

  const std::optional<Bytes> saved = ReadWholeFile(table);
  ASSERT_TRUE(saved);
  TableSteps steps{};
  // The saved file reads back as table steps, with the chosen wave first.
  ASSERT_TRUE(ReadTableSteps(*saved, steps));
  EXPECT_EQ(steps[0], 1004);
  EXPECT_EQ(ByteAt(*saved, 3), 3) << "the device";
  EXPECT_EQ(ByteAt(*saved, 6), 101) << "the sound's wavetable";
  // Saving also writes the table into slot 101 of the stores, matching the file after its first 7
  // bytes.
  EXPECT_EQ(waves.stores.Table(101).substr(7), saved->substr(7)) << "the slot keeps what was saved";
  EXPECT_EQ(ReadWholeFile(user_waves), waves.stores.UserWavesImage());
  EXPECT_EQ(dialogs.requests[0].title, "Save  WaveTable");
  EXPECT_EQ(dialogs.requests[1].filter, "All User Waves(*.wvu)|*.wvu|");
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_TRUE(output.Messages().empty()) << "saving sends nothing";
}

TEST_F(WaveEditorFilesTest, TemplateFilesTakeTheirOwnExtensionOnlyAndSaveOnlyWhatIsThere) {
  WaveEditorFiles files = Files();
  // With no templates, the save stops before any dialog.
  files.Save(WaveFileKind::kWaveTemplates);
  EXPECT_EQ(messages.messages, std::vector<std::string>{"Nothing to save!"});
  EXPECT_TRUE(dialogs.requests.empty());

  editor.AddWaveTemplate();
  editor.AddWaveTemplate();
  const fs::path file = folder_ / "mine.zvt";
  // The first save is answered with a short name, the second with the real file.
  dialogs.answers = {"a.zv", file};
  files.Save(WaveFileKind::kWaveTemplates);
  EXPECT_FALSE(fs::exists(folder_ / "work" / "a.zv")) << "a name under five characters saves nothing";
  files.Save(WaveFileKind::kWaveTemplates);
  // Two templates of 153 bytes each.
  EXPECT_EQ(FileLength(file), 2u * 153);

  editor.Templates(false).Clear();
  dialogs.requests.clear();
  // The first load is answered with a .txt file, which is refused and asked again, then with an
  // upper-case .ZVT name, which is taken.
  dialogs.answers = {folder_ / "mine.txt", folder_ / "MINE.ZVT", file};
  // That file holds the empty template set's image plus five bytes, too few for one record.
  ASSERT_TRUE(WriteFileAtomically(folder_ / "MINE.ZVT", editor.Templates(false).FileImage() + "short"));
  EXPECT_TRUE(files.Load(WaveFileKind::kWaveTemplates));
  EXPECT_EQ(dialogs.requests.size(), 2u) << "asked again for another extension; the case does not count";
  EXPECT_EQ(editor.Templates(false).Count(), 0) << "a short rest is no record";
  EXPECT_TRUE(files.Load(WaveFileKind::kWaveTemplates));
  // The second load reads the two saved templates.
  EXPECT_EQ(editor.Templates(false).Count(), 2);
  EXPECT_EQ(dialogs.requests.back().title, "Wave Templates");
  EXPECT_EQ(dialogs.requests.back().filter, "Load Wave Templates (*.zvt)|*.zvt|");
}

TEST_F(WaveEditorFilesTest, TemplateDialogsMoveWorkDirAndTheOthersKeepTheirOwnFolder) {
  fs::create_directory(folder_ / "waves");
  fs::create_directory(folder_ / "templates");
  editor.AddTableTemplate("Table");
  // The three saves take these answers in order.
  dialogs.answers = {folder_ / "waves" / "all.wtu", folder_ / "templates" / "mine.ztt", folder_ / "waves" / "again.wtu"};
  WaveEditorFiles files = Files();
  files.Save(WaveFileKind::kUserWavetables);
  // Saving user wavetables leaves work_dir where it was.
  EXPECT_EQ(workspace.work_dir, folder_ / "work");
  files.Save(WaveFileKind::kWavetableTemplates);
  // A template save moves work_dir to the folder it saved in.
  EXPECT_EQ(workspace.work_dir, folder_ / "templates");
  files.Save(WaveFileKind::kUserWavetables);
  ASSERT_EQ(dialogs.requests.size(), 3u);
  EXPECT_EQ(dialogs.requests[0].initial_directory, folder_ / "work") << "the first starts in WorkDir";
  EXPECT_EQ(dialogs.requests[1].initial_directory, folder_ / "work");
  // The user wavetable dialog opens again in its own last folder, not in the moved work_dir.
  EXPECT_EQ(dialogs.requests[2].initial_directory, folder_ / "waves") << "where the editor's dialog was last";
  EXPECT_EQ(dialogs.requests[1].title, "Pattern Templates");
}

}  // namespace
}  // namespace vexlo
