/*
 * Tests the Genetics window over the main window's session. It covers the parent lists and what
 * choosing a parent sends, each breeding mode, the checks for missing parents, and sending and
 * keeping kids. It also covers top offspring with their save and clear, kids dragged onto the bank
 * grids, the rename wizard, and exclusion marks. The kids the window shows are compared with
 * FirstBreeding, which breeds the same parents again with a fresh generator and the starting
 * marks, so the window must breed the same way on every run.
 */
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "core/file_io.h"
#include "core/sound_origin.h"
#include "core/texts.h"
#include "library/test_records.h"
#include "midi/messages.h"
#include "ui/main_window_fixture.h"
#include "ui/recorded_places.h"
#include "widgets/panel_label.h"
#include "widgets/record_list.h"
#include "windows/genetics/genetics_window.h"

namespace vexlo::test {
namespace {

// The main window and the Genetics window on one session; A001..A010 and
// B001..B010 hold test sounds, A011 is a slot without a whole record.
class GeneticsTest : public MainWindowTest {
 protected:
  // Fills A001..A010 with sounds 0..9 and B001..B010 with sounds 100..109; A011 gets only the
  // first 200 bytes of a test sound, a record cut short, which later tests expect to be refused.
  GeneticsTest() {
    for (int n = 0; n < 10; ++n) {
      ui.workspace.sound_banks[0][n] = TestSound(n);
      ui.workspace.sound_banks[1][n] = TestSound(100 + n);
    }
    ui.workspace.sound_banks[0][10] = TestSound(10).substr(0, 200);
    genetics = std::make_unique<GeneticsWindow>(ui.Context());
    genetics->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(genetics.get()));
    genetics->activateWindow();
    UiFixture::Settle();
    // Clears the output after start-up and activation, so each test counts only what it sends
    // itself.
    ui.output.Clear();
  }

  // Finds a named child of the Genetics window; a missing one is recorded as a failure, but null
  // is still returned.
  template <typename T>
  T* Part(const QString& name) const {
    T* control = genetics->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
  }
  RecordList* List(const QString& name) const { return Part<RecordList>(name); }

  static void ClickListRow(RecordList* list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    UiFixture::Settle();
  }
  void Click(const QString& button) {
    QTest::mouseClick(Part<QPushButton>(button), Qt::LeftButton);
    UiFixture::Settle();
  }
  // Mommy and Daddy chosen by a click; what the clicks sent is forgotten.
  // Each click also makes its sound that of the current location, A001.
  void ChooseParents(int mother, int father) {
    ClickListRow(List("PrList0"), mother);
    ClickListRow(List("PrList1"), father);
    ui.output.Clear();
  }
  // Flat slot index across banks of 128: Slot(148) is sound_banks[1][20], that is, B021.
  Bytes Slot(int n) const { return ui.workspace.sound_banks[n / 128][n % 128]; }

  // What a fresh generator breeds with the window's starting marks.
  Kids FirstBreeding(BreedMode mode, const Bytes& mother, const Bytes& father, bool chaos = false) const {
    const ExclusionMarks marks(ui.workspace.tables);
    GeneticsRandom random;
    return *BreedKids(mode, mother, father, {chaos, &marks}, ui.workspace.tables, random);
  }
  std::vector<std::string> KidLines() const {
    std::vector<std::string> lines;
    const RecordList* kids = List("Kids");
    for (int i = 0; i < kids->count(); ++i) lines.push_back(kids->item(i)->text().toLatin1().toStdString());
    return lines;
  }
  // Builds each line as a two-digit kid number, three spaces and the name: kid 5 gives "05   " and
  // kid 12 gives "12   ".
  static std::vector<std::string> LinesOf(const Kids& kids) {
    std::vector<std::string> lines;
    for (int k = 0; k < kKidCount; ++k) {
      lines.push_back((k < 10 ? "0" : "") + std::to_string(k) + "   " + SoundName(kids[k]));
    }
    return lines;
  }

