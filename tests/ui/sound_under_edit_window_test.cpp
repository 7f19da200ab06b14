// The sound and the multi under edit in the main window: the mark, Compare,
// Revert, Undo from any window, and the exit's question, against the
// simulated instrument.

#include <QLabel>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "library/working_banks.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "ui/main_window_fixture.h"

namespace vexlo::test {
namespace {

// Main window in sound mode with the record in bank 0, row 2 under edit; the exit test below shows
// that slot offered as "A003".
class SoundUnderEditWindow : public MainWindowTest {
 protected:
  // Get Data runs before the row click so that the clicked slot holds the fetched record. The
  // output is cleared last so that each test's Sent() holds only the messages it causes.
  SoundUnderEditWindow() {
    BankGridOf(0)->setFocus();
    Choose({"&Midi", "&Get Data", "All S&ound Data"});
    ClickRow(BankGridOf(0), 2);
    ui.output.Clear();
  }

  // Text of the EditMark label: the tests expect "" when the edit buffer matches its slot,
  // "edited" after changes, and "not stored" for a listened record.
  QString Mark() const { return Control<QLabel>("EditMark")->text(); }
  QAction* CompareButton() const { return Control<QAction>("Compare"); }
  // Packs instrument 0's column of edit_sounds into a record, so it can be compared byte for byte
  // with a bank slot.
  Bytes UnderEdit() const { return PackEditSound(ui.workspace.edit_sounds, 0); }

  // The fixture settles after the key sequence so that queued handling finishes before any
  // expectation runs.
  void PressKeys(QWidget* where, const QKeySequence& keys) {
    QTest::keySequence(where, keys);
    UiFixture::Settle();
  }
};

// A parameter change on its own turns the mark to "edited", while listening to a record given an
// Other origin turns it to "not stored" and puts that origin's name in the CurSndN label.
TEST_F(SoundUnderEditWindow, TheMarkTellsEditedFromNotStored) {
  EXPECT_EQ(Mark(), "");
  ui.Context().edit_path.SendParameter(62, 5);
  UiFixture::Settle();
  EXPECT_EQ(Mark(), "edited");
  const Bytes kid = ui.Sim().Sound(1, 7);
  ui.Context().edit_path.Listen(kid, SoundOrigin::Other("Kid 12", kid));
  UiFixture::Settle();
  EXPECT_EQ(Mark(), "not stored");
  EXPECT_EQ(Control<QLabel>("CurSndN")->text().trimmed(), "Kid 12");
}

// Compare stays disabled until there is an edit. Each toggle sends a whole sound dump to the edit
// buffer: first the stored slot, then the edited record.
TEST_F(SoundUnderEditWindow, CompareTogglesBetweenTheEditedAndTheStoredSoundAudibly) {
  EXPECT_FALSE(CompareButton()->isEnabled());
  ui.Context().edit_path.SendParameter(62, 5);
  UiFixture::Settle();
  // Captured before Compare so that the second dump, which restores the edit, can be checked
  // against it.
  const Bytes edited = UnderEdit();
  // Cleared so that Sent() holds exactly the two dumps that Compare causes.
  ui.output.Clear();

  CompareButton()->trigger();
  UiFixture::Settle();
  EXPECT_TRUE(CompareButton()->isChecked());
  EXPECT_EQ(CompareButton()->text(), "Stored");
  // F6 from the main window goes back.
  PressKeys(window.get(), QKeySequence(Qt::Key_F6));
  EXPECT_FALSE(CompareButton()->isChecked());
  // Order matters: slot [0][2] goes out when Compare turns on, and the edited record goes out when
  // F6 turns it off.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{msg::SoundDump(0, msg::kEditBuffer, 0, ui.workspace.sound_banks[0][2]),
                                       msg::SoundDump(0, msg::kEditBuffer, 0, edited)}));
}

