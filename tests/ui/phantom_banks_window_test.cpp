#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>

#include "core/file_io.h"
#include "library/phantom_ops.h"
#include "library/test_records.h"
#include "library/ui/phantom_banks_window.h"
#include "midi/messages.h"
#include "widgets/record_drag.h"
#include "ui/main_window_fixture.h"

namespace vexlo::test {
namespace {

// The main window and the Sound Banks window over it, on the simulated instrument.
class PhantomWindowTest : public MainWindowTest {
 protected:
  PhantomWindowTest() {
    PhantomBank& bank = ui.workspace.phantom.sounds[0];
    bank.entries[3] = TestSound(33);
    bank.entries[4] = TestSound(44);
    sounds = std::make_unique<PhantomBanksWindow>(ui.Context(), RecordKind::kSound);
    sounds->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sounds.get()));
  }

  // Pressing on a row to drag it is a click too; with "Auto Audition" it
  // would put the sound into the current location first.
  void AuditionOff() { Child<QCheckBox>(*sounds, "AutoAudition")->setChecked(false); }

  template <typename T>
  T* Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  static QPoint RowCentre(QTableView* grid, int row) {
    const QModelIndex cell = grid->model()->index(row, 1);
    grid->scrollTo(cell);
    return grid->visualRect(cell).center();
  }

  // Presses on a row and moves the held mouse: the data the drag leaves with.
  template <typename Grid>
  static std::unique_ptr<QMimeData> DragFrom(Grid* grid, int row) {
    std::unique_ptr<QMimeData> carried;
    const auto connection = QObject::connect(grid, &Grid::DragStarting, [&carried](const QMimeData* data) {
      carried = std::make_unique<QMimeData>();
      for (const QString& format : data->formats()) carried->setData(format, data->data(format));
    });
    const QPoint at = RowCentre(grid, row);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    UiFixture::Settle();
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(0, 30)), grid->viewport()->mapToGlobal(QPointF(at + QPoint(0, 30))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at + QPoint(0, 30));
    QObject::disconnect(connection);
    return carried;
  }

  // Enters, moves over and releases on `target` at `at`, as the platform
  // delivers a drag; whether the drop was taken.
  static bool DropOn(QAbstractItemView* target, const QMimeData& data, QPoint at) {
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &drop);
    UiFixture::Settle();
    return drop.isAccepted();
  }

  std::vector<Bytes> AllNotesOffMessages() const {
    std::vector<Bytes> off;
    for (int channel = 0; channel < 16; ++channel) off.push_back(Channel(0xB0 + channel, 123, 0));
    return off;
  }

  std::unique_ptr<PhantomBanksWindow> sounds;
};

TEST_F(PhantomWindowTest, APhantomSoundDroppedOnBankBLandsOnItsSelectedRowAndIsWrittenOnlyWithDragAndReplace) {
  AuditionOff();
  Bytes before_last_drop;
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    Child<QCheckBox>(*sounds, "DragReplace")->setChecked(replace);
    const int row = replace ? 9 : 5;
    ClickRow(BankGridOf(1), row);
    ui.output.Clear();
    const Bytes before_in_instrument = ui.Sim().Sound(1, row);
    before_last_drop = ui.workspace.sound_banks[1][row];

    const std::unique_ptr<QMimeData> carried = DragFrom(sounds->Grid(), replace ? 4 : 3);
    ASSERT_NE(carried, nullptr);
    ui.output.Clear();
    // Released over another row: the drop lands on the selected one all the same.
    ASSERT_TRUE(DropOn(BankGridOf(1), *carried, RowCentre(BankGridOf(1), 1)));

    const Bytes dropped = replace ? TestSound(44) : TestSound(33);
    EXPECT_TRUE(ui.workspace.sound_banks[1][row] == dropped);
    EXPECT_EQ(BankGridOf(1)->Model().Name(row).toStdString(), SoundName(dropped));
    EXPECT_FALSE(ui.workspace.sound_banks[1][1] == dropped);
    if (replace) {
      EXPECT_TRUE(Sent() == std::vector<Bytes>{msg::SoundDump(0, 1, row, dropped)});
      EXPECT_TRUE(ui.Sim().Sound(1, row) == dropped);
    } else {
      EXPECT_TRUE(Sent().empty());
      EXPECT_TRUE(ui.Sim().Sound(1, row) == before_in_instrument);
    }
  }
  // Undo brings the working bank's sound back.
  Choose({"&Edit", "Undo Drop on B010"});
  EXPECT_TRUE(ui.workspace.sound_banks[1][9] == before_last_drop);
}