  // The drop of `data` on the middle of a bank grid row, as Qt delivers it.
  // A drop lands on the row under the pointer, as it does from a Phantom bank.
  static bool DropOnRow(BankGrid* grid, int row, const QMimeData& data) {
    const QModelIndex cell = grid->model()->index(row, 1);
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &drop);
    UiFixture::Settle();
    return drop.isAccepted();
  }

  static std::vector<Bytes> AllNotesOffBytes() {
    std::vector<Bytes> off;
    // Controller 123, All Notes Off, on each of the 16 channels: status byte 0xB0 for channel 0
    // through 0xBF for channel 15.
    for (int channel = 0; channel < 16; ++channel) off.push_back(Bytes{static_cast<char>(0xB0 + channel), 123, 0});
    return off;
  }

  std::unique_ptr<GeneticsWindow> genetics;
};

TEST_F(GeneticsTest, ParentListsShowBothBanksAndAChosenParentIsSent) {
  const RecordList* mommy = List("PrList0");
  // 256 rows, bank A then bank B, so row 128 is B001.
  ASSERT_EQ(mommy->count(), 256);
  EXPECT_EQ(mommy->item(0)->text().toStdString(), "A001  " + SoundName(TestSound(0)));
  EXPECT_EQ(List("PrList1")->item(128)->text().toStdString(), "B001  " + SoundName(TestSound(100)));

  // Row 129 is B002, TestSound(101), and choosing it sends one sound dump to the edit buffer.
  ClickListRow(List("PrList1"), 129);
  EXPECT_EQ(ui.output.Sent(), std::vector<Bytes>{msg::SoundDump(0, msg::kEditBuffer, 0, TestSound(101))});
  ui.output.Clear();
  // Row 10 is A011, the record cut short.
  ClickListRow(List("PrList0"), 10);
  EXPECT_TRUE(ui.output.Sent().empty()) << "a slot without a whole record sends nothing";
}

TEST_F(GeneticsTest, EachWayBreedsTheKidsOfTheChosenParentsWithoutSending) {
  const struct {
    const char* button;
    BreedMode mode;
  } cases[] = {{"GenR0", BreedMode::kMix}, {"GenR1", BreedMode::kMorph}, {"GenR2", BreedMode::kMutate},
               {"GenR3", BreedMode::kRandom}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Every case starts a fresh window: each run of the program breeds alike.
    genetics = std::make_unique<GeneticsWindow>(ui.Context());
    genetics->show();
    // Row 128+3 is B004, TestSound(103).
    ChooseParents(2, 128 + 3);
    Click(c.button);
    EXPECT_EQ(KidLines(), LinesOf(FirstBreeding(c.mode, TestSound(2), TestSound(103))));
    EXPECT_EQ(Part<QProgressBar>("Progress")->value(), 63);
    EXPECT_TRUE(ui.output.Sent().empty());
    EXPECT_TRUE(ui.messages.boxes.empty());
  }
}

TEST_F(GeneticsTest, BreedingNeedsTwoWholeParents) {
  // Random breeds with no parent chosen; its kids are the baseline that the refused breedings
  // below must leave unchanged.
  Click("GenR3");
  const std::vector<std::string> random_kids = KidLines();
  ASSERT_EQ(random_kids.size(), 64u) << "Random needs no parent";

  ClickListRow(List("PrList0"), 1);
  Click("GenR0");
  EXPECT_EQ(ui.messages.boxes, std::vector<std::string>{"Please select Parent 1 and 2!"});
  EXPECT_EQ(KidLines(), random_kids);

  // Row 10 of Daddy's list is A011, cut short, so Morph finds no data.
  ClickListRow(List("PrList1"), 10);
  Click("GenR1");
  EXPECT_EQ(ui.messages.boxes.back(), "No Data, Dump the sound first!");
  // Row 200 is 200 − 128 = 72, that is, B073, a slot the fixture left at its initial sound, which
  // is refused like the cut record.
  ClickListRow(List("PrList1"), 200);  // B073: an initial sound
  ClickListRow(List("PrList0"), 10);
  Click("GenR2");
  EXPECT_EQ(ui.messages.boxes.back(), "No Data, Dump the sound first!");
  EXPECT_EQ(ui.messages.boxes.size(), 3u);
  EXPECT_EQ(KidLines(), random_kids);
}

