/*
 * Tests for the window that keeps the Phantom sound and multi banks: dragging records between its
 * grid and the main bank grids, auditioning on click, dumping a whole bank through the bulk
 * transfer window, named undo steps, keyboard shortcuts, loading from files and from Genetics, and
 * saving through the application. The fixture builds the main window and a Phantom Sound Banks
 * window over it, with two sounds placed in the first Phantom bank. Its helpers drive the window
 * the way a user would, by opening menus and by sending mouse, key and drag events straight to the
 * views. Each test then checks three things: the workspace, the simulated instrument, and the MIDI
 * messages recorded by Sent().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>

#include "core/file_io.h"
#include "core/sound_origin.h"
#include "core/texts.h"
#include "library/phantom_files.h"
#include "library/phantom_ops.h"
#include "library/test_records.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"
#include "ui/app_fixture.h"
#include "ui/drop_files.h"
#include "ui/main_window_fixture.h"
#include "ui/requested_windows.h"
#include "widgets/record_drag.h"
#include "widgets/record_list.h"
#include "windows/genetics/genetics_window.h"
#include "windows/library/phantom_banks_window.h"
#include "windows/midi/bulk_transfer_window.h"

namespace vexlo::test {
namespace {

// The entry reached by this path of captions through the window's menu
// bar, each menu shown first as when the user opens it.
QAction* EntryOf(QMainWindow& window, std::initializer_list<QString> path) {
  // Starts from the top-level menu bar actions. Each caption in the path narrows the search to
  // that entry's submenu, so the last caption names the entry itself.
  QList<QAction*> actions = window.menuBar()->actions();
  QAction* found = nullptr;
  for (const QString& caption : path) {
    found = nullptr;
    for (QAction* action : actions) {
      // There is no break here, so when two entries share a caption the later one is chosen.
      if (action->text() == caption) found = action;
    }
    // A caption that matches nothing ends the walk early and leaves found null, which the check
    // below reports.
    if (found == nullptr) break;
    if (QMenu* menu = found->menu()) {
      // Emitting aboutToShow lets menus that build or enable their entries on opening reach the
      // state a user would see.
      emit menu->aboutToShow();
      actions = menu->actions();
    }
  }
  // On failure the message shows the whole path joined with " / ", for example "&Edit / Clear
  // Bank".
  EXPECT_NE(found, nullptr) << QStringList(path).join(" / ").toStdString();
  return found;
}

// The main window and the Sound Banks window over it, on the simulated instrument.
class PhantomWindowTest : public MainWindowTest {
 protected:
  // Slots 3 and 4 of the first Phantom sound bank receive TestSound(33) and TestSound(44). Tests
  // rely on slot 0 and the other slots being empty. The window is then shown and made active, so
  // that clicks, key presses and focus reach it.
  PhantomWindowTest() {
    PhantomBank& bank = ui.workspace.phantom.sounds[0];
    bank.entries[3] = TestSound(33);
    bank.entries[4] = TestSound(44);
    sounds = std::make_unique<PhantomBanksWindow>(ui.Context(), RecordKind::kSound);
    sounds->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sounds.get()));
    sounds->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(sounds.get()));
  }

  // Pressing on a row to drag it is a click too; with "Auto Audition" it
  // would put the sound into the current location first.
  void AuditionOff() { Child<QCheckBox>(*sounds, "AutoAudition")->setChecked(false); }

  template <typename T>
  T* Child(QWidget& window, const char* name) {
    // findChild searches the whole widget tree by object name. A null result fails the test with
    // that name but is still returned to the caller.
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  static QPoint RowCentre(QTableView* grid, int row) {
    // Column 1 holds the name; PhantomNames and the name checks read the same column. The row is
    // scrolled into view first, so that its rectangle lies inside the viewport even for far rows
    // such as 200.
    const QModelIndex cell = grid->model()->index(row, 1);
    grid->scrollTo(cell);
    return grid->visualRect(cell).center();
  }

  // Presses on a row and moves the held mouse: the data the drag leaves with.
  template <typename Grid>
  static std::unique_ptr<QMimeData> DragFrom(Grid* grid, int row) {
    std::unique_ptr<QMimeData> carried;
    // Every format is copied into data owned by the test while the drag starts. If no drag ever
    // starts, for example from an empty row, carried stays null.
    const auto connection = QObject::connect(grid, &Grid::DragStarting, [&carried](const QMimeData* data) {
      carried = std::make_unique<QMimeData>();
      for (const QString& format : data->formats()) carried->setData(format, data->data(format));
    });
    const QPoint at = RowCentre(grid, row);
    // Press, settle, then a move 30 pixels down with the left button still held. The tests that
    // expect data show this move is enough to start a drag.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    UiFixture::Settle();
    // Built by hand so that it carries Qt::LeftButton in its buttons, which marks it as a move
    // with the button held rather than a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(0, 30)), grid->viewport()->mapToGlobal(QPointF(at + QPoint(0, 30))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at + QPoint(0, 30));
    // Disconnecting here stops later drags from the same grid from writing into carried after it
    // has been returned.
    QObject::disconnect(connection);
    return carried;
  }

  // Enters, moves over and releases on `target` at `at`, as the platform
  // delivers a drag; whether the drop was taken.
  static bool DropOn(QAbstractItemView* target, const QMimeData& data, QPoint at) {
    // A view that refuses the enter event gets no drop, as on a real platform, and the helper
    // reports false without sending one.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &drop);
    // Settling lets work queued by the drop finish before the test reads the workspace or Sent().
    UiFixture::Settle();
    return drop.isAccepted();
  }

  // Enters and moves over `target` at `at`, as the platform delivers a drag
  // on its way; whether the move was taken. The drag stays over the target.
  static bool DragOver(QAbstractItemView* target, const QMimeData& data, QPoint at) {
    // The enter event's own answer is not checked here; only the move's acceptance is returned. No
    // leave event is sent, so any mark the view draws stays until a drop or DragLeave.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &move);
    return move.isAccepted();
  }


  // These ASSERTs only leave this helper. The calling test goes on after a failure, but the
  // failure is still recorded.
  void ChoosePhantom(std::initializer_list<QString> path) const {
    QAction* entry = EntryOf(*sounds, path);
    ASSERT_NE(entry, nullptr);
    // A disabled entry is reported with its path instead of being triggered.
    ASSERT_TRUE(entry->isEnabled()) << QStringList(path).join(" / ").toStdString();
    entry->trigger();
    UiFixture::Settle();
  }

  void ClickPhantomRow(int row) const {
    // A full press and release at the row's centre. With Auto Audition on, this also auditions the
    // row.
    QTest::mouseClick(sounds->Grid()->viewport(), Qt::LeftButton, {}, RowCentre(sounds->Grid(), row));
    UiFixture::Settle();
  }

  void PhantomKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    // Keys go to the focused widget so that shortcuts bound there apply. When nothing has focus
    // they go to the window itself.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : sounds.get(), key, modifiers);
    UiFixture::Settle();
  }

  std::vector<std::string> PhantomNames() const {
    std::vector<std::string> names;
    // Gives one name per slot, kPhantomSoundSlots in all, converted through Latin-1, so two calls
    // can be compared to see whether any row changed.
    for (int row = 0; row < kPhantomSoundSlots; ++row) {
      names.push_back(sounds->Grid()->item(row, 1)->text().toLatin1().toStdString());
    }
    return names;
  }

  std::vector<Bytes> AllNotesOffMessages() const {
    std::vector<Bytes> off;
    // Sixteen MIDI control-change messages, status 0xB0 to 0xBF for channels 1 to 16, with
    // controller 123 (All Notes Off) and value 0, in channel order.
    for (int channel = 0; channel < 16; ++channel) off.push_back(Channel(0xB0 + channel, 123, 0));
    return off;
  }

  // Built in the constructor and owned by the fixture, so it is destroyed before the main window
  // the fixture holds.
  std::unique_ptr<PhantomBanksWindow> sounds;
};

// The first pass drags slot 3 (TestSound(33)) onto row 5 with Drag & Replace off. The second drags
// slot 4 (TestSound(44)) onto row 11 with it on. Row 9 is selected first to show that the pointer,
// not the selection, decides the target.
TEST_F(PhantomWindowTest, APhantomSoundDroppedOnBankBLandsOnTheRowUnderThePointerAndIsWrittenOnlyWithDragAndReplace) {
  AuditionOff();
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    Child<QCheckBox>(*sounds, "DragReplace")->setChecked(replace);
    const int selected = 9;
    const int target = replace ? 11 : 5;
    ClickRow(BankGridOf(1), selected);
    const Bytes selected_before = ui.workspace.sound_banks[1][selected];
    const Bytes before_in_instrument = ui.Sim().Sound(1, target);

    const std::unique_ptr<QMimeData> carried = DragFrom(sounds->Grid(), replace ? 4 : 3);
    ASSERT_NE(carried, nullptr);
    // Cleared after the drag, so that Sent() holds only what the drop itself sent.
    ui.output.Clear();
    // The row under the pointer is marked while the drag is over it.
    ASSERT_TRUE(DragOver(BankGridOf(1), *carried, RowCentre(BankGridOf(1), target)));
    EXPECT_TRUE(Marked(BankGridOf(1), target));
    EXPECT_FALSE(Marked(BankGridOf(1), target + 1));
    ASSERT_TRUE(DropOn(BankGridOf(1), *carried, RowCentre(BankGridOf(1), target)));
    EXPECT_FALSE(Marked(BankGridOf(1), target)) << "the mark goes with the drop";

    const Bytes dropped = replace ? TestSound(44) : TestSound(33);
    EXPECT_TRUE(ui.workspace.sound_banks[1][target] == dropped);
    EXPECT_EQ(BankGridOf(1)->Model().Name(target).toStdString(), SoundName(dropped));
    EXPECT_TRUE(ui.workspace.sound_banks[1][selected] == selected_before) << "the selected row keeps its sound";
    EXPECT_EQ(BankGridOf(1)->SelectedRow(), selected);
    if (replace) {
      // With Drag & Replace on, the drop sends exactly one dump, to bank index 1 at the target
      // slot. Without it, the instrument keeps its old sound.
      EXPECT_TRUE(Sent() == std::vector<Bytes>{msg::SoundDump(0, 1, target, dropped)});
      EXPECT_TRUE(ui.Sim().Sound(1, target) == dropped);
    } else {
      EXPECT_TRUE(Sent().empty());
      EXPECT_TRUE(ui.Sim().Sound(1, target) == before_in_instrument);
    }
  }
  // Undo names the slot the drop landed on and brings its sound back.
  Choose({"&Edit", "Undo Drop on B012"});
  EXPECT_TRUE(ui.workspace.sound_banks[1][11] == InitSound());
}

// Slot 0 was never filled, so a press on it starts no drag. A leave event removes the mark. Two
// kinds of drop are refused: a drop at (4, -4), which lies above the viewport, and 100 bytes under
// the sound record type.
TEST_F(PhantomWindowTest, ADragThatLeavesMarksNothingAndDropsThatCannotLandChangeNothing) {
  AuditionOff();
  // A drag from an empty Phantom row carries nothing.
  EXPECT_EQ(DragFrom(sounds->Grid(), 0), nullptr);
  const std::unique_ptr<QMimeData> carried = DragFrom(sounds->Grid(), 3);
  ASSERT_NE(carried, nullptr);
  ui.output.Clear();
  ASSERT_TRUE(DragOver(BankGridOf(0), *carried, RowCentre(BankGridOf(0), 2)));
  DragLeave(BankGridOf(0)->viewport());
  EXPECT_FALSE(Marked(BankGridOf(0), 2));

  // A whole copy of the banks, so any change made by a refused drop would show up in the
  // comparison.
  const SoundBanks before = ui.workspace.sound_banks;
  // Released over no row.
  EXPECT_FALSE(DropOn(BankGridOf(0), *carried, QPoint(4, -4)));
  // A short record is no record.
  QMimeData short_record;
  short_record.setData(kSoundRecordMime, QByteArray(100, 'x'));
  EXPECT_FALSE(DragOver(BankGridOf(1), short_record, RowCentre(BankGridOf(1), 2)));
  EXPECT_FALSE(Marked(BankGridOf(1), 2));
  EXPECT_FALSE(DropOn(BankGridOf(1), short_record, RowCentre(BankGridOf(1), 2)));
  EXPECT_TRUE(ui.workspace.sound_banks == before);
  EXPECT_TRUE(Sent().empty());
}

// A sound dragged from row 7 of main bank A lands on Phantom row 200. Row 200 is bank B, 200 - 128
// = 72, shown as slot 73. Row 10 is selected beforehand to show the selection is not the target.
// Neither the drop nor its undo sends anything.
TEST_F(PhantomWindowTest, AMainGridSoundDroppedOnThePhantomGridFillsTheSlotUnderThePointer) {
  sounds->Grid()->SelectRowSilently(10);
  // The press selects the row, and the instrument's answer takes its place in the bank.
  const std::unique_ptr<QMimeData> carried = DragFrom(BankGridOf(0), 7);
  ASSERT_NE(carried, nullptr);
  // Read after the drag on purpose: the press has already replaced the bank entry with the
  // instrument's answer.
  const Bytes record = ui.workspace.sound_banks[0][7];
  EXPECT_TRUE(*DroppedRecord(*carried, kSoundRecordMime) == record);
  ui.output.Clear();
  ASSERT_TRUE(DragOver(sounds->Grid(), *carried, RowCentre(sounds->Grid(), 200)));
  EXPECT_TRUE(Marked(sounds->Grid(), 200));
  ASSERT_TRUE(DropOn(sounds->Grid(), *carried, RowCentre(sounds->Grid(), 200)));
  EXPECT_FALSE(Marked(sounds->Grid(), 200));
  EXPECT_TRUE(ui.workspace.phantom.sounds[0].entries[200] == record);
  EXPECT_EQ(sounds->Grid()->item(200, 1)->text().toStdString(), SoundName(record));
  EXPECT_TRUE(ui.workspace.phantom.sounds[0].entries[10].empty()) << "the selected slot stays empty";
  EXPECT_EQ(sounds->Grid()->SelectedRow(), 10);
  EXPECT_TRUE(Sent().empty());

  ChoosePhantom({"&Edit", "Undo Drop on Phantom 1 B073"});
  EXPECT_TRUE(ui.workspace.phantom.sounds[0].entries[200].empty());
  EXPECT_TRUE(sounds->Grid()->item(200, 1)->text().isEmpty());
  EXPECT_TRUE(Sent().empty());
}

// Auto Audition starts checked for sounds. A click on row 3 sends the sound to the edit buffer and
// then silences all sixteen channels. Once the box is unchecked, clicks on a filled row (4) and on
// an empty row (0) send only the sixteen Notes Off messages.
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

// Dump Bank needs every slot filled. With only slots 3 and 4 in the bank it gives a message and
// asks nothing. Once all 256 slots are filled it asks. The default answer leaves everything as it
// was, and a yes copies the bank into the working banks and asks for the bulk transfer window.
TEST_F(PhantomWindowTest, DumpBankAsksFirstThenTheBulkTransferWindowSendsTheBankAndStops) {
  RequestedWindows asked(ui.Context().windows);
  ChoosePhantom({"&Midi", "&Dump Bank"});
  EXPECT_EQ(ui.messages.messages, std::vector<std::string>{"Sound Banks (A & B) not complete!"});
  EXPECT_TRUE(ui.messages.questions.empty());

  PhantomBank& bank = ui.workspace.phantom.sounds[0];
  for (int k = 0; k < 256; ++k) bank.entries[k] = TestSound(k);
  const SoundBanks before = ui.workspace.sound_banks;
  ChoosePhantom({"&Midi", "&Dump Bank"});
  ASSERT_EQ(ui.messages.questions.size(), 1u);
  const std::string& question = ui.messages.questions[0];
  EXPECT_NE(question.find("Phantom 1"), std::string::npos) << question;
  EXPECT_NE(question.find("overwrites the instrument's 256 sounds"), std::string::npos) << question;
  EXPECT_TRUE(ui.workspace.sound_banks == before) << "no: nothing changes";
  EXPECT_EQ(asked.Opened(), std::vector<WindowId>{});

  ui.messages.answer = true;
  ChoosePhantom({"&Midi", "&Dump Bank"});
  EXPECT_EQ(asked.Opened(), std::vector<WindowId>{WindowId::kSoundBanksDump});
  // The 256 entries split into bank A (0 to 127) and bank B (128 to 255), so B's row 127 holds
  // entry 255.
  EXPECT_EQ(BankGridOf(1)->Model().Name(127).toStdString(), SoundName(TestSound(255)));
  EXPECT_TRUE(Sent().empty()) << "the bulk transfer window sends";

  BulkTransferWindow transfer(ui.Context(), BulkTransfer::Kind::kSounds);
  transfer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&transfer));
  // SSCommand2 starts the transfer and SSCommand1 stops it. Ten ticks between them sent slots 0 to
  // 9 of bank A, and slot 10 never reached the instrument.
  QTest::mouseClick(transfer.findChild<QPushButton*>("SSCommand2"), Qt::LeftButton);
  for (int tick = 0; tick < 10; ++tick) transfer.Tick();
  QTest::mouseClick(transfer.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
  for (int tick = 0; tick < 10; ++tick) transfer.Tick();
  std::vector<Bytes> expected;
  for (int k = 0; k < 10; ++k) expected.push_back(msg::SoundDump(0, 0, k, TestSound(k)));
  EXPECT_EQ(Sent(), expected) << "ten records, then Stop";
  EXPECT_EQ(ui.Sim().Sound(0, 9), TestSound(9));
  EXPECT_NE(ui.Sim().Sound(0, 10), TestSound(10));
  transfer.close();

  ui.output.Clear();
  // Undoing the dump restores the working banks in the workspace only; it sends nothing to the
  // instrument.
  Choose({"&Edit", "Undo Dump Phantom 1"});
  EXPECT_TRUE(ui.workspace.sound_banks == before);
  EXPECT_TRUE(Sent().empty());
}

// With Verify on, Dump Bank ends by saying whether the bank arrived: a record
// the connection lost is named, never called sent, and once Send Again has
// brought it the whole bank is proven. Fetching back stores nothing.
TEST_F(PhantomWindowTest, DumpBankWithVerifySaysWhetherTheBankArrived) {
  // Slot 125 of bank B, shown as B126, is lost on the connection while verification is on. The
  // report names that one record. After Send Again, the instrument holds entry 128 + 125 = 253
  // there.
  PhantomBank& bank = ui.workspace.phantom.sounds[0];
  for (int k = 0; k < 256; ++k) bank.entries[k] = TestSound(k);
  const PhantomBank phantom = bank;
  ui.workspace.settings.verify_transfers = 1;
  ui.connection.Lose(msg::kSoundDumpId, msg::kBankB, 125);
  BulkTransferWindow transfer(ui.Context(), BulkTransfer::Kind::kSounds);
  transfer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&transfer));
  ui.messages.answer = true;
  ChoosePhantom({"&Midi", "&Dump Bank"});
  const SoundBanks dumped = ui.workspace.sound_banks;
  auto* stop = transfer.findChild<QPushButton*>("SSCommand1");
  auto* status = sounds->findChild<QLabel*>("Status");
  // Ticks the transfer the given number of times, then processes events until Stop is disabled,
  // meaning the run and its verification have ended, or 10 seconds pass.
  const auto run_out = [&](int ticks) {
    for (int tick = 0; tick < ticks; ++tick) transfer.Tick();
    QElapsedTimer waited;
    waited.start();
    while (stop->isEnabled() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };

  run_out(259);
  EXPECT_EQ(status->text().toStdString(),
            "The bank did not arrive whole: 1 of 256 records differ on the instrument: B126. Send Again in the bulk "
            "transfer window sends those records again.");
  QTest::mouseClick(transfer.findChild<QPushButton*>("SendAgain"), Qt::LeftButton);
  run_out(2);
  EXPECT_EQ(status->text().toStdString(), "The bank has been sent to the instrument and verified: 256 of 256 records.");
  EXPECT_EQ(ui.Sim().Sound(1, 125), TestSound(253));
  // Neither the working banks after the dump nor the Phantom bank changes while verifying, which
  // shows that fetching back stores nothing.
  EXPECT_TRUE(ui.workspace.sound_banks == dumped);
  EXPECT_TRUE(ui.workspace.phantom.sounds[0].entries == phantom.entries);
  transfer.close();
}

TEST_F(PhantomWindowTest, EveryChangeOfAPhantomBankIsANamedStepThatUndoTakesBackWithoutSending) {
  AuditionOff();
  // Answering yes lets Clear Bank and the other questions go ahead without stopping the loop.
  ui.messages.answer = true;
  const std::filesystem::path library = ui.workspace.data_dir / "three.zsl";
  ASSERT_TRUE(WriteFileAtomically(library, TestSounds(3, 60)));
  const std::unique_ptr<QMimeData> dragged(RecordMimeData(kSoundRecordMime, TestSound(9), false));
  struct Case {
    QString step;
    std::function<void()> change;
  };
  // Each case names its undo step. Slots appear counted from 1: row 7 is A008, row 4 is A005 and
  // row 20 is A021. Every undo brings back the bank the next case starts from.
  const std::vector<Case> cases = {
      {"Clear Phantom 1", [&] { ChoosePhantom({"&Edit", "Clear Bank"}); }},
      {"Sort Phantom 1", [&] { ChoosePhantom({"&Edit", "Sort A - Z"}); }},
      {"Insert Initial Sounds in Phantom 1", [&] { ChoosePhantom({"&Edit", "Insert Initial Sounds"}); }},
      {"Load Bank B into Phantom 1", [&] { ChoosePhantom({"&File", "Load From", "Sound Bank B"}); }},
      {"Load three.zsl into Phantom 1",
       [&] {
         ui.dialogs.answers = {library};
         ChoosePhantom({"&File", "&Load Library Data"});
       }},
      {"Paste Phantom 1 A008",
       [&] {
         ClickPhantomRow(3);
         ChoosePhantom({"&Edit", "&Copy Sound"});
         ClickPhantomRow(7);
         ChoosePhantom({"&Edit", "&Paste Sound"});
       }},
      {"Rename Phantom 1 A005",
       [&] {
         ClickPhantomRow(4);
         ChoosePhantom({"&Edit", "&Rename"});
         auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
         ASSERT_NE(box, nullptr);
         QTest::keyClicks(box, "Warm Pad");
         QTest::keyClick(box, Qt::Key_Return);
         UiFixture::Settle();
       }},
      {"Drop on Phantom 1 A021", [&] { DropOn(sounds->Grid(), *dragged, RowCentre(sounds->Grid(), 20)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step.toStdString());
    const PhantomBank before = ui.workspace.phantom.sounds[0];
    const std::vector<std::string> rows = PhantomNames();
    c.change();
    // A reference, so the checks after the undo see the restored bank.
    const PhantomBank& bank = ui.workspace.phantom.sounds[0];
    // Name and entries both unchanged means the case tested nothing, so the case stops here.
    ASSERT_FALSE(bank.name == before.name && bank.entries == before.entries) << "the change changed nothing";
    EXPECT_NE(PhantomNames(), rows);
    ui.output.Clear();

    ChoosePhantom({"&Edit", "Undo " + c.step});
    EXPECT_EQ(bank.name, before.name);
    EXPECT_EQ(bank.entries, before.entries);
    EXPECT_EQ(PhantomNames(), rows);
    // Combo1 shows the bank's name, so an undo of a load must also bring the old name back there.
    EXPECT_EQ(Child<QComboBox>(*sounds, "Combo1")->currentText().toStdString(), before.name);
    EXPECT_TRUE(Sent().empty()) << "the instrument has no part in it";
  }
  // One history: the main window's Edit menu redoes the last one.
  emit Entry({"&Edit"})->menu()->aboutToShow();
  Choose({"&Edit", "Redo Drop on Phantom 1 A021"});
  EXPECT_EQ(ui.workspace.phantom.sounds[0].entries[20], TestSound(9));
  EXPECT_EQ(sounds->Grid()->item(20, 1)->text().toStdString(), SoundName(TestSound(9)));
}

// No answer is set, so the question gets the default answer, which keeps the bank. The grid and
// the last undo step stay as they were.
TEST_F(PhantomWindowTest, ClearBankAsksFirstAndNoKeepsTheBank) {
  const PhantomBank before = ui.workspace.phantom.sounds[0];
  const std::string last_step = ui.workspace.history.UndoName();
  ChoosePhantom({"&Edit", "Clear Bank"});
  ASSERT_EQ(ui.messages.questions.size(), 1u);
  EXPECT_NE(ui.messages.questions[0].find("Clear Phantom 1"), std::string::npos) << ui.messages.questions[0];
  EXPECT_EQ(ui.workspace.phantom.sounds[0].entries, before.entries);
  EXPECT_EQ(sounds->Grid()->item(3, 1)->text().toStdString(), SoundName(TestSound(33)));
  EXPECT_EQ(ui.workspace.history.UndoName(), last_step);
}

// Ctrl+C, Ctrl+V and Ctrl+R act on the selected row without the Edit menu being opened. On empty
// slot 0 with nothing copied they copy nothing, paste nothing and open no rename box.
TEST_F(PhantomWindowTest, CopyPasteAndRenameKeysFollowTheSelectionWithoutTheMenuBeingOpened) {
  AuditionOff();
  // On an empty slot with nothing copied the keys do nothing...
  ClickPhantomRow(0);
  for (const Qt::Key key : {Qt::Key_C, Qt::Key_V, Qt::Key_R}) PhantomKey(key, Qt::ControlModifier);
  EXPECT_TRUE(ui.workspace.copied_sound.empty());
  EXPECT_TRUE(ui.workspace.phantom.sounds[0].entries[0].empty());
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);

  // ...and on a sound they work at once.
  ClickPhantomRow(3);
  PhantomKey(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ui.workspace.copied_sound, TestSound(33));
  ClickPhantomRow(7);
  PhantomKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui.workspace.phantom.sounds[0].entries[7], TestSound(33));
  EXPECT_EQ(sounds->Grid()->item(7, 1)->text().toStdString(), SoundName(TestSound(33)));
  PhantomKey(Qt::Key_R, Qt::ControlModifier);
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(box, nullptr);
  QTest::keyClicks(box, "Warm Pad");
  QTest::keyClick(box, Qt::Key_Return);
  UiFixture::Settle();
  // The new name is padded with spaces: "Warm Pad" is 8 characters plus 8 spaces, 16 in all.
  EXPECT_EQ(SoundName(ui.workspace.phantom.sounds[0].entries[7]), "Warm Pad        ");
  EXPECT_EQ(ui.workspace.phantom.sounds[0].entries[3], TestSound(33));
}

// The entry stays disabled until Genetics holds top offspring. Three sounds, 70 to 72, are dropped
// on its list. Slot 1 is then filled, so the empty slots are 0, 2, 5, 6 and so on, and the three
// offspring go to 0, 2 and 5 in order. Slot 6 stays empty.
TEST_F(PhantomWindowTest, LoadFromTopOffspringWorksOnceGeneticsHasTopOffspringAndFillsTheEmptySlots) {
  EXPECT_FALSE(EntryOf(*sounds, {"&File", "Load From", "Genetics Top Offspring"})->isEnabled());
  GeneticsWindow genetics(ui.Context());
  genetics.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&genetics));
  genetics.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&genetics));
  auto* top = genetics.findChild<RecordList*>("TopList");
  ASSERT_NE(top, nullptr);
  for (int n = 70; n < 73; ++n) {
    const std::unique_ptr<QMimeData> kid(RecordMimeData(kSoundRecordMime, TestSound(n), false));
    ASSERT_TRUE(DropOn(top, *kid, top->viewport()->rect().center()));
  }
  ASSERT_EQ(ui.workspace.top_offspring.size(), 3u);

  sounds->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sounds.get()));
  ui.workspace.phantom.sounds[0].entries[1] = TestSound(11);
  ChoosePhantom({"&File", "Load From", "Genetics Top Offspring"});
  const std::vector<Bytes>& entries = ui.workspace.phantom.sounds[0].entries;
  const std::vector<std::pair<int, Bytes>> expected = {
      {0, TestSound(70)}, {1, TestSound(11)}, {2, TestSound(71)}, {3, TestSound(33)}, {4, TestSound(44)},
      {5, TestSound(72)}, {6, Bytes()}};
  for (const auto& [slot, record] : expected) EXPECT_EQ(entries[slot], record) << slot;
  EXPECT_EQ(sounds->Grid()->item(5, 1)->text().toStdString(), SoundName(TestSound(72)));
  ChoosePhantom({"&Edit", "Undo Load Top Offspring into Phantom 1"});
  EXPECT_TRUE(entries[5].empty());
}

// A NUL at the third character of the first slot's name makes Sort refuse. The message has two
// lines joined by "\r\n", and every entry keeps its place.
TEST_F(PhantomWindowTest, SortWithANulNameShowsTheMessageOnTwoLinesAndKeepsTheBank) {
  Bytes odd = TestSound(5);
  odd[kNameOffset + 2] = '\0';
  ui.workspace.phantom.sounds[0].entries[0] = odd;
  const std::vector<Bytes> before = ui.workspace.phantom.sounds[0].entries;
  // Any action with this caption anywhere in the window is triggered directly, without going
  // through the menu bar.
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

// A Phantom multi bank with TestMulti(5) in slot 2. A first click loads it for editing without
// auditioning, and the edits it replaces become one undo step. With both boxes checked, a drag to
// row 3 of the main multi grid sends the multi there. Row 40 is selected but keeps its multi.
TEST_F(PhantomWindowTest, MultiBanksShowAClickedMultiAuditionWhenCheckedAndDropOnTheMultiGrid) {
  Choose({"Mo&de", "Multi"});
  ui.workspace.phantom.multis[0].entries[2] = TestMulti(5);
  PhantomBanksWindow multis(ui.Context(), RecordKind::kMulti);
  multis.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&multis));
  // Changes the multi under edit, so the click below has edits to discard.
  ui.edit_path.SendMultiValue(1, kInstPanning, 10);
  const Bytes edited = MultiUnderEdit(ui.workspace);
  ui.output.Clear();

  QTest::mouseClick(multis.Grid()->viewport(), Qt::LeftButton, {}, RowCentre(multis.Grid(), 2));
  UiFixture::Settle();
  EXPECT_EQ(Control<QLineEdit>("CurMltT")->text(), "Multi 5         ");
  EXPECT_EQ(ui.workspace.edit_multi[0], ByteAt(TestMulti(5), 0));
  EXPECT_TRUE(Sent().empty()) << "Auto Audition starts unchecked for multis";
  // The edited multi it replaced is one Undo away.
  EXPECT_EQ(ui.workspace.history.UndoName(), "Discard edits of " + MultiSlotText(ui.workspace.current_multi));
  ASSERT_TRUE(ui.edit_path.Undo());
  EXPECT_TRUE(MultiUnderEdit(ui.workspace) == edited);
  // Loads the Phantom multi again after the undo, so that the drag starts from the same state.
  QTest::mouseClick(multis.Grid()->viewport(), Qt::LeftButton, {}, RowCentre(multis.Grid(), 2));
  UiFixture::Settle();

  Child<QCheckBox>(multis, "AutoAudition")->setChecked(true);
  Child<QCheckBox>(multis, "DragReplace")->setChecked(true);
  ClickRow(Grid("MlGrid"), 40);
  const Bytes selected_before = ui.workspace.multi_bank[40];
  const std::unique_ptr<QMimeData> carried = DragFrom(multis.Grid(), 2);
  ASSERT_NE(carried, nullptr);
  // Pressing to drag is a click, so with Auto Audition on the multi goes to the edit buffer first.
  EXPECT_TRUE(Sent().back() == msg::MultiDump(0, msg::kEditBuffer, 0, TestMulti(5)));
  ui.output.Clear();
  ASSERT_TRUE(DragOver(Grid("MlGrid"), *carried, RowCentre(Grid("MlGrid"), 3)));
  EXPECT_TRUE(Marked(Grid("MlGrid"), 3));
  ASSERT_TRUE(DropOn(Grid("MlGrid"), *carried, RowCentre(Grid("MlGrid"), 3)));
  EXPECT_TRUE(ui.workspace.multi_bank[3] == TestMulti(5));
  EXPECT_TRUE(ui.workspace.multi_bank[40] == selected_before);
  EXPECT_EQ(Grid("MlGrid")->Model().Name(3).trimmed(), "Multi 5");
  EXPECT_TRUE(Sent() == std::vector<Bytes>{msg::MultiDump(0, 0, 3, TestMulti(5))});
  EXPECT_TRUE(ui.Sim().Multi(3) == TestMulti(5));
  // Row 3 of the multi grid is shown as slot 004.
  Choose({"&Edit", "Undo Drop on multi 004"});
  EXPECT_FALSE(ui.workspace.multi_bank[3] == TestMulti(5));
}

}  // namespace
}  // namespace vexlo::test

namespace vexlo::test {
namespace {

// Choosing the sound entry twice asks for its window twice, and the entry stays checked. The multi
// entry and the PhantomS button each ask once more, and every request is recorded in order.
TEST_F(MainWindowTest, ThePhantomEntriesAndButtonsAskForTheirWindowsAndStayCheckedAfterwards) {
  RequestedWindows asked(ui.Context().windows);
  QAction* sounds = Entry({"&Librarians", "Phantom &Sound Banks"});
  ASSERT_NE(sounds, nullptr);
  EXPECT_FALSE(sounds->isChecked());
  for (int twice = 0; twice < 2; ++twice) Choose({"&Librarians", "Phantom &Sound Banks"});
  EXPECT_TRUE(sounds->isChecked());
  Choose({"&Librarians", "Phantom &Multi Banks"});
  QTest::mouseClick(Control<QPushButton>("PhantomS"), Qt::LeftButton);
  EXPECT_EQ(asked.Opened(), (std::vector<WindowId>{WindowId::kPhantomSoundBanks, WindowId::kPhantomSoundBanks,
                                                   WindowId::kPhantomMultiBanks, WindowId::kPhantomSoundBanks}));
}

}  // namespace
}  // namespace vexlo::test

namespace vexlo::test {
namespace {

// Both actions are found by caption among the window's children. odd.zsl holds two records plus
// trailing bytes, so it is refused as a whole and the bank and its name stay. three.zsl replaces
// the whole bank: rows 0 to 2 take its sounds, ending with TestSound(62), and row 3 loses
// TestSound(33).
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
  // Three sounds leave the bank incomplete, so Dump Bank is disabled.
  EXPECT_FALSE(dump->isEnabled()) << "three sounds do not fill the bank";
}

}  // namespace
}  // namespace vexlo::test

namespace vexlo::test {
namespace {

// The second Phantom sound bank is written to its file before the application starts, with the
// name "Live set" and a sound in slot 5. Clearing it and undoing the clear restore slot 5. After
// shutdown the file holds exactly the encoding the test wrote.
TEST_F(AppTest, AClearedPhantomBankAndItsFileComeBackThroughUndo) {
  PhantomBank kept = PhantomBanks().sounds[1];
  kept.name = "Live set";
  kept.entries[5] = TestSound(5);
  const std::filesystem::path file = PhantomBankFile(Folder(), RecordKind::kSound, 1);
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(WriteFileAtomically(file, EncodePhantomBank(RecordKind::kSound, kept)));

  Application& app = StartApp();
  auto* phantom = qobject_cast<PhantomBanksWindow*>(app.OpenWindow(WindowId::kPhantomSoundBanks));
  ASSERT_NE(phantom, nullptr);
  // Index 1 selects the second bank, which the undo step names Phantom 2.
  phantom->findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
  messages_.answer = true;
  QAction* clear = EntryOf(*phantom, {"&Edit", "Clear Bank"});
  ASSERT_NE(clear, nullptr);
  clear->trigger();
  EXPECT_TRUE(app.GetWorkspace().phantom.sounds[1].entries[5].empty());
  QAction* undo = EntryOf(*phantom, {"&Edit", "Undo Clear Phantom 2"});
  ASSERT_NE(undo, nullptr);
  undo->trigger();
  EXPECT_EQ(app.GetWorkspace().phantom.sounds[1].entries[5], TestSound(5));
  ASSERT_TRUE(StopApp());
  EXPECT_EQ(ReadWholeFile(file), EncodePhantomBank(RecordKind::kSound, kept));
}

// In the full application, a yes to Dump Bank opens the bulk transfer window already running:
// Start is disabled and Stop is enabled. The sound under edit is not marked as edited. Stop after
// three ticks enables Start again.
TEST_F(AppTest, APhantomDumpRunsInTheBulkTransferWindow) {
  Application& app = StartApp();
  auto* phantom = qobject_cast<PhantomBanksWindow*>(app.OpenWindow(WindowId::kPhantomSoundBanks));
  ASSERT_NE(phantom, nullptr);
  for (int k = 0; k < kPhantomSoundSlots; ++k) app.GetWorkspace().phantom.sounds[0].entries[k] = TestSound(k);
  messages_.answer = true;
  QAction* dump = EntryOf(*phantom, {"&Midi", "&Dump Bank"});
  ASSERT_NE(dump, nullptr);
  dump->trigger();
  auto* transfer = qobject_cast<BulkTransferWindow*>(app.Window(WindowId::kSoundBanksDump));
  ASSERT_NE(transfer, nullptr);
  EXPECT_TRUE(transfer->isVisible());
  auto* start = transfer->findChild<QPushButton*>("SSCommand2");
  auto* stop = transfer->findChild<QPushButton*>("SSCommand1");
  EXPECT_FALSE(start->isEnabled()) << "it runs at once after the question";
  EXPECT_FALSE(SoundEdited(app.GetWorkspace(), 0)) << "the sound under edit follows its slot";
  ASSERT_TRUE(stop->isEnabled());
  for (int tick = 0; tick < 3; ++tick) transfer->Tick();
  QTest::mouseClick(stop, Qt::LeftButton);
  EXPECT_TRUE(start->isEnabled()) << "Stop ends it; Continue is offered";
  transfer->close();
}

}  // namespace
}  // namespace vexlo::test
