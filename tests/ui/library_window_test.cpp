/*
 * Drives the Sound Library window as a user would and checks what reaches the list, the simulated
 * instrument, the workspace and the library file. LibraryWindowTest seeds a fresh data folder's
 * library with three named sounds, one with a user category and one a favourite, then opens the
 * window and waits until its library is open. Helpers click and Ctrl- or Shift-click rows, press
 * buttons found by object name, type shortcuts into the active window, and drag rows out or drop
 * data in as raw Qt events. They read the list back through its model. Results are also checked
 * against a second SoundLibrary opened on the same file, and some tests reset the window, change
 * the file and open it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "core/file_io.h"
#include "core/parameter_numbers.h"
#include "library/bank_files.h"
#include "library/db/sound_library.h"
#include "library/db/sqlite_database.h"
#include "library/library_files.h"
#include "library/test_records.h"
#include "library/working_banks.h"
#include "midi/sound_under_edit.h"
#include "support/bytes_of.h"
#include "ui/drop_files.h"
#include "ui/ui_fixture.h"
#include "widgets/record_list.h"
#include "windows/genetics/genetics_window.h"
#include "widgets/record_drag.h"
#include "windows/library/library_list.h"
#include "windows/library/library_rows_model.h"
#include "windows/library/library_window.h"
#include "windows/main/bank_grid.h"
#include "windows/main/main_window.h"
#include "windows/play/computer_keyboard.h"

namespace vexlo::test {
namespace {

namespace fs = std::filesystem;

// Returns the n-th test sound with its name field overwritten by the name, padded with spaces or
// cut to kNameLength; n alone picks the parameters, so two calls with one n differ only in name.
Bytes NamedSound(const std::string& name, int n) {
  Bytes sound = TestSound(n);
  std::string padded = name;
  padded.resize(kNameLength, ' ');
  sound.replace(kNameOffset, kNameLength, padded);
  return sound;
}

// The Sound Library window over a library of three sounds, shown on the
// simulated instrument with the working banks of a fresh data folder.
class LibraryWindowTest : public ::testing::Test {
 protected:
  // Gives Warm Pad the user category Pads and makes Dark Pad a favourite, then opens the window.
  // Listed by name, the rows are Bright Glow, Dark Pad and Warm Pad, which are sounds[1],
  // sounds[2] and sounds[0]; the tests rely on that order.
  LibraryWindowTest() {
    ReadWorkingBanks(ui.workspace);
    SoundLibrary library(LibraryFile());
    std::vector<SeenRecord> seen;
    for (const Bytes& sound : sounds) seen.push_back({RecordKind::kSound, sound, OriginKind::kFile, "/old/few.zsl"});
    library.Add(seen);
    // Searched only to look up ids by name for the changes below.
    const std::vector<LibraryRow> rows = library.Search({});
    library.AddCategory("Pads");
    library.SetCategory(std::vector<std::int64_t>{IdOf(rows, "Warm Pad")}, "Pads");
    library.SetFavourite(std::vector<std::int64_t>{IdOf(rows, "Dark Pad")}, true);
    Open();
    // Cleared so that later checks of the sent messages see only what each test causes.
    ui.output.Clear();
  }

  // The window made and shown, its library opened.
  void Open() {
    window = std::make_unique<LibraryWindow>(ui.Context());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The window shows before its library is open, with no rows and import disabled until
    // Opening() turns false, so every test starts after that.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->Opening(); }));
    UiFixture::Settle();
  }

  fs::path LibraryFile() const { return ui.workspace.data_dir / SoundLibrary::kFileName; }

  // Names are stored padded to kNameLength, so they are compared trimmed; a name that is not found
  // fails the test and gives id 0.
  static std::int64_t IdOf(const std::vector<LibraryRow>& rows, const std::string& name) {
    for (const LibraryRow& row : rows) {
      if (QString::fromStdString(row.name).trimmed().toStdString() == name) return row.id;
    }
    ADD_FAILURE() << name;
    return 0;
  }

  // Finds a widget by object name; a missing one fails the test with its name and comes back null.
  template <typename T>
  T* Child(const char* name) const {
    T* child = window->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // The list's names, top to bottom.
  QStringList Names() const {
    QStringList names;
    const QAbstractItemModel* model = window->List()->model();
    // Column 0 holds the name; only the rows the current search and filters leave are counted.
    for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 0).data().toString();
    return names;
  }

  // Columns used by the tests: 1 is the category, 2 the rating as stars, 3 the favourite as Yes or
  // empty, and 4 the places seen.
  QString Cell(int row, int column) const { return window->List()->model()->index(row, column).data().toString(); }

  void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) const {
    QTableView* list = window->List();
    const QModelIndex cell = list->model()->index(row, 0);
    // Clicks at the centre of the row's rectangle, so the row must be in view; SelectEveryRow
    // scrolls before it clicks the last row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(cell).center());
    UiFixture::Settle();
  }

  // Selects exactly these rows, as Ctrl-clicks make it.
  void SelectRows(std::initializer_list<int> rows) const {
    // Cleared first, because each Ctrl-click toggles one row and would otherwise add to an older
    // selection.
    window->List()->clearSelection();
    for (const int row : rows) ClickRow(row, Qt::ControlModifier);
  }

  // The first row clicked, the last one Shift-clicked.
  void SelectEveryRow() const {
    ClickRow(0);
    window->List()->scrollToBottom();
    // The Shift-click spans every row from the first, however many there are; the list is scrolled
    // to the bottom first so the last row has a point to click.
    ClickRow(window->List()->model()->rowCount() - 1, Qt::ShiftModifier);
  }

  void Click(const char* button) const {
    QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
    UiFixture::Settle();
  }

  // Ctrl+Z and the like, typed into the window as it has the focus.
  void Shortcut(QKeySequence keys) const {
    // The keys reach the window's shortcuts only once it is the active window, hence the wait.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keySequence(window.get(), keys);
    UiFixture::Settle();
  }

  // Presses on a row and moves the held mouse: the data the drag leaves with.
  std::unique_ptr<QMimeData> DragFrom(int row) const {
    LibraryList* list = window->List();
    std::unique_ptr<QMimeData> carried;
    // Copies the data format by format into an object the test owns, so it outlives the drag.
    const auto connection = QObject::connect(list, &LibraryList::DragStarting, [&carried](const QMimeData* data) {
      carried = std::make_unique<QMimeData>();
      for (const QString& format : data->formats()) carried->setData(format, data->data(format));
    });
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    // Sent as a raw event so the left button counts as held while the pointer moves 30 pixels
    // down, far enough to start a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(0, 30)), list->viewport()->mapToGlobal(QPointF(at + QPoint(0, 30))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at + QPoint(0, 30));
    // Disconnected before returning, because the lambda holds the local carried by reference.
    QObject::disconnect(connection);
    UiFixture::Settle();
    return carried;
  }

  // Enters and releases on `target` at `at`, as the platform delivers a drag; whether the drop was taken.
  static bool DropOn(QAbstractItemView* target, const QMimeData& data, QPoint at) {
    // The events follow the platform's order of enter, move and drop; a view that refuses the
    // enter gets no drop, and false is returned.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &drop);
    UiFixture::Settle();
    // True only if the view accepted the drop itself, not just the enter.
    return drop.isAccepted();
  }

  // Declared before window, so the window is destroyed first and never outlives the fixture whose
  // context it was made with.
  UiFixture ui;
  // Parameters 1, 2 and 3 keep the three sounds apart; the duplicates test adds a copy made from
  // 1, as Warm Pad is.
  const std::vector<Bytes> sounds = {NamedSound("Warm Pad", 1), NamedSound("Bright Glow", 2),
                                     NamedSound("Dark Pad", 3)};
  std::unique_ptr<LibraryWindow> window;
};

TEST_F(LibraryWindowTest, TypingAndTheFiltersNarrowTheList) {
  EXPECT_EQ(Names(), (QStringList{"Bright Glow", "Dark Pad", "Warm Pad"}));
  EXPECT_EQ(Cell(2, 1), "Pads");
  EXPECT_EQ(Cell(1, 3), "Yes");
  EXPECT_EQ(Cell(0, 4), "1") << "places seen";
  EXPECT_EQ(Child<QLabel>("Count")->text(), "3 sounds");

  auto* search = Child<QLineEdit>("Search");
  // "pa" matches both Pads and "pad" still does; adding " wa" makes a second word, which only Warm
  // Pad also matches.
  QTest::keyClicks(search, "pa");
  EXPECT_EQ(Names(), (QStringList{"Dark Pad", "Warm Pad"}));
  QTest::keyClick(search, 'd');
  EXPECT_EQ(Names(), (QStringList{"Dark Pad", "Warm Pad"}));
  QTest::keyClicks(search, " wa");
  EXPECT_EQ(Names(), (QStringList{"Warm Pad"})) << "every word must match";
  EXPECT_EQ(Child<QLabel>("Count")->text(), "1 of 3 sounds");
  search->clear();

  QTest::mouseClick(Child<QCheckBox>("FavouritesOnly"), Qt::LeftButton);
  EXPECT_EQ(Names(), (QStringList{"Dark Pad"}));
  // Clicked a second time to turn the filter off before the categories are tried.
  QTest::mouseClick(Child<QCheckBox>("FavouritesOnly"), Qt::LeftButton);

  auto* category = Child<QComboBox>("CategoryFilter");
  EXPECT_EQ(category->itemText(0), "All");
  ASSERT_GE(category->findText("Pads"), 0);
  // Warm Pad has the user's Pads, while Dark Pad's Pad is only guessed from its name, so the two
  // filters tell them apart; Bright Glow has no category.
  category->setCurrentIndex(category->findText("Pads"));
  EXPECT_EQ(Names(), (QStringList{"Warm Pad"}));
  category->setCurrentIndex(category->findText("Pad"));
  EXPECT_EQ(Names(), (QStringList{"Dark Pad"})) << "guessed from the name";
  category->setCurrentIndex(category->findText("No category"));
  EXPECT_EQ(Names(), (QStringList{"Bright Glow"}));
  // Neither typing nor the focus coming to the list plays a sound.
  window->List()->setFocus(Qt::TabFocusReason);
  UiFixture::Settle();
  EXPECT_TRUE(ui.output.Sent().empty());
}

TEST_F(LibraryWindowTest, SelectingARowSendsTheSoundKeepsTheEditsOneUndoAwayAndWritesNoSlot) {
  // Bank 0 sound 5, which is A006, is put under edit and changed, so the library click below
  // throws an edit away.
  ui.edit_path.SelectSound(0, 5);
  UiFixture::Settle();
  ui.edit_path.SendParameter(param::kWavetable, 7);
  const auto banks = ui.workspace.sound_banks;
  ui.output.Clear();

  // Row 1 is Dark Pad, sounds[2]; it reaches both the instrument's edit buffer and the workspace's
  // edit sound, but no bank slot.
  ClickRow(1);
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), sounds[2]);
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), sounds[2]);
  EXPECT_FALSE(ui.output.Sent().empty());
  EXPECT_EQ(ui.workspace.sound_banks, banks);
  // The edits to A006 are thrown away as one undo step, so they can be brought back.
  EXPECT_EQ(ui.workspace.history.UndoName(), "Discard edits of A006");

  // The arrow keys walk and audition.
  QTest::keyClick(window->List(), Qt::Key_Up);
  UiFixture::Settle();
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), sounds[1]);
  ui.output.Clear();
  // A Shift-click on row 2 selects more than one row, yet the row clicked, Warm Pad, is the one
  // that plays.
  ClickRow(2, Qt::ShiftModifier);
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), sounds[0]) << "the row clicked plays";
  EXPECT_EQ(ui.workspace.sound_banks, banks);
}

TEST_F(LibraryWindowTest, FAndTheButtonToggleFavouritesAndTheMenuSetsTheCategory) {
  ClickRow(0);
  ClickRow(1, Qt::ControlModifier);  // Bright Glow and Dark Pad (already a favourite)
  // With one of the two not yet a favourite, F makes both favourites rather than flipping each.
  QTest::keyClick(window->List(), Qt::Key_F);
  UiFixture::Settle();
  EXPECT_EQ(Cell(0, 3), "Yes");
  EXPECT_EQ(Cell(1, 3), "Yes");
  EXPECT_EQ(window->List()->selectionModel()->selectedRows().size(), 2) << "the selection stays";
  // Both selected are favourites now, so the button clears both; Warm Pad was never one and stays
  // clear.
  QTest::mouseClick(Child<QPushButton>("Favourite"), Qt::LeftButton);
  EXPECT_EQ(Cell(0, 3), "");
  EXPECT_EQ(Cell(1, 3), "");
  EXPECT_EQ(Cell(2, 3), "");

  QMenu* menu = Child<QPushButton>("SetCategory")->menu();
  ASSERT_NE(menu, nullptr);
  // The test emits aboutToShow in place of opening the menu, and only then looks for the Pads
  // entry.
  emit menu->aboutToShow();
  QAction* pads = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text() == "Pads") pads = action;
  }
  ASSERT_NE(pads, nullptr);
  pads->trigger();
  EXPECT_EQ(Cell(0, 1), "Pads");
  EXPECT_EQ(Cell(1, 1), "Pads");

  // A second library on the file shows the changes were written: no favourite is left, and all
  // three are Pads, since Warm Pad had it from the start.
  SoundLibrary library(LibraryFile());
  LibraryQuery favourites;
  favourites.favourites_only = true;
  EXPECT_TRUE(library.Search(favourites).empty());
  LibraryQuery pads_query;
  pads_query.category = "Pads";
  EXPECT_EQ(library.Search(pads_query).size(), 3u);
}

TEST_F(LibraryWindowTest, ImportFolderRunsInTheBackgroundAndFillsTheList) {
  const fs::path folder = ui.workspace.data_dir / "import";
  fs::create_directories(folder);
  // A bank file of 256 sounds and a library file of two make 258 sounds, none of them in the
  // library yet, so the count goes from 3 to 261.
  ASSERT_TRUE(WriteFileAtomically(folder / "banks.zsb", TestSounds(256, 10)));
  const std::vector<Bytes> few = {NamedSound("Imported One", 500), NamedSound("Imported Two", 501)};
  ASSERT_TRUE(WriteFileAtomically(folder / "few.zsl", PrepareLibrarySave(RecordKind::kSound, few).contents));
  // The next folder dialog gets this folder as its answer.
  ui.dialogs.answers = {folder};

  QTest::mouseClick(Child<QPushButton>("ImportFolder"), Qt::LeftButton);
  ASSERT_EQ(ui.dialogs.requests.size(), 1u);
  EXPECT_EQ(ui.dialogs.requests[0].kind, FileDialogRequest::Kind::kFolder);
  // The import runs in the background; the test waits up to 20 seconds for it.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->Importing(); }, 20000));
  EXPECT_FALSE(Child<QProgressBar>("ImportProgress")->isVisible());
  EXPECT_TRUE(Child<QPushButton>("ImportFolder")->isEnabled());
  EXPECT_EQ(Child<QLabel>("Notice")->text(), "Imported 2 files: 258 sounds, 258 new.");
  EXPECT_EQ(Child<QLabel>("Count")->text(), "261 sounds");
  QTest::keyClicks(Child<QLineEdit>("Search"), "imported");
  EXPECT_EQ(Names(), (QStringList{"Imported One", "Imported Two"}));
  EXPECT_EQ(ui.workspace.work_dir, folder) << "the next dialog opens there";
}

TEST_F(LibraryWindowTest, FilesDroppedOnTheListAreImported) {
  const fs::path folder = ui.workspace.data_dir / "dropped";
  fs::create_directories(folder);
  const std::vector<Bytes> few = {NamedSound("Dropped One", 600), NamedSound("Dropped Two", 601)};
  ASSERT_TRUE(WriteFileAtomically(folder / "few.zsl", PrepareLibrarySave(RecordKind::kSound, few).contents));
  // A file of zero bytes only, which the import passes over, as the notice counts.
  ASSERT_TRUE(WriteFileAtomically(folder / "waves.wvu", Bytes(34250, '\0')));

  QTableView* list = window->List();
  // Dropped straight on the list's viewport, so no dialog is asked for, as the last check shows.
  ASSERT_TRUE(DropFiles(list->viewport(), list->viewport()->rect().center(), {folder / "few.zsl", folder / "waves.wvu"}));
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->Importing(); }, 20000));
  EXPECT_EQ(Child<QLabel>("Notice")->text(), "Imported 1 file: 2 sounds, 2 new; 1 file passed over.");
  QTest::keyClicks(Child<QLineEdit>("Search"), "dropped");
  EXPECT_EQ(Names(), (QStringList{"Dropped One", "Dropped Two"}));
  EXPECT_TRUE(ui.dialogs.requests.empty());
}

TEST_F(LibraryWindowTest, ClosingTheWindowInTheMiddleOfAnImportStopsIt) {
  const fs::path folder = ui.workspace.data_dir / "import";
  fs::create_directories(folder);
  // Twenty files of 256 sounds each, numbered from 256 * k, so no sound repeats across files.
  for (int k = 0; k < 20; ++k) {
    ASSERT_TRUE(WriteFileAtomically(folder / ("file" + std::to_string(100 + k) + ".zsl"), TestSounds(256, 256 * k)));
  }
  ui.dialogs.answers = {folder};
  const int width = window->width();
  QTest::mouseClick(Child<QPushButton>("ImportFolder"), Qt::LeftButton);
  // Still importing when the window goes, with twenty files queued.
  ASSERT_TRUE(window->Importing());
  // The progress and Cancel fit where the button was: the window is not widened.
  EXPECT_LE(window->minimumSizeHint().width(), width);
  // Closing stops the import between files; the check's remainder of 3 is the seeded sounds, which
  // any whole number of 256-sound files leaves.
  window.reset();
  UiFixture::Settle();
  // Every file done stays whole: a multiple of the file's 256 sounds.
  EXPECT_EQ(SoundLibrary(LibraryFile()).SoundCount() % 256, 3);
}

TEST_F(LibraryWindowTest, ALibraryOpenedReadOnlyIsShownWithItsNoticeAndCannotBeChanged) {
  window.reset();
  // Setting the file's user_version to 999 makes the window open it read-only, and the notice then
  // speaks of a newer version.
  SqliteDatabase(LibraryFile(), SqliteDatabase::Mode::kWrite).Execute("PRAGMA user_version = 999");
  Open();
  EXPECT_EQ(Names(), (QStringList{"Bright Glow", "Dark Pad", "Warm Pad"}));
  EXPECT_NE(Child<QLabel>("Notice")->text().indexOf("read-only"), -1);
  for (const char* button : {"ImportFolder", "Favourite", "SetCategory"}) {
    EXPECT_FALSE(Child<QPushButton>(button)->isEnabled()) << button;
  }
  // Clicking still auditions Bright Glow, sounds[1], though F changes nothing.
  ClickRow(0);
  QTest::keyClick(window->List(), Qt::Key_F);
  EXPECT_EQ(Cell(0, 3), "") << "F changes nothing";
  EXPECT_NE(Child<QLabel>("Notice")->text().indexOf("newer version"), -1) << "the notice stays";
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), sounds[1]) << "listening still works";
}

TEST_F(LibraryWindowTest, TheWindowShowsAtOnceWhileItsLibraryOpensAndMayCloseMeanwhile) {
  window = std::make_unique<LibraryWindow>(ui.Context());
  window->show();
  EXPECT_TRUE(window->Opening());
  EXPECT_EQ(Child<QLabel>("Notice")->text(), "Opening the sound library…");
  EXPECT_FALSE(Child<QPushButton>("ImportFolder")->isEnabled());
  EXPECT_EQ(window->List()->model()->rowCount(), 0);
  // Destroyed while still opening, then opened anew on the same file, which must still list its
  // sounds and allow imports.
  window.reset();
  UiFixture::Settle();
  Open();
  EXPECT_EQ(Names(), (QStringList{"Bright Glow", "Dark Pad", "Warm Pad"}));
  EXPECT_TRUE(Child<QPushButton>("ImportFolder")->isEnabled());
}

// Thousands of sounds, and another program writing to the library, so that
// it waits to open: the list shows every sound meanwhile, read from the file
// as it scrolls, and hands its rows and the selection on to the library.
TEST_F(LibraryWindowTest, ALargeLibraryIsListedWholeWhileItOpensAndKeepsTheSelection) {
  window.reset();
  constexpr int kMany = 3000;
  std::vector<LibraryRow> rows;
  {
    SoundLibrary library(LibraryFile());
    std::vector<SeenRecord> many;
    for (int n = 0; n < kMany; ++n) {
      // Room for "Many " and four digits plus the terminator; the names run from Many 0000 to Many
      // 2999.
      char name[17];
      std::snprintf(name, sizeof name, "Many %04d", n);
      many.push_back({RecordKind::kSound, NamedSound(name, 1000 + n), OriginKind::kFile, "many.zsl"});
    }
    library.Add(many);
    LibraryQuery every;
    // A limit above any row count, so all the rows come back.
    every.limit = 1 << 30;
    rows = library.Search(every);
  }
  // The 3000 added plus the three seeded.
  const int total = kMany + 3;
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(total));
  SqliteDatabase writer(LibraryFile(), SqliteDatabase::Mode::kWrite);
  // The held write transaction keeps the window's library from opening until the ROLLBACK below,
  // while the list already fills from the file.
  writer.Execute("BEGIN IMMEDIATE");

  window = std::make_unique<LibraryWindow>(ui.Context());
  window->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->List()->model()->rowCount() == total; }));
  UiFixture::Settle();
  EXPECT_TRUE(window->Opening());
  EXPECT_EQ(Child<QLabel>("Count")->text(), QString("%1 sounds").arg(total));
  // By name, Bright Glow and Dark Pad come first, the Many sounds next and Warm Pad last, so row
  // 3002 is Warm Pad and row 3001 is Many 2999.
  EXPECT_EQ(Cell(0, 0), "Bright Glow");
  EXPECT_EQ(Cell(1, 3), "Yes");
  QTableView* list = window->List();
  list->scrollToBottom();
  UiFixture::Settle();
  // The row just above the viewport's bottom edge, which after scrolling must be the last row.
  const QModelIndex last = list->indexAt(QPoint(1, list->viewport()->height() - 2));
  EXPECT_EQ(last.row(), total - 1);
  EXPECT_EQ(last.data().toString(), "Warm Pad");
  EXPECT_EQ(Cell(total - 2, 0), "Many 2999");
  ClickRow(total - 2);
  EXPECT_TRUE(ui.output.Sent().empty()) << "nothing plays before the library is open";
  // A drop while the library is opening is refused with a message instead of being imported.
  ASSERT_TRUE(DropFiles(list->viewport(), list->viewport()->rect().center(), {LibraryFile()}));
  ASSERT_EQ(ui.messages.messages.size(), 1u);
  EXPECT_EQ(ui.messages.messages[0], "The sound library is still being opened: drop the files again in a moment.");

  // Released, so the library can now open.
  writer.Execute("ROLLBACK");
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Opening(); }, 20000));
  UiFixture::Settle();
  EXPECT_EQ(Child<QLabel>("Count")->text(), QString("%1 sounds").arg(total));
  const QModelIndexList selected = list->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].row(), total - 2) << "the selection stays";
  EXPECT_EQ(list->indexAt(QPoint(1, list->viewport()->height() - 2)).row(), total - 1) << "and so does the place";
  // Down from Many 2999 reaches Warm Pad, sounds[0], which plays now that the library is open.
  QTest::keyClick(list, Qt::Key_Down);
  UiFixture::Settle();
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), sounds[0]);

  // Search and the filters work on the opened library as well.
  QTest::keyClicks(Child<QLineEdit>("Search"), "1299");
  EXPECT_EQ(Names(), QStringList{"Many 1299"});
  Child<QLineEdit>("Search")->clear();
  QTest::mouseClick(Child<QCheckBox>("FavouritesOnly"), Qt::LeftButton);
  EXPECT_EQ(Names(), QStringList{"Dark Pad"});
}

TEST_F(LibraryWindowTest, TagsARatingAndANoteReachTheSelectedSounds) {
  SelectRows({0, 2});  // Bright Glow and Warm Pad
  QTest::keyClicks(Child<QLineEdit>("Tag"), "mine");
  Click("AddTag");
  QMenu* ratings = Child<QPushButton>("Rating")->menu();
  ASSERT_NE(ratings, nullptr);
  // Rating3 gives three stars to both selected sounds; Dark Pad, not selected, keeps none.
  ratings->findChild<QAction*>("Rating3")->trigger();
  UiFixture::Settle();
  EXPECT_EQ(Cell(0, 2), "***");
  EXPECT_EQ(Cell(1, 2), "");
  EXPECT_EQ(Cell(2, 2), "***");
  EXPECT_FALSE(Child<QLineEdit>("Note")->isEnabled()) << "a note is for one sound";

  // With one row selected the note can be written, and Return stores it.
  SelectRows({2});
  auto* note = Child<QLineEdit>("Note");
  ASSERT_TRUE(note->isEnabled());
  QTest::keyClicks(note, "airy swell");
  QTest::keyClick(note, Qt::Key_Return);
  UiFixture::Settle();

  QTest::keyClicks(Child<QLineEdit>("Search"), "mine");
  EXPECT_EQ(Names(), (QStringList{"Bright Glow", "Warm Pad"}));
  // The note's words are searched too, so "swell" finds only Warm Pad.
  Child<QLineEdit>("Search")->setText("swell");
  EXPECT_EQ(Names(), (QStringList{"Warm Pad"}));
  // Row 0 is Warm Pad in this filtered list.
  SelectRows({0});
  EXPECT_EQ(Child<QLineEdit>("Note")->text(), "airy swell") << "the note of the one selected is shown";
  Child<QLineEdit>("Tag")->setText("mine");
  // Removes "mine" from Warm Pad only, the one selected.
  Click("RemoveTag");
  Child<QLineEdit>("Search")->setText("mine");
  EXPECT_EQ(Names(), (QStringList{"Bright Glow"}));

  // The file holds the note, no tags and a rating of 3 on Warm Pad.
  SoundLibrary library(LibraryFile());
  const std::optional<SoundDetails> pad = library.Details(IdOf(library.Search({}), "Warm Pad"));
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->note, "airy swell");
  EXPECT_TRUE(pad->tags.empty());
  EXPECT_EQ(pad->row.rating, 3);
}

TEST_F(LibraryWindowTest, DeletingIsUndoneAndRedoneByCtrlZAndTheEditMenu) {
  SoundLibrary library(LibraryFile());
  const std::vector<LibraryRow> rows = library.Search({});
  // Gives Warm Pad a tag and, by seeing sounds[0] again at A017 on the instrument, a second place,
  // so undo has more than the row to bring back.
  library.AddTag(std::vector<std::int64_t>{IdOf(rows, "Warm Pad")}, "keep");
  library.Add(std::vector<SeenRecord>{{RecordKind::kSound, sounds[0], OriginKind::kInstrument, "A017"}});
  const std::optional<SoundDetails> before = library.Details(IdOf(rows, "Warm Pad"));
  // Refresh makes the window read what this second library object wrote.
  window->Refresh();

  // Dark Pad and Warm Pad: one is a favourite and one has the user's category.
  SelectRows({1, 2});
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window->List(), Qt::Key_Delete);
  UiFixture::Settle();
  EXPECT_EQ(Names(), (QStringList{"Bright Glow"}));
  // The window and this library share the file, so the deletion shows here at once.
  EXPECT_EQ(library.SoundCount(), 1);
  EXPECT_EQ(ui.workspace.history.UndoName(), "Delete 2 sounds from the Library");

  Shortcut(QKeySequence::Undo);
  EXPECT_EQ(Names(), (QStringList{"Bright Glow", "Dark Pad", "Warm Pad"}));
  EXPECT_EQ(Cell(1, 3), "Yes") << "Dark Pad is a favourite again";
  EXPECT_EQ(Cell(2, 1), "Pads");
  const std::optional<SoundDetails> after = library.Details(IdOf(library.Search({}), "Warm Pad"));
  ASSERT_TRUE(after && before);
  // Undo gives back the same row, the tags and both places, and the category still counts as the
  // user's.
  EXPECT_EQ(after->row, before->row);
  EXPECT_EQ(after->tags, before->tags);
  EXPECT_EQ(after->places.size(), 2u);
  EXPECT_TRUE(after->category_by_user);

  QMenu* edit = nullptr;
  for (QMenu* menu : window->findChildren<QMenu*>()) {
    if (menu->title() == "&Edit") edit = menu;
  }
  ASSERT_NE(edit, nullptr);
  // Emitted as the menu would be before showing; the test then reads the Redo entry's text.
  emit edit->aboutToShow();
  QAction* redo = window->findChild<QAction*>("Redo");
  EXPECT_EQ(redo->text(), "Redo Delete 2 sounds from the Library");
  redo->trigger();
  UiFixture::Settle();
  EXPECT_EQ(Names(), (QStringList{"Bright Glow"}));
}

TEST_F(LibraryWindowTest, ExportWritesTheSelectedSoundsAsALibraryOrABankThatReadsBack) {
  // Bright Glow and Warm Pad, which are sounds[1] and sounds[0].
  SelectRows({0, 2});
  const fs::path out = ui.workspace.data_dir / "two.zsl";
  ui.dialogs.answers = {out};
  Click("Export");
  ASSERT_EQ(ui.dialogs.requests.size(), 1u);
  EXPECT_EQ(ui.dialogs.requests[0].filter, "Sound Library(*.zsl)|*.zsl|");
  EXPECT_EQ(ReadWholeFile(out), sounds[1] + sounds[0]) << "in the list's order";
  // A bank file named for two sounds would not read back as a bank.
  const fs::path short_bank = ui.workspace.data_dir / "two.zsb";
  ui.dialogs.answers = {short_bank};
  Click("Export");
  ASSERT_EQ(ui.messages.messages.size(), 1u);
  EXPECT_EQ(ui.messages.messages[0],
            "The selected sounds cannot be exported to two.zsb: a sound bank file holds exactly 256 sounds; 2 are chosen.");
  EXPECT_FALSE(fs::exists(short_bank));

  // 256 sounds are a bank.
  {
    SoundLibrary library(LibraryFile());
    std::vector<SeenRecord> more;
    // 253 more bring the library to 256 sounds, one bank file's worth.
    for (int n = 0; n < 253; ++n) more.push_back({RecordKind::kSound, NamedSound("More " + std::to_string(n), 600 + n), OriginKind::kFile, "x"});
    library.Add(more);
  }
  window->Refresh();
  SelectEveryRow();
  const fs::path bank = ui.workspace.data_dir / "all.zsb";
  ui.dialogs.answers = {bank};
  Click("Export");
  // Three requests: the two exports above and this one.
  ASSERT_EQ(ui.dialogs.requests.size(), 3u);
  EXPECT_EQ(ui.dialogs.requests[2].default_extension, "zsb");
  const std::optional<Bytes> file = ReadWholeFile(bank);
  ASSERT_TRUE(file);
  // Read back as a bank, the file holds the library's records in the search's order.
  const std::optional<Bytes> image = SoundBanksFromFile(*file);
  ASSERT_TRUE(image);
  SoundLibrary library(LibraryFile());
  std::vector<std::int64_t> ids;
  for (const LibraryRow& row : library.Search({})) ids.push_back(row.id);
  std::string all;
  for (const Bytes& record : library.Records(ids)) all += record;
  EXPECT_EQ(*image, all);

  // One more is more than a file holds: told, nothing asked.
  library.Add(std::vector<SeenRecord>{{RecordKind::kSound, NamedSound("One Too Many", 999), OriginKind::kFile, "x"}});
  window->Refresh();
  SelectEveryRow();
  Click("Export");
  EXPECT_EQ(ui.dialogs.requests.size(), 3u);
  ASSERT_EQ(ui.messages.messages.size(), 2u);
  EXPECT_EQ(ui.messages.messages[1],
            "The selected sounds cannot be exported: a sound library holds 256 sounds at most; 257 are chosen.");
}

TEST_F(LibraryWindowTest, FillingAPhantomBankAsksBeforeOverwritingAndIsOneUndoStep) {
  // Phantom bank index 1, named Phantom 2; its slot at index 3 already holds a sound.
  PhantomBank& bank = ui.workspace.phantom.sounds[1];
  bank.entries[3] = TestSound(900);
  const PhantomBank kept = bank;
  SelectRows({0, 1, 2});
  Child<QComboBox>("PhantomBank")->setCurrentIndex(1);
  Child<QComboBox>("PhantomSlot")->setCurrentIndex(2);  // A003

  ui.messages.answer = false;
  // Three sounds from slot index 2 cover indexes 2 to 4, which are A003 to A005; index 3 is taken,
  // hence the question.
  Click("FillPhantom");
  ASSERT_EQ(ui.messages.questions.size(), 1u);
  EXPECT_EQ(ui.messages.questions[0], "Phantom 2 A003 to A005: 1 slot holds a sound already. Overwrite?");
  EXPECT_EQ(bank, kept) << "no is no";

  ui.messages.answer = true;
  Click("FillPhantom");
  // Filled in list order: Bright Glow, Dark Pad, Warm Pad.
  EXPECT_EQ(bank.entries[2], sounds[1]);
  EXPECT_EQ(bank.entries[3], sounds[2]);
  EXPECT_EQ(bank.entries[4], sounds[0]);
  EXPECT_EQ(ui.workspace.history.UndoName(), "Fill Phantom 2 from the Library");
  EXPECT_EQ(Child<QLabel>("Notice")->text(), "Put 3 sounds into Phantom 2 A003");

  // Empty slots are filled without a question; the last slots take what fits.
  Child<QComboBox>("PhantomSlot")->setCurrentIndex(254);
  Click("FillPhantom");
  EXPECT_EQ(ui.messages.questions.size(), 2u);
  EXPECT_EQ(bank.entries[255], sounds[2]);
  EXPECT_EQ(Child<QLabel>("Notice")->text(), "Put 2 sounds into Phantom 2 B127; 1 did not fit");

  // Two fills are two undo steps, which bring the bank back as it was.
  Shortcut(QKeySequence::Undo);
  Shortcut(QKeySequence::Undo);
  EXPECT_EQ(bank, kept);
}

TEST_F(LibraryWindowTest, ARowDragsItsSoundOntoABankRowAndAGeneticsParent) {
  ReadWorkingBanks(ui.workspace);
  MainWindow main(ui.Context());
  main.Load();
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  UiFixture::Settle();
  const auto banks = ui.workspace.sound_banks;

  const std::unique_ptr<QMimeData> dragged = DragFrom(1);  // Dark Pad
  ASSERT_TRUE(dragged);
  EXPECT_EQ(DroppedRecord(*dragged, kSoundRecordMime), sounds[2]);
  BankGrid* grid = main.findChild<BankGrid*>("PrGrid0");
  // Row 5 of the first bank's grid, which the undo name shows is A006; column 1 shows the sound's
  // name.
  const QModelIndex cell = grid->model()->index(5, 1);
  // Scrolled into view so that its rectangle gives a point to drop on.
  grid->scrollTo(cell);
  ASSERT_TRUE(DropOn(grid, *dragged, grid->visualRect(cell).center()));
  EXPECT_EQ(ui.workspace.sound_banks[0][5], sounds[2]);
  EXPECT_EQ(cell.data().toString().trimmed(), "Dark Pad");
  EXPECT_EQ(ui.workspace.history.UndoName(), "Drop on A006");
  // Only the slot dropped on changes; the other bank is as it was.
  EXPECT_EQ(ui.workspace.sound_banks[1], banks[1]);

  GeneticsWindow genetics(ui.Context());
  genetics.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&genetics));
  auto* mommy = genetics.findChild<RecordList*>("PrList0");
  const std::unique_ptr<QMimeData> warm = DragFrom(2);
  // Clicking a row between drag and drop plays Bright Glow, and the drop then makes the parent,
  // Warm Pad, the sound heard.
  ClickRow(0);  // Bright Glow is heard meanwhile
  ASSERT_TRUE(warm);
  ASSERT_TRUE(DropOn(mommy, *warm, QPoint(10, 10)));
  // The dropped sound becomes the list's row 256, named after Warm Pad.
  EXPECT_EQ(mommy->currentRow(), 256);
  EXPECT_EQ(mommy->currentItem()->text().trimmed(), "Drop  Warm Pad");
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), sounds[0]) << "the dropped parent is heard";
  EXPECT_EQ(ui.workspace.sound_banks[0][5], sounds[2]) << "no slot takes it";
}

TEST_F(LibraryWindowTest, DuplicatesOnlyGroupsTheCopiesAndSimilarListsTheNearest) {
  QTest::mouseClick(Child<QCheckBox>("DuplicatesOnly"), Qt::LeftButton);
  // Three sounds made from different parameters have no duplicates.
  EXPECT_EQ(Child<QLabel>("Count")->text(), "0 of 3 sounds: no two with the same parameters");
  QTest::mouseClick(Child<QCheckBox>("DuplicatesOnly"), Qt::LeftButton);
  {
    SoundLibrary library(LibraryFile());
    // Made from parameters 1, like Warm Pad, so the two differ only in name.
    library.Add(std::vector<SeenRecord>{{RecordKind::kSound, NamedSound("Copy of Warm", 1), OriginKind::kFile, "x"}});
  }
  window->Refresh();
  QTest::mouseClick(Child<QCheckBox>("DuplicatesOnly"), Qt::LeftButton);
  // The pair shows as group 1, and the group column is shown only while the filter is on.
  EXPECT_EQ(Names(), (QStringList{"Copy of Warm", "Warm Pad"}));
  EXPECT_EQ(Cell(0, LibraryRowsModel::kGroup), "1");
  EXPECT_FALSE(window->List()->isColumnHidden(LibraryRowsModel::kGroup));
  EXPECT_EQ(Child<QLabel>("Count")->text(), "2 of 4 sounds in 1 group");
  QTest::mouseClick(Child<QCheckBox>("DuplicatesOnly"), Qt::LeftButton);
  EXPECT_TRUE(window->List()->isColumnHidden(LibraryRowsModel::kGroup));

  // Row 3, because Copy of Warm now sorts in at row 1.
  SelectRows({3});  // Warm Pad
  Click("Similar");
  auto* similar = Child<QTableWidget>("SimilarSounds");
  EXPECT_TRUE(similar->isVisible());
  EXPECT_GE(similar->parentWidget()->height(), window->List()->height() - 10) << "opened at half the height";
  ASSERT_EQ(similar->rowCount(), 3);
  EXPECT_EQ(similar->item(0, 0)->text(), "Copy of Warm");
  // The copy comes first at distance 0.00 because it has the same parameters; the other sounds
  // follow.
  EXPECT_EQ(similar->item(0, 1)->text(), "0.00");
  EXPECT_EQ(similar->item(0, 2)->text(), "the same parameters");
  EXPECT_NE(similar->item(1, 2)->text(), "");
  EXPECT_EQ(Child<QLabel>("SimilarCaption")->text(), "Nearest to Warm Pad:");
  // Picking a row auditions it: the edit sound's name field matches the row's name padded to
  // kNameLength.
  similar->setCurrentCell(1, 0);
  UiFixture::Settle();
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0).substr(kNameOffset, kNameLength),
            similar->item(1, 0)->text().leftJustified(kNameLength).toStdString())
      << "a similar sound picked is heard";
}

TEST_F(LibraryWindowTest, FsReleaseAfterTheFavouriteKeyNeverReachesTheKeyboardPlayer) {
  // Installed on the whole application, so it sees the key events sent to the list.
  ComputerKeyboard keyboard(ui.Context().key_player);
  qApp->installEventFilter(&keyboard);
  ClickRow(0);
  ui.output.Clear();
  // Raw key events carry the key's lower-case text, as typing gives, so the keyboard player takes
  // X as a note.
  const auto key = [this](QEvent::Type type, int code) {
    QKeyEvent event(type, code, Qt::NoModifier, QString(QChar(code)).toLower());
    QApplication::sendEvent(window->List(), &event);
  };
  key(QEvent::KeyPress, Qt::Key_X);  // a note held meanwhile
  // F is the favourite shortcut: it marks row 0 a favourite, and its release must not reach the
  // player.
  QTest::keyPress(window->List(), Qt::Key_F);
  QTest::keyRelease(window->List(), Qt::Key_F);
  EXPECT_FALSE(keyboard.ReleasePending()) << "F's release is the shortcut's";
  EXPECT_EQ(Cell(0, 3), "Yes");
  EXPECT_EQ(ui.output.Sent(), std::vector<Bytes>{BytesOf({0x90, 48, 100})}) << "F plays nothing, ends nothing";
  key(QEvent::KeyRelease, Qt::Key_X);
  // X's release goes out later than the event, so the test waits until nothing is pending before
  // checking it.
  EXPECT_TRUE(QTest::qWaitFor([&keyboard] { return !keyboard.ReleasePending(); }));
  EXPECT_EQ(ui.output.Sent(), (std::vector<Bytes>{BytesOf({0x90, 48, 100}), BytesOf({0x80, 48, 0})}));
  qApp->removeEventFilter(&keyboard);
}

}  // namespace
}  // namespace vexlo::test