// Alt+Backspace pressed in an unrelated top-level widget still undoes the sound edit.
TEST_F(SoundUnderEditWindow, UndoWorksFromAnotherWindowAndSendsTheOldValue) {
  const int before = ui.workspace.edit_sounds[62][0];
  // Picks a value that surely differs from the stored one (6 if it was 5, otherwise 5), so the
  // change is a real edit that Undo must reverse.
  ui.Context().edit_path.SendParameter(62, before == 5 ? 6 : 5);
  UiFixture::Settle();
  QWidget other;
  other.show();
  other.activateWindow();
  // Key events are only delivered to an exposed, active window, so the test stops here if the
  // widget never appears.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  ui.output.Clear();
  PressKeys(&other, QKeySequence("Alt+Backspace"));
  EXPECT_EQ(ui.workspace.edit_sounds[62][0], before);
  // Undo sends exactly one parameter change carrying the old value. With the buffer equal to the
  // slot again, the mark clears.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::SoundParameterChange(0, 0, 62, before)});
  EXPECT_EQ(Mark(), "");
}

// The Revert entry is disabled while nothing is edited. After an edit, choosing it copies slot
// [0][2] back into the edit buffer.
TEST_F(SoundUnderEditWindow, RevertIsAnEntryOfTheEditMenu) {
  EXPECT_FALSE(Entry({"&Edit", "Revert to Stored Sound"})->isEnabled());
  ui.Context().edit_path.SendParameter(62, 5);
  UiFixture::Settle();
  Choose({"&Edit", "Revert to Stored Sound"});
  EXPECT_EQ(UnderEdit(), ui.workspace.sound_banks[0][2]);
  EXPECT_EQ(Mark(), "");
}

// Twenty records are listened to in turn; none of them may reach the sound banks or the working
// sound file on disk.
TEST_F(SoundUnderEditWindow, ListeningToAKidLeavesTheBanksAndTheWorkingFileAlone) {
  const SoundBanks banks = ui.workspace.sound_banks;
  // The file's bytes are snapshotted so that a later comparison proves Listen wrote nothing to
  // disk.
  const auto file = ReadWholeFile(ui.workspace.data_dir / kWorkingSoundFile);
  for (int kid = 0; kid < 20; ++kid) {
    const Bytes record = ui.Sim().Sound(1, kid);
    // The names run from "Kid 1" to "Kid 20"; the last record, Sound(1, 19), is the one left under
    // edit.
    ui.Context().edit_path.Listen(record, SoundOrigin::Other("Kid " + std::to_string(kid + 1), record));
  }
  UiFixture::Settle();
  EXPECT_EQ(ui.workspace.sound_banks, banks);
  EXPECT_EQ(ReadWholeFile(ui.workspace.data_dir / kWorkingSoundFile), file);
  // The dump arrow is the store.
  Choose({"&Midi", "&Send Data", "&Current Sound"});
  // Sending the current sound stores the record under edit into the selected slot [0][2], so the
  // slot equals the last record listened to and the mark clears.
  EXPECT_EQ(ui.workspace.sound_banks[0][2], ui.Sim().Sound(1, 19));
  EXPECT_EQ(Mark(), "");
}

// Closing with an edited sound asks a three-way question. Cancel keeps the window open; the store
// choice writes the slot and lets the window close.
TEST_F(SoundUnderEditWindow, ExitAsksAboutAnEditedSoundAndCancelKeepsTheWindow) {
  ui.Context().edit_path.SendParameter(62, 5);
  UiFixture::Settle();
  // choice is an index into the offered buttons; 2 picks "Cancel" from the list asserted below.
  ui.messages.choice = 2;
  window->close();
  UiFixture::Settle();
  EXPECT_TRUE(window->isVisible());
  // An ASSERT, because the second close relies on index 0 being the store button.
  ASSERT_EQ(ui.messages.choices, (std::vector<std::string>{"Store in A003", "Discard", "Cancel"}));
  EXPECT_NE(ui.messages.questions.back().find("A003"), std::string::npos);

  // Index 0 picks "Store in A003", so this close goes through and slot [0][2] receives the edited
  // record.
  ui.messages.choice = 0;
  const Bytes edited = UnderEdit();
  window->close();
  UiFixture::Settle();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(ui.workspace.sound_banks[0][2], edited);
  EXPECT_TRUE(window->UnstoredSettled());
}