TEST_F(PhantomWindowTest, DropsThatCannotLandChangeNothing) {
  AuditionOff();
  // A drag from an empty Phantom row carries nothing.
  EXPECT_EQ(DragFrom(sounds->Grid(), 0), nullptr);
  // No row selected in bank A (the last click was in bank B).
  ClickRow(BankGridOf(1), 2);
  const SoundBanks before = ui.workspace.sound_banks;
  const std::unique_ptr<QMimeData> carried = DragFrom(sounds->Grid(), 3);
  ASSERT_NE(carried, nullptr);
  DropOn(BankGridOf(0), *carried, RowCentre(BankGridOf(0), 0));
  EXPECT_TRUE(ui.workspace.sound_banks == before);
  EXPECT_NE(Control<QLabel>("StatA")->text().indexOf("Select the row"), -1);
  // A short record is no record.
  QMimeData short_record;
  short_record.setData(kSoundRecordMime, QByteArray(100, 'x'));
  EXPECT_FALSE(DropOn(BankGridOf(1), short_record, RowCentre(BankGridOf(1), 2)));
  EXPECT_TRUE(ui.workspace.sound_banks == before);
}

TEST_F(PhantomWindowTest, AMainGridSoundDroppedOnThePhantomGridFillsTheSelectedSlotAndMovesOn) {
  sounds->Grid()->SelectRowSilently(10);
  // The press selects the row, and the instrument's answer takes its place in the bank.
  const std::unique_ptr<QMimeData> carried = DragFrom(BankGridOf(0), 7);
  ASSERT_NE(carried, nullptr);
  EXPECT_TRUE(*DroppedRecord(*carried, kSoundRecordMime) == ui.workspace.sound_banks[0][7]);
  ui.output.Clear();
  ASSERT_TRUE(DropOn(sounds->Grid(), *carried, RowCentre(sounds->Grid(), 200)));
  EXPECT_TRUE(ui.workspace.phantom.sounds[0].entries[10] == ui.workspace.sound_banks[0][7]);
  EXPECT_EQ(sounds->Grid()->item(10, 1)->text().toStdString(), SoundName(ui.workspace.sound_banks[0][7]));
  EXPECT_EQ(sounds->Grid()->SelectedRow(), 11);
  EXPECT_TRUE(Sent().empty()) << "moving the selection sends nothing";
  // Row 2 is followed by a filled slot: the selection stays.
  sounds->Grid()->SelectRowSilently(2);
  ASSERT_TRUE(DropOn(sounds->Grid(), *carried, RowCentre(sounds->Grid(), 2)));
  EXPECT_EQ(sounds->Grid()->SelectedRow(), 2);
}

TEST_F(PhantomWindowTest, ARowClickAuditionsWhenCheckedAndAlwaysSilencesAllChannels) {
  QTest::mouseClick(sounds->Grid()->viewport(), Qt::LeftButton, {}, RowCentre(sounds->Grid(), 3));
  UiFixture::Settle();
  std::vector<Bytes> expected = {msg::SoundDump(0, msg::kEditBuffer, 0, TestSound(33))};
  for (const Bytes& off : AllNotesOffMessages()) expected.push_back(off);
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), TestSound(33));
  // Listening is not storing: the entry is the sound under edit, the working banks stay.
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), TestSound(33));
  EXPECT_NE(ui.workspace.sound_banks[ui.workspace.current_bank][ui.workspace.current_sound], TestSound(33));

  Child<QCheckBox>(*sounds, "AutoAudition")->setChecked(false);
  for (const int row : {4, 0}) {
    ui.output.Clear();
    QTest::mouseClick(sounds->Grid()->viewport(), Qt::LeftButton, {}, RowCentre(sounds->Grid(), row));
    UiFixture::Settle();
    EXPECT_EQ(Sent(), AllNotesOffMessages()) << row;
  }
}

