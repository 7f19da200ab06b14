#include <map>

#include <QLabel>

#include "core/file_io.h"
#include "core/sound_record.h"
#include "library/bank_files.h"
#include "midi/messages.h"
#include "multi/multi_record.h"
#include "ui/main_window_fixture.h"
#include "windows/main/popup_menus.h"

namespace vexlo::test {
namespace {

// A record's name without its trailing blanks, as the status line shows it.
std::string Shown(const Bytes& record) {
  const std::string name = SoundName(record);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

// The main window whose working banks came from the instrument ("Get Data").
class UndoWindow : public MainWindowTest {
 protected:
  UndoWindow() {
    // The name box holds the focus at start; losing it later would rename the
    // received A001 after the name it still shows, a change of its own.
    BankGridOf(0)->setFocus();
    Choose({"&Midi", "&Get Data", "All S&ound Data"});
    ui.output.Clear();
  }

  QString Status() const { return Control<QLabel>("StatA")->text(); }

  // The Edit menu's first two entries as the user sees them when it opens.
  QStringList UndoTexts() const {
    QMenu* edit = Entry({"&Edit"})->menu();
    emit edit->aboutToShow();
    const QList<QAction*> entries = edit->actions();
    return {entries[0]->text(), entries[1]->text()};
  }

  void ExpectBankIsTheInstruments(int bank) {
    for (int row = 0; row < kSoundsPerBank; ++row) {
      ASSERT_EQ(ui.workspace.sound_banks[bank][row], ui.Sim().Sound(bank, row)) << bank << "/" << row;
      ASSERT_EQ(BankGridOf(bank)->Model().Name(row).toStdString(), SoundName(ui.Sim().Sound(bank, row)));
    }
  }

  void ExpectBankIsInitialized(int bank) const {
    for (int row = 0; row < kSoundsPerBank; ++row) {
      ASSERT_EQ(ui.workspace.sound_banks[bank][row], InitSound()) << bank << "/" << row;
      ASSERT_EQ(BankGridOf(bank)->Model().Name(row).toStdString(), SoundName(InitSound()));
    }
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(window.get(), key, modifiers);
    UiFixture::Settle();
  }
};

TEST_F(UndoWindow, InitializeBankAIsUndoneAndRedoneFromTheMenuAndTheKeys) {
  ClickRow(BankGridOf(1), 9);
  ui.output.Clear();
  const Bytes under_edit = PackEditSound(ui.workspace.edit_sounds, 0);

  Choose({"&File", "Initialize", "Sound Bank A"});
  EXPECT_EQ(Status(), "Initialized sound bank A (128 sounds)");
  ExpectBankIsInitialized(0);
  EXPECT_EQ(UndoTexts(), (QStringList{"Undo Initialize Bank A", "Redo"}));
  EXPECT_FALSE(Entry({"&Edit", "Redo"})->isEnabled());

  Choose({"&Edit", "Undo Initialize Bank A"});
  ExpectBankIsTheInstruments(0);
  EXPECT_EQ(Status(), "Undone: Initialize Bank A");
  EXPECT_EQ(UndoTexts(), (QStringList{"Undo Receive Sound Banks", "Redo Initialize Bank A"}));

  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Status(), "Redone: Initialize Bank A");
  ExpectBankIsInitialized(0);
  Key(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Status(), "Undone: Initialize Bank A");
  ExpectBankIsTheInstruments(0);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ExpectBankIsInitialized(0);

  // Nothing reached the instrument; the sound under edit and the location stayed.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), under_edit);
  EXPECT_EQ(ui.workspace.current_bank, 1);
  EXPECT_EQ(ui.workspace.current_sound, 9);
}

// Ctrl+Z opens the patch view: Undo and Redo keys must not be taken twice.
TEST_F(UndoWindow, NoKeyIsTheShortcutOfTwoEntries) {
  std::map<QString, QString> owner;
  for (QAction* entry : window->findChildren<QAction*>()) {
    for (const QKeySequence& key : entry->shortcuts()) {
      const auto [at, fresh] = owner.emplace(key.toString(), entry->text());
      EXPECT_TRUE(fresh) << key.toString().toStdString() << ": " << at->second.toStdString() << " and "
                         << entry->text().toStdString();
    }
  }
  EXPECT_EQ(owner["Ctrl+Z"], "&Patch View");
  EXPECT_EQ(owner["Alt+Backspace"], "Undo Receive Sound Banks");
  EXPECT_EQ(owner["Ctrl+Y"], "Redo");
  EXPECT_EQ(owner["Ctrl+Shift+Z"], "Redo");
}

TEST_F(UndoWindow, AReceivedBankDumpIsUndoneAndAGridClickThatChangesNothingAddsNoStep) {
  EXPECT_EQ(Status(), "Received both sound banks (256 sounds)");
  ClickRow(BankGridOf(0), 3);
  EXPECT_EQ(UndoTexts()[0], "Undo Receive Sound Banks");

  Choose({"&Edit", "Undo Receive Sound Banks"});
  ExpectBankIsInitialized(0);
  ExpectBankIsInitialized(1);
  // The working file, written when the dump arrived, follows too.
  EXPECT_EQ(ReadWholeFile(ui.workspace.data_dir / kWorkingSoundFile), JoinSoundBanks(ui.workspace.sound_banks));
  EXPECT_EQ(UndoTexts(), (QStringList{"Undo", "Redo Receive Sound Banks"}));
  EXPECT_FALSE(Entry({"&Edit", "Undo"})->isEnabled());

  // Now the instrument's answer to a click changes the slot: a step of its own.
  ClickRow(BankGridOf(1), 4);
  EXPECT_EQ(ui.workspace.sound_banks[1][4], ui.Sim().Sound(1, 4));
  EXPECT_EQ(UndoTexts(), (QStringList{"Undo Take B005 from the instrument", "Redo"}));
  Choose({"&Edit", "Undo Take B005 from the instrument"});
  EXPECT_EQ(ui.workspace.sound_banks[1][4], InitSound());
}

TEST_F(UndoWindow, PasteAndTheAnswerToGetCurrentSoundAreStepsAndSaySoInTheStatusLine) {
  ClickRow(BankGridOf(0), 2);
  Choose({"&Edit", "&Copy Sound"});
  const Bytes copied = ui.Sim().Sound(0, 2);
  ClickRow(BankGridOf(0), 6);
  const Bytes before = ui.workspace.sound_banks[0][6];
  ASSERT_NE(before, copied);
  Choose({"&Edit", "&Paste: " + QString::fromLatin1(SoundName(copied).c_str())});
  EXPECT_EQ(Status().toStdString(), "Pasted " + Shown(copied) + " to A007");
  Choose({"&Edit", "Undo Paste A007"});
  EXPECT_EQ(ui.workspace.sound_banks[0][6], before);
  EXPECT_EQ(BankGridOf(0)->Model().Name(6).toStdString(), SoundName(before));

  // The instrument plays another sound than the one at A007: it comes under
  // edit, A007 keeps its own, and leaving it is a step.
  const Bytes playing = ui.Sim().Sound(1, 60);
  ui.Sim().Receive(msg::SoundDump(0, msg::kEditBuffer, 0, playing));
  Choose({"&Midi", "&Get Data", "&Current Sound"});
  EXPECT_EQ(Status().toStdString(), "Received the sound under edit " + Shown(playing));
  EXPECT_EQ(ui.workspace.sound_banks[0][6], before);
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), playing);
  ClickRow(BankGridOf(0), 7);
  Choose({"&Edit", "Undo Discard edits of A007"});
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), playing);
  // The grid marks the location the step took back, not the row left.
  EXPECT_EQ(BankGridOf(0)->SelectedRow(), 6);
  EXPECT_EQ(BankGridOf(0)->Model().Bold().row(), 6);
}

