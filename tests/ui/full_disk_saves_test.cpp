/*
 * Tests that a save onto a full disk is reported and leaves the earlier file untouched. Each case
 * writes an earlier file, then, while a FullDisk object exists, drives one window's save with the
 * file dialog answered by that path. Afterwards it checks three things: exactly one message naming
 * the path, the old contents, and a folder holding nothing but the file. A second test does the
 * same for the configuration written by the Midi Setup window's OK button.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/sound_record.h"
#include "library/file_commands.h"
#include "support/full_disk.h"
#include "ui/ui_fixture.h"
#include "widgets/panel_label.h"
#include "windows/genetics/genetics_window.h"
#include "windows/library/phantom_banks_window.h"
#include "windows/midi/midi_setup_window.h"
#include "windows/sound/arpeggiator_window.h"
#include "windows/waves/wave_editor_window.h"

namespace vexlo::test {
namespace {

namespace fs = std::filesystem;

// Matches the action's full text, "&" mnemonic included; the first match is returned, or null, and
// the callers trigger the result without checking it.
QAction* ActionWithText(QWidget& window, const QString& text) {
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

// Directory order is not defined, but the tests compare against a single name, so it does not
// matter.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// One save case: a name for the trace, the file name to save under, and the steps that open the
// window and save through it.
struct WindowSave {
  const char* name;
  const char* file;
  // Opens the window and saves through it, the file dialog answered with `file`.
  std::function<void(UiFixture&, const fs::path& file)> save;
};

// Shows the window and settles events before the case acts on it.
template <class W>
std::unique_ptr<W> Shown(std::unique_ptr<W> window) {
  window->show();
  UiFixture::Settle();
  return window;
}

// Every window that saves a file of the user's tells a failed save in a
// message; the file saved before stays whole and nothing is left beside it.
TEST(FullDiskSaves, EachWindowTellsTheFailureAndKeepsTheOldFile) {
  const std::vector<WindowSave> saves = {
      {"Phantom bank as a library", "bank.zsl",
       [](UiFixture& fx, const fs::path& file) {
         // Puts a record into entry 3, so the bank has a record to save.
         fx.workspace.phantom.sounds[0].entries[3] = InitSound();
         auto window = Shown(std::make_unique<PhantomBanksWindow>(fx.Context(), RecordKind::kSound));
         fx.dialogs.answers = {file};
         ActionWithText(*window, "&Save As")->trigger();
       }},
      {"Genetics' top offspring", "best.zsl",
       [](UiFixture& fx, const fs::path& file) {
         fx.workspace.top_offspring = {InitSound(), InitSound()};
         auto window = Shown(std::make_unique<GeneticsWindow>(fx.Context()));
         fx.dialogs.answers = {file};
         QTest::mouseClick(window->findChild<PanelLabel*>("BankFL"), Qt::LeftButton);
         window->findChild<QAction*>("SaveTopOffspring")->trigger();
       }},
      {"the user waves", "waves.wvu",
       [](UiFixture& fx, const fs::path& file) {
         auto window = Shown(std::make_unique<WaveEditorWindow>(fx.Context()));
         fx.dialogs.answers = {file};
         ActionWithText(*window, "&Save All User Waves As")->trigger();
       }},
      {"pattern templates", "patterns.zpt",
       [](UiFixture& fx, const fs::path& file) {
         auto window = Shown(std::make_unique<ArpeggiatorWindow>(fx.Context()));
         // The button is clicked before the dialog's answer is set, so the save below is the first
         // request the answer can meet.
         QTest::mouseClick(window->findChild<QPushButton*>("BankX1"), Qt::LeftButton);
         fx.dialogs.answers = {file};
         window->Save();
       }},
  };
  for (const WindowSave& c : saves) {
    SCOPED_TRACE(c.name);
    UiFixture fx;
    const fs::path folder = fx.workspace.data_dir / "saved";
    fs::create_directory(folder);
    const fs::path file = folder / c.file;
    // The earlier file is written before the disk becomes full; its contents are the value checked
    // after the failed save.
    ASSERT_TRUE(WriteFileAtomically(file, "the file of an earlier save"));
    {
      // FullDisk exists only within this block, so the checks below run after it is gone.
      FullDisk full;
      c.save(fx, file);
    }
    // Exactly one message: the not-written text, a CRLF, and the full path.
    EXPECT_EQ(fx.messages.messages, std::vector<std::string>{kFileNotWritten + std::string("\r\n") + file.string()});
    EXPECT_EQ(ReadWholeFile(file), "the file of an earlier save");
    // Only the file's own name is in the folder, so no partly written file is left beside it.
    EXPECT_EQ(Entries(folder), std::vector<std::string>{c.file});
  }
}

TEST(FullDiskSaves, TheMidiSetupTellsTheConfigurationWasNotWrittenAndKeepsTheOldOne) {
  UiFixture fx;
  MidiSetupWindow window(fx.Context());
  window.show();
  // A first OK with room on the disk writes the configuration, giving a file to compare against.
  QTest::mouseClick(window.findChild<QPushButton*>("okwc"), Qt::LeftButton);
  const fs::path config = fx.Context().ConfigPath();
  const std::optional<Bytes> before = ReadWholeFile(config);
  ASSERT_TRUE(before.has_value());
  ASSERT_TRUE(fx.messages.messages.empty());

  // The device id is changed, so the second OK has something new to write; the unchanged file
  // below shows that the change never reached the disk.
  fx.workspace.settings.device_id = 5;
  {
    FullDisk full;
    QTest::mouseClick(window.findChild<QPushButton*>("okwc"), Qt::LeftButton);
  }
  EXPECT_EQ(fx.messages.messages,
            std::vector<std::string>{"Configuration could not be written!\r\n" + config.string()});
  EXPECT_EQ(ReadWholeFile(config), before);
}

}  // namespace
}  // namespace vexlo::test