TEST_F(PhantomWindowTest, DumpBankFillsTheWorkingBanksAndSendsARecordPerTick) {
  QAction* dump = nullptr;
  for (QAction* action : sounds->findChildren<QAction*>()) {
    if (action->text() == "&Dump Bank") dump = action;
  }
  ASSERT_NE(dump, nullptr);
  dump->trigger();
  EXPECT_EQ(ui.messages.messages, std::vector<std::string>{"Sound Banks (A & B) not complete!"});
  EXPECT_TRUE(Sent().empty());

  PhantomBank& bank = ui.workspace.phantom.sounds[0];
  for (int k = 0; k < 256; ++k) bank.entries[k] = TestSound(k);
  dump->trigger();
  EXPECT_FALSE(dump->isEnabled());
  EXPECT_EQ(BankGridOf(1)->Model().Name(127).toStdString(), SoundName(TestSound(255)));
  for (int tick = 0; tick < 300 && !dump->isEnabled(); ++tick) sounds->DumpTick();
  UiFixture::Settle();
  const std::vector<Bytes> sent = Sent();
  ASSERT_EQ(sent.size(), 256u);
  EXPECT_EQ(sent[0], msg::SoundDump(0, 0, 0, TestSound(0)));
  EXPECT_EQ(sent[255], msg::SoundDump(0, 1, 127, TestSound(255)));
  EXPECT_EQ(ui.Sim().Sound(1, 127), TestSound(255));
  EXPECT_TRUE(dump->isEnabled());
}

TEST_F(PhantomWindowTest, SortWithANulNameShowsTheMessageOnTwoLinesAndKeepsTheBank) {
  Bytes odd = TestSound(5);
  odd[kNameOffset + 2] = '\0';
  ui.workspace.phantom.sounds[0].entries[0] = odd;
  const std::vector<Bytes> before = ui.workspace.phantom.sounds[0].entries;
  for (QAction* action : sounds->findChildren<QAction*>()) {
    if (action->text() == "Sort A - Z") action->trigger();
  }
  EXPECT_EQ(ui.messages.messages,
            std::vector<std::string>{"Invalid character in one of the names.\r\nCannot sort this bank"});
  EXPECT_EQ(ui.workspace.phantom.sounds[0].entries, before);
}

}  // namespace
}  // namespace vexlo::test

namespace vexlo::test {
namespace {

TEST_F(PhantomWindowTest, MultiBanksShowAClickedMultiAuditionWhenCheckedAndDropOnTheMultiGrid) {
  Choose({"Mo&de", "Multi"});
  ui.workspace.phantom.multis[0].entries[2] = TestMulti(5);
  PhantomBanksWindow multis(ui.Context(), RecordKind::kMulti);
  multis.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&multis));
  ui.output.Clear();

  QTest::mouseClick(multis.Grid()->viewport(), Qt::LeftButton, {}, RowCentre(multis.Grid(), 2));
  UiFixture::Settle();
  EXPECT_EQ(Control<QLineEdit>("CurMltT")->text(), "Multi 5         ");
  EXPECT_EQ(ui.workspace.edit_multi[0], ByteAt(TestMulti(5), 0));
  EXPECT_TRUE(Sent().empty()) << "Auto Audition starts unchecked for multis";

