#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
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
#include "ui/drop_files.h"
#include "ui/ui_fixture.h"
#include "windows/library/library_window.h"

namespace vexlo::test {
namespace {

namespace fs = std::filesystem;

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
  LibraryWindowTest() {
    ReadWorkingBanks(ui.workspace);
    SoundLibrary library(LibraryFile());
    std::vector<SeenRecord> seen;
    for (const Bytes& sound : sounds) seen.push_back({RecordKind::kSound, sound, OriginKind::kFile, "/old/few.zsl"});
    library.Add(seen);
    const std::vector<LibraryRow> rows = library.Search({});
    library.AddCategory("Pads");
    library.SetCategory(std::vector<std::int64_t>{IdOf(rows, "Warm Pad")}, "Pads");
    library.SetFavourite(std::vector<std::int64_t>{IdOf(rows, "Dark Pad")}, true);
    window = std::make_unique<LibraryWindow>(ui.Context());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    UiFixture::Settle();
    ui.output.Clear();
  }

  fs::path LibraryFile() const { return ui.workspace.data_dir / SoundLibrary::kFileName; }

  static std::int64_t IdOf(const std::vector<LibraryRow>& rows, const std::string& name) {
    for (const LibraryRow& row : rows) {
      if (QString::fromStdString(row.name).trimmed().toStdString() == name) return row.id;
    }
    ADD_FAILURE() << name;
    return 0;
  }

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
    for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 0).data().toString();
    return names;
  }

  QString Cell(int row, int column) const { return window->List()->model()->index(row, column).data().toString(); }

  void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) const {
    QTableView* list = window->List();
    const QModelIndex cell = list->model()->index(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(cell).center());
    UiFixture::Settle();
  }

  UiFixture ui;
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
  QTest::mouseClick(Child<QCheckBox>("FavouritesOnly"), Qt::LeftButton);

  auto* category = Child<QComboBox>("CategoryFilter");
  EXPECT_EQ(category->itemText(0), "All");
  ASSERT_GE(category->findText("Pads"), 0);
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
  ui.edit_path.SelectSound(0, 5);
  UiFixture::Settle();
  ui.edit_path.SendParameter(param::kWavetable, 7);
  const auto banks = ui.workspace.sound_banks;
  ui.output.Clear();

  ClickRow(1);
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), sounds[2]);
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), sounds[2]);
  EXPECT_FALSE(ui.output.Sent().empty());
  EXPECT_EQ(ui.workspace.sound_banks, banks);
  EXPECT_EQ(ui.workspace.history.UndoName(), "Discard edits of A006");

  // The arrow keys walk and audition.
  QTest::keyClick(window->List(), Qt::Key_Up);
  UiFixture::Settle();
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), sounds[1]);
  ui.output.Clear();
  ClickRow(2, Qt::ShiftModifier);
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), sounds[0]) << "the row clicked plays";
  EXPECT_EQ(ui.workspace.sound_banks, banks);
}

TEST_F(LibraryWindowTest, FAndTheButtonToggleFavouritesAndTheMenuSetsTheCategory) {
  ClickRow(0);
  ClickRow(1, Qt::ControlModifier);  // Bright Glow and Dark Pad (already a favourite)
  QTest::keyClick(window->List(), Qt::Key_F);
  UiFixture::Settle();
  EXPECT_EQ(Cell(0, 3), "Yes");
  EXPECT_EQ(Cell(1, 3), "Yes");
  EXPECT_EQ(window->List()->selectionModel()->selectedRows().size(), 2) << "the selection stays";
  QTest::mouseClick(Child<QPushButton>("Favourite"), Qt::LeftButton);
  EXPECT_EQ(Cell(0, 3), "");
  EXPECT_EQ(Cell(1, 3), "");
  EXPECT_EQ(Cell(2, 3), "");

  QMenu* menu = Child<QPushButton>("SetCategory")->menu();
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  QAction* pads = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text() == "Pads") pads = action;
  }
  ASSERT_NE(pads, nullptr);
  pads->trigger();
  EXPECT_EQ(Cell(0, 1), "Pads");
  EXPECT_EQ(Cell(1, 1), "Pads");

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
  ASSERT_TRUE(WriteFileAtomically(folder / "banks.zsb", TestSounds(256, 10)));
  const std::vector<Bytes> few = {NamedSound("Imported One", 500), NamedSound("Imported Two", 501)};
  ASSERT_TRUE(WriteFileAtomically(folder / "few.zsl", PrepareLibrarySave(RecordKind::kSound, few).contents));
  ui.dialogs.answers = {folder};

  QTest::mouseClick(Child<QPushButton>("ImportFolder"), Qt::LeftButton);
  ASSERT_EQ(ui.dialogs.requests.size(), 1u);
  EXPECT_EQ(ui.dialogs.requests[0].kind, FileDialogRequest::Kind::kFolder);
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
  ASSERT_TRUE(WriteFileAtomically(folder / "waves.wvu", Bytes(34250, '\0')));

  QTableView* list = window->List();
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
  for (int k = 0; k < 20; ++k) {
    ASSERT_TRUE(WriteFileAtomically(folder / ("file" + std::to_string(100 + k) + ".zsl"), TestSounds(256, 256 * k)));
  }
  ui.dialogs.answers = {folder};
  QTest::mouseClick(Child<QPushButton>("ImportFolder"), Qt::LeftButton);
  ASSERT_TRUE(window->Importing());
  window.reset();
  UiFixture::Settle();
  // Every file done stays whole: a multiple of the file's 256 sounds.
  EXPECT_EQ(SoundLibrary(LibraryFile()).SoundCount() % 256, 3);
}

TEST_F(LibraryWindowTest, ALibraryOpenedReadOnlyIsShownWithItsNoticeAndCannotBeChanged) {
  window.reset();
  SqliteDatabase(LibraryFile(), SqliteDatabase::Mode::kWrite).Execute("PRAGMA user_version = 999");
  window = std::make_unique<LibraryWindow>(ui.Context());
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_EQ(Names(), (QStringList{"Bright Glow", "Dark Pad", "Warm Pad"}));
  EXPECT_NE(Child<QLabel>("Notice")->text().indexOf("read-only"), -1);
  for (const char* button : {"ImportFolder", "Favourite", "SetCategory"}) {
    EXPECT_FALSE(Child<QPushButton>(button)->isEnabled()) << button;
  }
  ClickRow(0);
  QTest::keyClick(window->List(), Qt::Key_F);
  EXPECT_EQ(Cell(0, 3), "") << "F changes nothing";
  EXPECT_NE(Child<QLabel>("Notice")->text().indexOf("newer version"), -1) << "the notice stays";
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), sounds[1]) << "listening still works";
}

}  // namespace
}  // namespace vexlo::test
