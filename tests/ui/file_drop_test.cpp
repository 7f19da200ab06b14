/*
 * Tests files dropped from outside the program onto the main window's bank grids, the Phantom bank
 * windows, the window background and a Genetics parent list. Each file is written into the test's
 * data folder, then DropFiles delivers a drop at a row's centre, or DragFilesAlong moves a drag
 * over several points and reports whether each move was accepted. The tests check where the
 * records land and what undo restores. They also check that a refused drag shows its reason in the
 * status line only while it hovers, and that the row mark follows the pointer and goes with a
 * leave or a drop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>

#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "library/phantom_ops.h"
#include "library/test_records.h"
#include "midi/messages.h"
#include "ui/drop_files.h"
#include "ui/main_window_fixture.h"
#include "widgets/record_drag.h"
#include "widgets/record_list.h"
#include "windows/genetics/genetics_window.h"
#include "windows/library/phantom_banks_window.h"

namespace vexlo::test {
namespace {

namespace fs = std::filesystem;

// Files a file manager could drag: written into the test's data folder.
class FileDropTest : public MainWindowTest {
 protected:
  // Creates the folder first, so any name can be written; a failed write is recorded as a test
  // failure, but the path is returned anyway and the test goes on.
  fs::path File(const std::string& name, const Bytes& contents) {
    const fs::path path = ui.workspace.data_dir / "files" / name;
    fs::create_directories(path.parent_path());
    EXPECT_TRUE(WriteFileAtomically(path, contents));
    return path;
  }

  // The cell is scrolled into view before its rectangle is taken: an off-screen row's centre would
  // lie outside the viewport, and the drop would miss it. Column 1 is the default for the grids; a
  // one-column list passes 0.
  static QPoint RowCentre(QAbstractItemView* view, int row, int column = 1) {
    const QModelIndex cell = view->model()->index(row, column);
    view->scrollTo(cell);
    return view->visualRect(cell).center();
  }

  // The file is named after the sound, so OneSound(7) writes one7.zss holding TestSound(7) alone;
  // the result of SingleSoundFile is dereferenced unchecked.
  fs::path OneSound(int n) { return File("one" + std::to_string(n) + ".zss", *SingleSoundFile(0, 0, 0, TestSound(n))); }
};

TEST_F(FileDropTest, ASingleSoundDroppedOnAGridRowGoesToThatRowAsOneUndoStep) {
  BankGrid* grid = BankGridOf(1);
  const Bytes before = ui.workspace.sound_banks[1][5];
  // Row 5 of the second grid is sound_banks[1][5]; `before` keeps the slot's old contents for the
  // undo check below.
  ASSERT_TRUE(DropFiles(grid->viewport(), RowCentre(grid, 5), {OneSound(7)}));
  EXPECT_EQ(ui.workspace.sound_banks[1][5], TestSound(7));
  EXPECT_EQ(grid->Model().Name(5).toStdString(), SoundName(TestSound(7)));
  EXPECT_TRUE(ui.messages.messages.empty());
  // Stored, not played: nothing goes to the instrument.
  EXPECT_TRUE(ui.output.Sent().empty());
  // One Alt+Backspace brings the whole slot back, so storing the sound and renaming the row were a
  // single undo step.
  QTest::keyClick(window.get(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(ui.workspace.sound_banks[1][5], before);
}

TEST_F(FileDropTest, ABankFileFillsBothBanksAndAFileOfAnotherKindIsRefusedOverTheRowsSayingWhy) {
  BankGrid* grid = BankGridOf(0);
  // TestSounds(256, 100) holds sounds 100 to 355. Although the drop is on row 40, the file fills
  // from bank 0 slot 0: sound 100 goes to [0][0], and the 256th, 355, goes to [1][127].
  ASSERT_TRUE(DropFiles(grid->viewport(), RowCentre(grid, 40), {File("all.syx", SoundBanksDumpFile(0, TestSounds(256, 100)))}));
  EXPECT_EQ(ui.workspace.sound_banks[0][0], TestSound(100));
  EXPECT_EQ(ui.workspace.sound_banks[1][127], TestSound(355));
  EXPECT_EQ(ui.workspace.history.UndoName(), "Load Sound Banks");

  // Multis over a sound row: the forbidden cursor and the reason in the
  // status line while it hovers, no mark, and nothing to drop.
  const SoundBanks banks = ui.workspace.sound_banks;
  const fs::path multis = File("multis.zmb", TestMultis(128, 5));
  // One point is given, so one answer comes back: the move over row 3 was refused.
  EXPECT_EQ(DragFilesAlong(grid->viewport(), {RowCentre(grid, 3)}, {multis}), std::vector<bool>{false});
  EXPECT_FALSE(Marked(grid, 3));
  EXPECT_EQ(window->findChild<QLabel*>("StatA")->text(), "multis.zmb holds multis, not sounds.");
  DragLeave(grid->viewport());
  // Leaving the viewport empties the status label again.
  EXPECT_EQ(window->findChild<QLabel*>("StatA")->text(), "") << "the reason goes with the drag";
  // The drop is refused as well, and `banks` proves no slot changed.
  EXPECT_FALSE(DropFiles(grid->viewport(), RowCentre(grid, 3), {multis}));
  EXPECT_EQ(ui.workspace.sound_banks, banks);
  EXPECT_TRUE(ui.messages.messages.empty());

  // The multi grid takes it.
  BankGrid* multi_grid = Grid("MlGrid");
  // The same file, refused by the sound grid, is accepted by the multi grid; this multis file is
  // written with 5 as its first multi, which is what the check below expects at [0].
  ASSERT_TRUE(DropFiles(multi_grid->viewport(), RowCentre(multi_grid, 3), {multis}));
  EXPECT_EQ(ui.workspace.multi_bank[0], TestMulti(5));
}

// The record MIME data the program makes for its own drags must still be accepted next to file
// drops; the enter event is checked before the drop is sent, as Qt would do.
TEST_F(FileDropTest, TheGridsKeepTakingTheProgramsOwnRecordDrags) {
  BankGrid* grid = BankGridOf(0);
  std::unique_ptr<QMimeData> data(RecordMimeData(kSoundRecordMime, TestSound(9), false));
  const QPoint at = RowCentre(grid, 2);
  QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &drop);
  // Settles the event loop so that work queued by the drop has finished before the slot is read.
  UiFixture::Settle();
  EXPECT_EQ(ui.workspace.sound_banks[0][2], TestSound(9));
}

TEST_F(FileDropTest, AFileDroppedOutsideTheGridsLoadsAsTheFileMenuLoadsIt) {
  // Clicking row 9 of bank 0 makes A010 the current location; the output is cleared afterwards, so
  // only what the drop sends is counted.
  ui.workspace.current_bank = 0;
  ClickRow(BankGridOf(0), 9);
  ui.output.Clear();
  // Five pixels in from the bottom-left corner lies outside any grid, so the window itself takes
  // the drop.
  ASSERT_TRUE(DropFiles(window.get(), QPoint(5, window->height() - 5), {OneSound(12)}));
  EXPECT_EQ(ui.workspace.sound_banks[0][9], TestSound(12));
  // As File › Load Single Sound: the sound under edit, heard at once.
  ASSERT_FALSE(ui.output.Sent().empty());
  EXPECT_EQ(RecordFromSingleFile(ui.output.Sent().back()), TestSound(12));

  // A .wvu file is accepted as a drop but not loaded; only a message is added, which points to the
  // Wave Library's editor.
  ASSERT_TRUE(DropFiles(window.get(), QPoint(5, window->height() - 5), {File("waves.wvu", Bytes(34250, '\0'))}));
  EXPECT_EQ(ui.messages.messages.back(), "waves.wvu holds user waves: the Wave Library's editor loads it.");
}

// Puts TestSound(33) into entry 3 of the first Phantom sound bank and opens a shown Phantom sound
// banks window over the same workspace.
class PhantomFileDropTest : public FileDropTest {
 protected:
  PhantomFileDropTest() {
    PhantomBank& bank = ui.workspace.phantom.sounds[0];
    bank.entries[3] = TestSound(33);
    sounds = std::make_unique<PhantomBanksWindow>(ui.Context(), RecordKind::kSound);
    sounds->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sounds.get()));
  }

  std::unique_ptr<PhantomBanksWindow> sounds;
};

TEST_F(PhantomFileDropTest, TheRowAFileWouldLandOnIsMarkedAsThePointerMovesUntilItLeavesOrDrops) {
  const fs::path sound = OneSound(4);
  const fs::path multi = File("one.zsm", *SingleMultiFile(0, 0, TestMulti(4)));
  struct Case {
    QAbstractItemView* grid;
    fs::path file;
  };
  // Each case pairs a grid with a file of the kind it takes: the sound file for bank B and the
  // Phantom grid, and the multi file for the multi grid.
  for (const Case& c : {Case{BankGridOf(1), sound}, Case{Grid("MlGrid"), multi}, Case{sounds->Grid(), sound}}) {
    SCOPED_TRACE(c.grid->objectName().toStdString());
    QWidget* viewport = c.grid->viewport();
    // Both moves, over row 4 and then over row 6, are accepted; only the last row stays marked.
    EXPECT_EQ(DragFilesAlong(viewport, {RowCentre(c.grid, 4), RowCentre(c.grid, 6)}, {c.file}),
              (std::vector<bool>{true, true}));
    EXPECT_TRUE(Marked(c.grid, 6));
    EXPECT_FALSE(Marked(c.grid, 4)) << "the mark follows the pointer";
    DragLeave(viewport);
    EXPECT_FALSE(Marked(c.grid, 6));
    ASSERT_TRUE(DropFiles(viewport, RowCentre(c.grid, 6), {c.file}));
    EXPECT_FALSE(Marked(c.grid, 6)) << "the mark goes with the drop";
  }
  // After the loop, row 6 of each grid holds its file's record.
  EXPECT_EQ(ui.workspace.sound_banks[1][6], TestSound(4));
  EXPECT_EQ(ui.workspace.multi_bank[6], TestMulti(4));
  EXPECT_EQ(ui.workspace.phantom.sounds[0].entries[6], TestSound(4));
}

TEST_F(PhantomFileDropTest, AFileWithoutSoundsIsRefusedAsItIsDraggedOverASoundBank) {
  PhantomGrid* grid = sounds->Grid();
  const std::vector<Bytes> before = ui.workspace.phantom.sounds[0].entries;
  const fs::path waves = File("waves.wvu", Bytes(34250, '\0'));
  // Both moves are refused, so no row is ever marked; the reason stays in the window's own Status
  // label.
  EXPECT_EQ(DragFilesAlong(grid->viewport(), {RowCentre(grid, 2), RowCentre(grid, 8)}, {waves}),
            (std::vector<bool>{false, false}));
  EXPECT_FALSE(Marked(grid, 8));
  EXPECT_EQ(sounds->findChild<QLabel*>("Status")->text(), "waves.wvu holds user waves: the Wave Library's editor loads it.");
  DragLeave(grid->viewport());
  // After the leave, the label shows its resting hint again, not an empty line.
  EXPECT_EQ(sounds->findChild<QLabel*>("Status")->text(), "Fill from File, or drop sounds here");
  EXPECT_FALSE(DropFiles(grid->viewport(), RowCentre(grid, 8), {waves}));
  // Nor does the rest of the window take it.
  EXPECT_FALSE(DropFiles(sounds.get(), QPoint(5, 5), {waves}));
  EXPECT_EQ(ui.workspace.phantom.sounds[0].entries, before);
  EXPECT_TRUE(ui.messages.messages.empty());
}

// A library of 3 sounds (500, 501, 502) dropped on a row fills that row and the two below it.
// Before any record would be overwritten the user is asked, and a "no" leaves every row as it was,
// the empty ones included.
TEST_F(PhantomFileDropTest, ALibraryFillsTheBankFromTheRowUnderThePointerAskingBeforeItReplacesRecords) {
  PhantomGrid* grid = sounds->Grid();
  const fs::path library = File("pads.zsl", TestSounds(3, 500));
  // Rows 2..4: row 3 holds a record. Asked, the user keeps it.
  ui.messages.answer = false;
  // Row 2 is shown as A003; the rows 2 to 4 it covers include row 3, which holds sound 33.
  ASSERT_TRUE(DropFiles(grid->viewport(), RowCentre(grid, 2), {library}));
  ASSERT_EQ(ui.messages.questions.size(), 1u);
  EXPECT_EQ(ui.messages.questions[0], "pads.zsl dropped on Phantom 1 A003 replaces \"" +
                                          StatusName(SoundName(TestSound(33))) + "\" in A004. Replace it?");
  EXPECT_EQ(ui.workspace.phantom.sounds[0].entries[3], TestSound(33));
  // Row 2 is still empty, so a refusal places nothing at all, not just the rows that were held.
  EXPECT_TRUE(ui.workspace.phantom.sounds[0].entries[2].empty());
  // Over two held rows, the question counts them.
  ui.workspace.phantom.sounds[0].entries[5] = TestSound(35);
  // Dropped on row 3, the library covers rows 3 to 5 (A004 to A006), and rows 3 and 5 are held; so
  // the question counts 2 sounds.
  ASSERT_TRUE(DropFiles(grid->viewport(), RowCentre(grid, 3), {library}));
  ASSERT_EQ(ui.messages.questions.size(), 2u);
  EXPECT_EQ(ui.messages.questions[1], "pads.zsl dropped on Phantom 1 A004 replaces 2 sounds of Phantom 1, A004 to A006. Replace them?");
  // Row 5 is emptied again, so the accepted drop below replaces only row 3.
  ui.workspace.phantom.sounds[0].entries[5].clear();

  ui.messages.answer = true;
  ASSERT_TRUE(DropFiles(grid->viewport(), RowCentre(grid, 2), {library}));
  const std::vector<Bytes>& entries = ui.workspace.phantom.sounds[0].entries;
  EXPECT_EQ(entries[2], TestSound(500));
  EXPECT_EQ(entries[3], TestSound(501));
  EXPECT_EQ(entries[4], TestSound(502));
  EXPECT_EQ(sounds->findChild<QLabel*>("Status")->text(), "Dropped 3 sounds of pads.zsl on A003");
  // The replacement is one undo step, named after the file and the row it landed on.
  EXPECT_EQ(ui.workspace.history.UndoName(), "Drop pads.zsl on Phantom 1 A003");

  // Into empty rows no question is asked; of two files, the multis do not fit a sound bank.
  ui.messages.questions.clear();
  // Both files are dropped at once: the single sound fills empty row 10 without a question, and
  // the multis file is refused with a message.
  ASSERT_TRUE(DropFiles(grid->viewport(), RowCentre(grid, 10), {OneSound(8), File("set.zml", TestMultis(2))}));
  EXPECT_TRUE(ui.messages.questions.empty());
  EXPECT_EQ(entries[10], TestSound(8));
  EXPECT_EQ(ui.messages.messages.back(), "set.zml holds multis, not sounds.");
}

TEST_F(PhantomFileDropTest, AMixedSyxPlacesTheSoundsAndSaysOnceWhatItDidNotPlace) {
  // The sounds sit at locations 0 and 1 of bank A, with three multis among them; the sounds are
  // placed one after another from the drop row.
  const Bytes mixed = msg::SoundDump(0, msg::kBankA, 0, TestSound(600)) + msg::MultiDump(0, msg::kMultiLocation, 0, TestMulti(1)) +
                      msg::SoundDump(0, msg::kBankA, 1, TestSound(601)) + msg::MultiDump(0, msg::kMultiLocation, 1, TestMulti(2)) +
                      msg::MultiDump(0, msg::kMultiLocation, 2, TestMulti(3));
  const fs::path file = File("mixed.syx", mixed);
  ASSERT_TRUE(DropFiles(sounds->Grid()->viewport(), RowCentre(sounds->Grid(), 10), {file}));
  EXPECT_EQ(sounds->findChild<QLabel*>("Status")->text(),
            "Dropped 2 sounds of mixed.syx on A011; 3 multis in the file were not placed here");
  // Dropped on row 10, the second sound, 601, lands on row 11. The Phantom status names only the
  // first row, while the main grid below names the range.
  EXPECT_EQ(ui.workspace.phantom.sounds[0].entries[11], TestSound(601));

  BankGrid* grid = BankGridOf(0);
  // On the main grid, row 20 takes 600 and row 21 takes 601, so the status says A021..A022.
  ASSERT_TRUE(DropFiles(grid->viewport(), RowCentre(grid, 20), {file}));
  EXPECT_EQ(window->findChild<QLabel*>("StatA")->text(),
            "Dropped 2 sounds of mixed.syx on A021..A022; 3 multis in the file were not placed here");
  EXPECT_EQ(ui.workspace.sound_banks[0][21], TestSound(601));
  EXPECT_TRUE(ui.messages.messages.empty());
}

TEST_F(FileDropTest, AFileDroppedOnAGeneticsParentBecomesThatParentAndNoBankSlotChanges) {
  // The window is built over the same workspace, so bank slots can be compared before and after
  // the drop.
  GeneticsWindow genetics(ui.Context());
  genetics.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&genetics));
  auto* father = genetics.findChild<RecordList*>("PrList1");
  ASSERT_NE(father, nullptr);
  const auto banks = ui.workspace.sound_banks;
  // Row 130 of the father list, in column 0 because the list has one column; the drop changes no
  // bank slot.
  ASSERT_TRUE(DropFiles(father->viewport(), RowCentre(father, 130, 0), {OneSound(21)}));
  EXPECT_EQ(ui.workspace.sound_banks, banks);
  // The dropped sound becomes a row of its own, past all the bank rows, labelled "Drop" and the
  // sound's name.
  EXPECT_EQ(father->currentRow(), kBankCount * kSoundsPerBank);
  EXPECT_EQ(father->currentItem()->text().toStdString(), "Drop  " + SoundName(TestSound(21)));
  // A file of many sounds is no one parent: refused as it is dragged over.
  const fs::path set = File("set.zsl", TestSounds(2, 1));
  EXPECT_EQ(DragFilesAlong(father->viewport(), {RowCentre(father, 130, 0)}, {set}), std::vector<bool>{false});
  EXPECT_EQ(window->findChild<QLabel*>("StatA")->text(), "A parent is one sound: drop a file that holds one.");
  DragLeave(father->viewport());
  EXPECT_FALSE(DropFiles(father->viewport(), RowCentre(father, 130, 0), {set}));
  EXPECT_EQ(father->currentItem()->text().toStdString(), "Drop  " + SoundName(TestSound(21)));
  EXPECT_EQ(ui.workspace.sound_banks, banks);
}

}  // namespace
}  // namespace vexlo::test