// Multi mode after Get Data of all multis, multi 005 selected.
class MultiUnderEditWindow : public MainWindowTest {
 protected:
  // The mode switch comes first, then all multis are fetched and row 4 is clicked; the texts below
  // name that row "Multi 005".
  MultiUnderEditWindow() {
    Choose({"Mo&de", "Multi"});
    Choose({"&Midi", "&Get Data", "All M&ulti Data"});
    ClickRow(Grid("MlGrid"), 4);
    ui.output.Clear();
  }

  QString Mark() const { return Control<QLabel>("MultiEditMark")->text(); }

  // The fixture settles after the slider moves so that the edit multi and the mark are updated
  // before the caller checks them.
  void SetVolume(int value) {
    Control<QSlider>("Mltvol")->setValue(value);
    UiFixture::Settle();
  }
};

// The mark compares contents with the slot, not an edit history: returning the volume to its old
// value clears "edited" again.
TEST_F(MultiUnderEditWindow, TheMarkShowsAMultiThatDiffersFromItsSlot) {
  EXPECT_EQ(Mark(), "");
  const int volume = Control<QSlider>("Mltvol")->value();
  SetVolume(volume == 5 ? 6 : 5);
  EXPECT_EQ(Mark(), "edited");
  SetVolume(volume);
  EXPECT_EQ(Mark(), "");

  // A grid click gives the instrument another sound: the multi names it now.
  const int row = ui.workspace.edit_multi[MultiInstrumentByte(0, kInstSound)] == 9 ? 10 : 9;
  // The row is picked to differ from instrument 0's current sound byte (10 if it is 9, otherwise
  // 9), so the click surely changes the multi.
  ClickRow(BankGridOf(1), row);
  EXPECT_EQ(Mark(), "edited");
  // Triggering the tool button named dumpprgPL clears the mark, so afterwards the slot and the
  // edit multi match.
  ToolButton("dumpprgPL")->trigger();
  UiFixture::Settle();
  EXPECT_EQ(Mark(), "");
}

// One question covers both the edited multi and the edited sound. The store writes each of them,
// and the multi store becomes its own undo step.
TEST_F(MultiUnderEditWindow, ExitAsksOnceAboutTheSoundsAndTheMultiAndStoresThemAsSteps) {
  const int volume = Control<QSlider>("Mltvol")->value();
  SetVolume(volume == 5 ? 6 : 5);
  ui.messages.choice = 2;
  window->close();
  UiFixture::Settle();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(ui.messages.choices, (std::vector<std::string>{"Store in Multi 005", "Discard", "Cancel"}));
  // The expected slot contents are captured before the close, from slot 4 packed with the current
  // edit multi.
  const Bytes multi = PackEditMulti(ui.workspace.multi_bank[4], ui.workspace.edit_multi);
  EXPECT_NE(ui.messages.questions.back().find("Multi 005: " + StatusName(MultiName(multi)) + " (edited)"),
            std::string::npos)
      << ui.messages.questions.back();

  // A sound edit is added next to the multi edit; together they make the second close offer "Store
  // all 2".
  ui.Context().edit_path.SendParameter(62, ui.workspace.edit_sounds[62][0] == 5 ? 6 : 5);
  UiFixture::Settle();
  const Bytes sound = PackEditSound(ui.workspace.edit_sounds, 0);
  // The bank and row of instrument 0's sound are read from the edit multi; they locate the slot
  // where the sound edit must land.
  const int bank = ui.workspace.edit_multi[MultiInstrumentByte(0, kInstBank)];
  const int row = ui.workspace.edit_multi[MultiInstrumentByte(0, kInstSound)];
  // Cleared so that the size check below counts only the question raised by this close.
  ui.messages.questions.clear();
  ui.messages.choice = 0;
  window->close();
  UiFixture::Settle();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(ui.messages.questions.size(), 1u);
  EXPECT_EQ(ui.messages.choices, (std::vector<std::string>{"Store all 2", "Discard", "Cancel"}));
  EXPECT_EQ(ui.workspace.sound_banks[bank][row], sound);
  EXPECT_EQ(ui.workspace.multi_bank[4], multi);
  EXPECT_TRUE(window->UnstoredSettled());
  // The store is a step of its own: Undo brings the stored multi back.
  EXPECT_EQ(ui.workspace.history.UndoName(), "Store in Multi 005");
  // Undo gives the multi slot a different value, which proves the store was recorded as a step of
  // its own.
  ui.workspace.history.Undo(ui.workspace);
  EXPECT_NE(ui.workspace.multi_bank[4], multi);
}