  Child<QCheckBox>(multis, "AutoAudition")->setChecked(true);
  Child<QCheckBox>(multis, "DragReplace")->setChecked(true);
  ClickRow(Grid("MlGrid"), 40);
  const std::unique_ptr<QMimeData> carried = DragFrom(multis.Grid(), 2);
  ASSERT_NE(carried, nullptr);
  EXPECT_TRUE(Sent().back() == msg::MultiDump(0, msg::kEditBuffer, 0, TestMulti(5)));
  ui.output.Clear();
  ASSERT_TRUE(DropOn(Grid("MlGrid"), *carried, RowCentre(Grid("MlGrid"), 3)));
  EXPECT_TRUE(ui.workspace.multi_bank[40] == TestMulti(5));
  EXPECT_EQ(Grid("MlGrid")->Model().Name(40).trimmed(), "Multi 5");
  EXPECT_TRUE(Sent() == std::vector<Bytes>{msg::MultiDump(0, 0, 40, TestMulti(5))});
  EXPECT_TRUE(ui.Sim().Multi(40) == TestMulti(5));
}

}  // namespace
}  // namespace vexlo::test

namespace vexlo::test {
namespace {

TEST_F(MainWindowTest, ThePhantomEntriesAndButtonsAskForTheirWindowsAndStayCheckedAfterwards) {
  QStringList asked;
  QObject::connect(window.get(), &MainWindow::WindowRequested, [&asked](const QString& id) { asked << id; });
  QAction* sounds = Entry({"&Librarians", "Phantom &Sound Banks"});
  ASSERT_NE(sounds, nullptr);
  EXPECT_FALSE(sounds->isChecked());
  for (int twice = 0; twice < 2; ++twice) Choose({"&Librarians", "Phantom &Sound Banks"});
  EXPECT_TRUE(sounds->isChecked());
  Choose({"&Librarians", "Phantom &Multi Banks"});
  QTest::mouseClick(Control<QPushButton>("PhantomS"), Qt::LeftButton);
  EXPECT_EQ(asked, (QStringList{"sound-banks", "sound-banks", "multi-banks", "sound-banks"}));
}

}  // namespace
}  // namespace vexlo::test

namespace vexlo::test {
namespace {

TEST_F(PhantomWindowTest, LoadLibraryDataTakesWholeRecordsOnlyAndNamesTheBankAfterTheFile) {
  QAction* load = nullptr;
  QAction* dump = nullptr;
  for (QAction* action : sounds->findChildren<QAction*>()) {
    if (action->text() == "&Load Library Data") load = action;
    if (action->text() == "&Dump Bank") dump = action;
  }
  ASSERT_NE(load, nullptr);
  ASSERT_NE(dump, nullptr);
  const std::filesystem::path folder = ui.workspace.data_dir;
  ASSERT_TRUE(WriteFileAtomically(folder / "odd.zsl", TestSounds(2) + "half a record"));
  ASSERT_TRUE(WriteFileAtomically(folder / "three.zsl", TestSounds(3, 60)));

  ui.dialogs.answers = {folder / "odd.zsl"};
  load->trigger();
  ASSERT_EQ(ui.messages.messages.size(), 1u);
  EXPECT_NE(ui.messages.messages[0].find("odd.zsl is no library"), std::string::npos);
  EXPECT_TRUE(ui.workspace.phantom.sounds[0].entries[3] == TestSound(33)) << "the bank is unchanged";
  EXPECT_EQ(Child<QComboBox>(*sounds, "Combo1")->currentText(), "Sound Bank 1");

  ui.dialogs.answers = {folder / "three.zsl"};
  load->trigger();
  EXPECT_EQ(ui.dialogs.requests.back().title, "Load Sound Library");
  EXPECT_EQ(Child<QComboBox>(*sounds, "Combo1")->currentText(), "three.zsl");
  EXPECT_EQ(sounds->Grid()->item(2, 1)->text().toStdString(), SoundName(TestSound(62)));
  EXPECT_TRUE(sounds->Grid()->item(3, 1)->text().isEmpty());
  EXPECT_FALSE(dump->isEnabled()) << "three sounds do not fill the bank";
}

}  // namespace
}  // namespace vexlo::test