TEST_F(GeneticsTest, ChoosingAKidOrATopOffspringSendsItAndSilencesAllNotes) {
  ChooseParents(1, 128);
  Click("GenR0");
  const Kids kids = FirstBreeding(BreedMode::kMix, TestSound(1), TestSound(100));
  // Choosing kid 5 sends its dump, then All Notes Off on every channel.
  ClickListRow(List("Kids"), 5);
  std::vector<Bytes> expected{msg::SoundDump(0, msg::kEditBuffer, 0, kids[5])};
  for (const Bytes& off : AllNotesOffBytes()) expected.push_back(off);
  EXPECT_EQ(ui.output.Sent(), expected);
  // The kid is the sound under edit now; the current location keeps its own sound.
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), kids[5]);
  // The origin counts kids from 1, so list row 5 is "Kid 6".
  EXPECT_EQ(OriginText(ui.workspace.origins[0]), "Kid 6");
  EXPECT_EQ(List("PrList1")->item(0)->text().toStdString(), "A001  " + SoundName(TestSound(0)));

  // SSPanel3 adds the chosen kid to the top offspring: kid 5 first, and kid 9 after it is chosen.
  Click("SSPanel3");
  ClickListRow(List("Kids"), 9);
  Click("SSPanel3");
  const RecordList* top = List("TopList");
  ASSERT_EQ(top->count(), 2);
  EXPECT_EQ(top->item(0)->text().toStdString(), "001  " + SoundName(kids[5]));
  EXPECT_EQ(top->item(1)->text().toStdString(), "002  " + SoundName(kids[9]));
  EXPECT_EQ(ui.workspace.top_offspring, (std::vector<Bytes>{kids[5], kids[9]}));

  ui.output.Clear();
  // Choosing a top offspring sends the same dump and the same notes-off as choosing the kid.
  ClickListRow(List("TopList"), 0);
  expected[0] = msg::SoundDump(0, msg::kEditBuffer, 0, kids[5]);
  EXPECT_EQ(ui.output.Sent(), expected);
}

TEST_F(GeneticsTest, AKeptKidIsRecordedInTheSoundLibraryAsBredFromItsParents) {
  ui.session.library.Start(ui.workspace.data_dir / SoundLibrary::kFileName);
  ChooseParents(1, 128);
  Click("GenR0");
  const Kids kids = FirstBreeding(BreedMode::kMix, TestSound(1), TestSound(100));
  // Kid 11 is kept with SSPanel3, while kid 30 is only chosen; only the kept kid reaches the
  // library.
  ClickListRow(List("Kids"), 11);
  Click("SSPanel3");
  ClickListRow(List("Kids"), 30);

  const auto library = RecordedLibrary(ui.Context());
  const std::vector<SoundPlace> places = RecordedPlaces(library, kids[11]);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].kind, OriginKind::kBred);
  // The place names both parents and counts the kid from 1, so row 11 is "kid 12".
  EXPECT_EQ(places[0].place, "Mix of " + StatusName(SoundName(TestSound(1))) + " and " +
                                 StatusName(SoundName(TestSound(100))) + ", kid 12");
  EXPECT_EQ(SoundLibrary(library).SoundCount(), 1) << "a kid only listened to is not kept";
}