// Clicking another multi drops the edits without a question, but records them as a "Discard edits
// of Multi 005" step. Undo of that step sends the edited multi back and reselects row 4.
TEST_F(MultiUnderEditWindow, ClickingAnotherMultiKeepsTheEditsAsAStepThatUndoSends) {
  const int volume = Control<QSlider>("Mltvol")->value();
  const int edited_volume = volume == 5 ? 6 : 5;
  SetVolume(edited_volume);
  // Captured before the switch; it is what the Undo dump below must carry.
  const Bytes edited = MultiUnderEdit(ui.workspace);

  // Row 9 is Multi 010. The edit buffer takes that slot's contents, so the mark is empty.
  ClickRow(Grid("MlGrid"), 9);
  EXPECT_EQ(Mark(), "");
  EXPECT_EQ(Control<QLabel>("CurMltN")->text().trimmed(), "010");
  EXPECT_EQ(MultiUnderEdit(ui.workspace), ui.workspace.multi_bank[9]);

  ui.output.Clear();
  // Undo sends a single MultiDump of the edited multi to the edit buffer and restores the volume
  // slider, the name and the grid row.
  Choose({"&Edit", "Undo Discard edits of Multi 005"});
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::MultiDump(0, msg::kEditBuffer, 0, edited)});
  EXPECT_EQ(Mark(), "edited");
  EXPECT_EQ(Control<QLabel>("CurMltN")->text().trimmed(), "005");
  EXPECT_EQ(Control<QSlider>("Mltvol")->value(), edited_volume);
  EXPECT_EQ(Grid("MlGrid")->SelectedRow(), 4);

  // Save Single Multi puts the edits in the file, not in the slot.
  const Bytes stored = ui.workspace.multi_bank[4];
  // The step name is kept so the test can show that Save Single Multi adds no history step and
  // leaves the redo of the discard intact.
  const std::string last_step = ui.workspace.history.UndoName();
  // The fake dialog returns this path when the save dialog is asked for.
  ui.dialogs.answers = {ui.workspace.data_dir / "edited.zsm"};
  Choose({"&File", "Save Single Multi"});
  // The file holds SingleMultiFile built from the edits for slot 4, while slot 4 itself keeps its
  // stored bytes.
  EXPECT_EQ(ReadWholeFile(ui.workspace.data_dir / "edited.zsm"), *SingleMultiFile(0, 4, edited));
  EXPECT_EQ(ui.workspace.multi_bank[4], stored);
  EXPECT_EQ(ui.workspace.history.UndoName(), last_step);
  EXPECT_EQ(Mark(), "edited");
  EXPECT_EQ(ui.workspace.history.RedoName(), "Discard edits of Multi 005");
}

}  // namespace
}  // namespace vexlo::test
