/*
 * Tests the main window's File menu on the simulated instrument. Each command is chosen through
 * Choose, the dialog answers are queued in ui.dialogs, and files are written under the workspace
 * data directory. Each test then checks the grids, the workspace banks, the files on disk, the
 * messages and what was sent. File writes the contents atomically and returns the path, and
 * ExpectInputsOn checks that both program inputs are enabled once a command returns. MultiFileMenu
 * switches to Multi mode first and clears the output.
 */
#include <QLabel>
#include <QLineEdit>

#include "core/file_io.h"
#include "library/test_records.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "ui/main_window_fixture.h"
#include "ui/recorded_places.h"

namespace vexlo::test {
namespace {

namespace fs = std::filesystem;

// The File menu of the main window on the simulated instrument, with real files.
class FileMenu : public MainWindowTest {
 protected:
  fs::path File(const std::string& name, const Bytes& contents) {
    const fs::path path = ui.workspace.data_dir / name;
    EXPECT_TRUE(WriteFileAtomically(path, contents));
    return path;
  }
  void ExpectInputsOn() {
    // Both the instrument cable and the keyboard cable must accept program input after the
    // command.
    EXPECT_TRUE(ui.cable.ProgramIn().IsEnabled());
    EXPECT_TRUE(ui.keyboard_cable.ProgramIn().IsEnabled());
  }
};

class MultiFileMenu : public FileMenu {
 protected:
  MultiFileMenu() {
    Choose({"Mo&de", "Multi"});
    // The mode switch's own traffic is left out of Sent().
    ui.output.Clear();
  }
};

TEST_F(FileMenu, LoadAllSoundsFillsBothGridsFromADumpFileAndSendsNothing) {
  const Bytes banks = TestSounds(256, 10);
  // The first file has an extra byte appended and is refused, so the dialog is asked a second
  // time.
  ui.dialogs.answers = {File("wrong.syx", msg::SoundBankDump(0, banks) + "x"),
                        File("good.syx", msg::SoundBankDump(0, banks))};

  Choose({"&File", "Load All Sounds"});

  EXPECT_EQ(ui.dialogs.requests.size(), 2u);
  for (int bank = 0; bank < kBankCount; ++bank) {
    for (int row : {0, 127}) {
      // Rows 0 and 127 of every bank must match the dump's sounds, which are numbered from 10 in
      // bank order.
      EXPECT_EQ(BankGridOf(bank)->Model().Name(row).toStdString(), SoundName(TestSound(10 + 128 * bank + row)));
    }
  }
  EXPECT_TRUE(Sent().empty());
  ExpectInputsOn();
}

TEST_F(FileMenu, ASingleMultiFileIsNotLoadedAsASoundNorSent) {
  ClickRow(BankGridOf(0), 3);
  const Bytes before = ui.workspace.sound_banks[0][3];
  ui.dialogs.answers = {File("one.zsm", msg::MultiDump(0, msg::kMultiLocation, 1, TestMulti(7)))};
  ui.output.Clear();

  Choose({"&File", "Load Single Sound"});

  EXPECT_EQ(ui.messages.messages, std::vector<std::string>{"one.zsm holds a multi, not a sound."});
  // The dialog came back after the message, and the user cancelled it.
  EXPECT_EQ(ui.dialogs.requests.size(), 2u);
  EXPECT_EQ(ui.workspace.sound_banks[0][3], before);
  EXPECT_TRUE(Sent().empty());
  ExpectInputsOn();
}

TEST_F(FileMenu, OpenedFilesAreRecordedInTheSoundLibraryWithTheirSlots) {
  ui.session.library.Start(ui.workspace.data_dir / SoundLibrary::kFileName);
  // Exactly 256 sounds are written, the size a full load accepts.
  const fs::path banks = File("all.zsb", TestSounds(256, 10));
  const fs::path one = File("one.zss", msg::SoundDump(0, msg::kBankB, 4, TestSound(600)));
  // The first answer holds only 255 sounds and is refused. The second goes to Load All Sounds, and
  // the third to Load Single Sound.
  ui.dialogs.answers = {File("short.zsb", TestSounds(255, 700)), banks, one};
  Choose({"&File", "Load All Sounds"});
  Choose({"&File", "Load Single Sound"});

  const fs::path library = RecordedLibrary(ui.Context());
  // Sound 10+128+16 sits at row 16 of bank 1, recorded one-based as B017.
  const std::vector<SoundPlace> in_bank = RecordedPlaces(library, TestSound(10 + 128 + 16));
  ASSERT_EQ(in_bank.size(), 1u);
  EXPECT_EQ(in_bank[0].kind, OriginKind::kFile);
  EXPECT_EQ(in_bank[0].place, banks.string() + " B017");
  const std::vector<SoundPlace> single = RecordedPlaces(library, TestSound(600));
  ASSERT_EQ(single.size(), 1u);
  // A single-sound file is recorded by its path alone, with no slot.
  EXPECT_EQ(single[0].place, one.string());
  EXPECT_TRUE(RecordedPlaces(library, TestSound(700)).empty()) << "a file the load refused";
}

TEST_F(FileMenu, SavedSoundFilesHoldTheBanksAndTheSoundOfTheCurrentLocation) {
  ClickRow(BankGridOf(1), 5);
  const Bytes sound = ui.Sim().Sound(1, 5);
  ui.dialogs.answers = {ui.workspace.data_dir / "one.zss", ui.workspace.data_dir / "all.zsb"};

  Choose({"&File", "Save Single Sound"});
  Choose({"&File", "Save All Sounds"});

  ASSERT_EQ(ui.dialogs.requests.size(), 2u);
  EXPECT_EQ(ui.dialogs.requests[0].title, "Save MicroWave Sound: [" + SoundName(sound) + "]");
  // The saved single sound is the dump of bank 1, slot 5 (the clicked row), taken from the
  // instrument.
  EXPECT_EQ(ReadWholeFile(ui.workspace.data_dir / "one.zss"), msg::SoundDump(0, 1, 5, sound));
  Bytes banks;
  for (const SoundBank& bank : ui.workspace.sound_banks) {
    for (const Bytes& s : bank) banks += s;
  }
  // The bank file holds every sound of every bank, joined in order without framing.
  EXPECT_EQ(ReadWholeFile(ui.workspace.data_dir / "all.zsb"), banks);
  EXPECT_EQ(Control<QLabel>("StatA")->text(), "Saved sound banks to all.zsb");
  EXPECT_TRUE(ui.messages.messages.empty());
}

TEST_F(MultiFileMenu, LoadSingleMultiSendsItAndTheGridKeepsTheOldName) {
  BankGrid* grid = Grid("MlGrid");
  ClickRow(grid, 6);
  const std::string old_name = MultiName(ui.Sim().Multi(6));
  const Bytes multi = TestMulti(99);
  // The first file is 264 bytes of filler and is refused before the real multi.
  ui.dialogs.answers = {File("short.zsm", Bytes(264, 'x')),
                        File("one.zsm", msg::MultiDump(0, msg::kMultiLocation, 1, multi))};
  ui.output.Clear();

  Choose({"&File", "Load Single Multi"});

  EXPECT_EQ(ui.dialogs.requests.size(), 2u);
  EXPECT_EQ(ui.workspace.multi_bank[6], multi);
  // The loaded multi goes to the edit buffer, not to the multi's slot on the instrument.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::MultiDump(0, msg::kEditBuffer, 0, multi)});
  EXPECT_EQ(ui.Sim().MultiEditBuffer(), multi);
  EXPECT_EQ(Control<QLineEdit>("CurMltT")->text().toStdString(), MultiName(multi));
  // The grid still shows the name the slot had before loading.
  EXPECT_EQ(grid->Model().Name(6).toStdString(), old_name);
  ExpectInputsOn();
}

TEST_F(MultiFileMenu, LoadAllMultiesAndSaveSingleMulti) {
  const Bytes multis = TestMultis(128, 200);
  ui.dialogs.answers = {File("all.zmb", multis), ui.workspace.data_dir / "one.zsm"};

  Choose({"&File", "Load All Multies"});
  // The file holds 128 multis numbered from 200, so row 127 is multi 327.
  EXPECT_EQ(Grid("MlGrid")->Model().Name(127).toStdString(), MultiName(TestMulti(327)));
  EXPECT_TRUE(Sent().empty());

  ClickRow(Grid("MlGrid"), 3);
  const Bytes stored = ui.workspace.multi_bank[3];
  ui.workspace.edit_multi[kMultiVolume] = 21;
  // The saved multi is the slot's record packed with the edited values, including volume 21.
  const Bytes packed = PackEditMulti(ui.workspace.multi_bank[3], ui.workspace.edit_multi);
  Choose({"&File", "Save Single Multi"});

  EXPECT_EQ(ui.dialogs.requests.back().title, "Save MicroWave Multi: [" + MultiName(packed) + "]");
  EXPECT_EQ(ReadWholeFile(ui.workspace.data_dir / "one.zsm"), msg::MultiDump(0, msg::kMultiLocation, 3, packed));
  // The slot keeps its stored multi: only a store writes it.
  EXPECT_EQ(ui.workspace.multi_bank[3], stored);
}

}  // namespace
}  // namespace vexlo::test