TEST_F(GeneticsTest, TopOffspringTakeDroppedKidsAndAreSavedAndCleared) {
  ChooseParents(1, 2);
  Click("GenR1");
  const Kids kids = FirstBreeding(BreedMode::kMorph, TestSound(1), TestSound(2));
  RecordList* top = List("TopList");
  std::unique_ptr<QMimeData> dragged(List("Kids")->DragData(63));
  ASSERT_TRUE(dragged);
  // The drop event is built first but sent only after the enter is accepted.
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
  QApplication::sendEvent(top->viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QApplication::sendEvent(top->viewport(), &drop);
  ClickListRow(List("Kids"), 0);
  Click("SSPanel3");
  // The dropped kid 63 comes first, then kid 0 added with SSPanel3, in that order.
  EXPECT_EQ(ui.workspace.top_offspring, (std::vector<Bytes>{kids[63], kids[0]}));

  const auto file = ui.workspace.data_dir / "best.zsl";
  ui.dialogs.answers = {file};
  QTest::mouseClick(Part<PanelLabel>("BankFL"), Qt::LeftButton);
  QAction* save = genetics->findChild<QAction*>("SaveTopOffspring");
  ASSERT_NE(save, nullptr);
  save->trigger();
  ASSERT_EQ(ui.dialogs.requests.size(), 1u);
  EXPECT_EQ(ui.dialogs.requests[0].title, "Save MicroWave Sound Library");
  EXPECT_EQ(ui.dialogs.requests[0].default_extension, "zsl");
  // The saved library is the two records one after the other, in list order.
  EXPECT_EQ(ReadWholeFile(file), kids[63] + kids[0]);

  // The right click on the list comes before the clear action is triggered.
  QTest::mouseClick(top->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  QAction* clear = genetics->findChild<QAction*>("ClearTopOffspring");
  ASSERT_NE(clear, nullptr);
  clear->trigger();
  EXPECT_EQ(top->count(), 0);
  EXPECT_TRUE(ui.workspace.top_offspring.empty());
}

TEST_F(GeneticsTest, AKidDroppedOnTheMainGridReplacesTheSlotAndIsWrittenWhenAsked) {
  ChooseParents(3, 4);
  Click("GenR2");
  const Kids kids = FirstBreeding(BreedMode::kMutate, TestSound(3), TestSound(4));
  const Bytes under_edit = PackEditSound(ui.workspace.edit_sounds, 0);

  std::unique_ptr<QMimeData> plain(List("Kids")->DragData(7));
  // Kid 7 on row 20 of bank B goes to flat slot 148, B021, and Mommy's list shows it at once.
  // Without AutoWrite nothing is sent and the sound under edit stays.
  ASSERT_TRUE(DropOnRow(BankGridOf(1), 20, *plain));
  EXPECT_EQ(Slot(128 + 20), kids[7]);
  EXPECT_EQ(BankGridOf(1)->Model().Name(20).toStdString(), SoundName(kids[7]));
  EXPECT_EQ(List("PrList0")->item(148)->text().toStdString(), "B021  " + SoundName(kids[7]));
  EXPECT_TRUE(ui.output.Sent().empty());
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), under_edit);

  // With AutoWrite checked, a drop on A128 (bank 0, row 127) also sends a dump to that location,
  // and the simulated instrument holds it.
  QTest::mouseClick(Part<QCheckBox>("AutoWrite"), Qt::LeftButton);
  std::unique_ptr<QMimeData> written(List("Kids")->DragData(8));
  ASSERT_TRUE(DropOnRow(BankGridOf(0), 127, *written));
  EXPECT_EQ(Slot(127), kids[8]);
  EXPECT_EQ(ui.output.Sent(), std::vector<Bytes>{msg::SoundDump(0, 0, 127, kids[8])});
  EXPECT_EQ(ui.Sim().Sound(0, 127), kids[8]);

  // A top offspring drags the same way.
  ClickListRow(List("Kids"), 8);
  Click("SSPanel3");
  std::unique_ptr<QMimeData> top(List("TopList")->DragData(0));
  ASSERT_TRUE(top);
  ui.output.Clear();
  ASSERT_TRUE(DropOnRow(BankGridOf(0), 2, *top));
  EXPECT_EQ(Slot(2), kids[8]);
  // Index 64 is past the last kid, so there is no drag data.
  EXPECT_EQ(List("Kids")->DragData(64), nullptr);
}