TEST_F(UndoWindow, ALoadedSingleSoundIsAStepAndACancelledLoadIsNone) {
  ClickRow(BankGridOf(1), 0);
  Choose({"&File", "Load Single Sound"});  // the dialog is cancelled
  EXPECT_EQ(UndoTexts()[0], "Undo Receive Sound Banks");

  const auto file = ui.workspace.data_dir / "one.zss";
  ASSERT_TRUE(WriteFileAtomically(file, msg::SoundDump(0, 0, 0, ui.Sim().Sound(0, 50))));
  ui.dialogs.answers = {file};
  Choose({"&File", "Load Single Sound"});
  ASSERT_EQ(ui.workspace.sound_banks[1][0], ui.Sim().Sound(0, 50));
  Choose({"&Edit", "Undo Load B001"});
  EXPECT_EQ(ui.workspace.sound_banks[1][0], ui.Sim().Sound(1, 0));
}

TEST_F(UndoWindow, InitializeOfOneRowFromThePopUpMenuIsAStep) {
  ClickRow(BankGridOf(0), 3);
  const Bytes before = ui.workspace.sound_banks[0][3];
  ASSERT_NE(before, InitSound());
  QAction* initialize = nullptr;
  for (QAction* entry : window->findChild<PopupMenus*>()->SoundMenu()->actions()) {
    if (entry->text() == "Initialize") initialize = entry;
  }
  ASSERT_NE(initialize, nullptr);
  initialize->trigger();
  UiFixture::Settle();
  EXPECT_EQ(ui.workspace.sound_banks[0][3], InitSound());
  EXPECT_EQ(Status(), "Initialized sound A004");

  ui.output.Clear();
  Choose({"&Edit", "Undo Initialize A004"});
  EXPECT_EQ(ui.workspace.sound_banks[0][3], before);
  EXPECT_EQ(BankGridOf(0)->Model().Name(3).toStdString(), SoundName(before));
  EXPECT_TRUE(Sent().empty());
}

// In Multi mode the Edit menu of the multis carries the same entries.
TEST_F(UndoWindow, MultiBankStepsAreUndoneFromTheMultiEditMenu) {
  Choose({"Mo&de", "Multi"});
  Choose({"&Midi", "&Get Data", "All M&ulti Data"});
  EXPECT_EQ(Status(), "Received multi bank (128 multis)");
  Choose({"&File", "Initialize", "Multi Bank"});
  EXPECT_EQ(Status(), "Initialized multi bank (128 multis)");
  ui.output.Clear();

  Choose({"&Edit", "Undo Initialize Multi Bank"});
  BankGrid* grid = Grid("MlGrid");
  for (int row = 0; row < kMultiCount; ++row) {
    ASSERT_EQ(ui.workspace.multi_bank[row], ui.Sim().Multi(row)) << row;
    ASSERT_EQ(grid->Model().Name(row).toStdString(), MultiName(ui.Sim().Multi(row))) << row;
  }
  Choose({"&Edit", "Undo Receive Multi Bank"});
  EXPECT_EQ(ui.workspace.multi_bank[5], InitMultiRecord());
  // The sound banks' step is next, from either Edit menu.
  EXPECT_EQ(UndoTexts()[0], "Undo Receive Sound Banks");
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace vexlo::test