TEST_F(GeneticsTest, WizardRenameAndExclusionMarks) {
  Click("GenR3");
  QTest::mouseClick(Part<QPushButton>("Wizard"), Qt::LeftButton);
  ASSERT_TRUE(Part<QWidget>("WizardPanel")->isVisible());
  QLineEdit* from = Part<QLineEdit>("Text1_0");
  QLineEdit* to = Part<QLineEdit>("Text1_1");
  from->selectAll();
  // The "x" is not taken, leaving "240".
  QTest::keyClicks(from, "240x");
  EXPECT_EQ(from->text(), "240");
  to->selectAll();
  // 999 is cut down to 255.
  QTest::keyClicks(to, "999");
  EXPECT_EQ(to->text(), "255");
  Click("WizardGo");
  // Go needs Mommy; with none chosen only a box is shown.
  EXPECT_EQ(ui.messages.boxes, std::vector<std::string>{"Please select Mommy!"});

  ClickListRow(List("PrList0"), 6);
  Click("WizardGo");
  // substr(5) skips the kid number and its three spaces, leaving the name.
  for (const std::string& line : KidLines()) EXPECT_EQ(line.substr(5), SoundName(TestSound(6)));
  EXPECT_FALSE(Part<QWidget>("WizardPanel")->isVisible());

  QTest::keyClicks(Part<QLineEdit>("ReText"), "Pad");
  Click("ReTextOK");
  const std::vector<std::string> lines = KidLines();
  // The new name is padded, and the kids are numbered 01 to 64 after it.
  EXPECT_EQ(lines.front(), "00   Pad           01");
  EXPECT_EQ(lines.back(), "63   Pad           64");

  // Marks: a click toggles, reserved rows stay marked, a section marks its rows.
  QTableWidget* grid = Part<QTableWidget>("PPGrid");
  const auto click_row = [grid](int row) {
    grid->scrollToItem(grid->item(row, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 2)).center());
  };
  // Row 4 is marked from the start and stays marked when clicked; row 1 is marked by its click.
  EXPECT_EQ(grid->item(4, 1)->text(), "X");
  EXPECT_EQ(grid->item(1, 1)->text(), "");
  click_row(1);
  click_row(4);
  EXPECT_EQ(grid->item(1, 1)->text(), "X");
  EXPECT_EQ(grid->item(4, 1)->text(), "X");
  // The Section_Name box marks rows 240 to 255 and scrolls row 240 to the top.
  QTest::mouseClick(Part<QCheckBox>("Section_Name"), Qt::LeftButton);
  EXPECT_EQ(grid->item(240, 1)->text(), "X");
  EXPECT_EQ(grid->item(255, 1)->text(), "X");
  EXPECT_EQ(grid->rowAt(0), 240) << "the section's top row is scrolled to the top";

  // Marked parameters keep Mommy's values: her name and parameter 1.
  ClickListRow(List("PrList1"), 128 + 7);
  ClickListRow(List("PrList0"), 5);
  Click("GenR0");
  // With the name rows marked, every kid keeps Mommy's name.
  for (const std::string& line : KidLines()) EXPECT_EQ(line.substr(5), SoundName(TestSound(5)));

  // Reset clears the marks set by clicks and by the section, and unchecks the section box; marked
  // row 4 stays.
  Click("ResetC");
  EXPECT_EQ(grid->item(1, 1)->text(), "");
  EXPECT_EQ(grid->item(240, 1)->text(), "");
  EXPECT_EQ(grid->item(4, 1)->text(), "X");
  EXPECT_FALSE(Part<QCheckBox>("Section_Name")->isChecked());
}

}  // namespace
}  // namespace vexlo::test
