// What the main window's entries do with the working banks and the instrument.
#include <QAction>

#include "core/sound_origin.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/librarian_ops.h"
#include "midi/edit_path.h"
#include "widgets/undo_entries.h"
#include "windows/main/bank_grid.h"
#include "windows/main/main_window.h"
#include "windows/main/popup_menus.h"
#include "windows/multi/multi_panel.h"

namespace vexlo {

namespace {

// Builds the "&Paste: " caption that the Edit menu entry and the pop-up menu both show; the name's
// bytes are read as Latin-1 with their size given explicitly, so the whole string is used rather
// than stopping at a zero byte.
QString PasteCaption(const std::string& name) {
  return "&Paste: " + QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

void MainWindow::Request(const Bytes& request) {
  // OFF LINE: the instrument is not asked; bank locations come from the working banks.
  if (session_.workspace.off_line) return;
  session_.ports.Output().SendSysex(request);
}

void MainWindow::SendCurrentSound() {
  // Storing goes through the edit path; RefreshEnabling then runs so entries whose enabling
  // follows the state see the sound as stored.
  session_.edit_path.StoreSoundUnderEdit();
  RefreshEnabling();
}

void MainWindow::SendCurrentMultiEntry() {
  SendCurrentMulti(session_.workspace, session_.ports.Output());
  const int multi = session_.workspace.current_multi;
  // The current multi's grid row is renamed from the record now in the multi bank, so the grid and
  // the bank agree after the send.
  multi_grid_->Model().SetName(multi, MultiName(session_.workspace.multi_bank[multi]));
  // The multi panel's mark: the multi under edit is stored now.
  multi_panel_->ShowMulti();
  RefreshEnabling();
}

void MainWindow::OpenBulkTransfer(bool whole, WindowId id, const char* not_complete) {
  if (whole) {
    session_.windows.Open(id);
  } else {
    session_.messages.ShowMessageBox(not_complete);
  }
}

void MainWindow::CopySoundEntry() {
  // When CopySound reports nothing copied, both paste captions keep naming the previous copy.
  if (!CopySound(session_.workspace)) return;
  const QString caption = PasteCaption(SoundName(session_.workspace.copied_sound));
  // The menu entry and the pop-up menu get the same caption, so both name the same copied sound.
  actions_.paste_sound->setText(caption);
  popups_->SetPasteSoundCaption(caption);
  RefreshEnabling();
}

void MainWindow::PasteSoundEntry() { PasteSound(session_.workspace, session_.ports.Output(), session_.observers); }

void MainWindow::CopyMultiEntry() {
  // The grid's selected row is passed as it stands, which is negative when no row is selected;
  // CopyMulti decides what that copies.
  if (!CopyMulti(session_.workspace, multi_grid_->SelectedRow())) return;
  const QString caption = PasteCaption(MultiName(session_.workspace.copied_multi));
  actions_.paste_multi->setText(caption);
  popups_->SetPasteMultiCaption(caption);
  RefreshEnabling();
}

void MainWindow::PasteMultiEntry() {
  PasteMulti(session_.workspace, session_.ports.Output(), session_.observers, multi_grid_->SelectedRow());
}

void MainWindow::LoadSoundFromPopup() {
  // Only a load that succeeds sends the sound under edit to the instrument; a cancelled or failed
  // load sends nothing.
  if (files_.LoadSingleSound()) session_.edit_path.SendSoundUnderEdit();
}

void MainWindow::InitializeSoundFromPopup() {
  Workspace& ws = session_.workspace;
  const std::string location = BankRowText(ws.current_bank, ws.current_sound);
  // The history step is recorded before the dump is initialized, scoped to this one bank and row,
  // so Undo restores what that location held.
  ws.history.Record("Initialize " + location, ws, BankHistory::Scope::Sound(ws.current_bank, ws.current_sound));
  session_.edit_path.InitSoundDump(true);
  session_.edit_path.SendSoundUnderEdit();
  session_.observers.StatusText("Initialized sound " + location);
}

void MainWindow::SelectLoadedSoundRow() {
  Workspace& ws = session_.workspace;
  BankGrid* grid = bank_grids_[ws.current_bank];
  // A negative row means the grid has no selection.
  if (grid->SelectedRow() < 0) {
    // The selection shown is the location loaded into.
    grid->SelectRowSilently(0);
    // The current sound is set here as well, so the workspace location matches the highlighted
    // row.
    ws.current_sound = 0;
  }
}

void MainWindow::SelectLoadedMultiRow() {
  if (multi_grid_->SelectedRow() < 0) {
    multi_grid_->SelectRowSilently(0);
    session_.workspace.current_multi = 0;
  }
}

void MainWindow::LoadSingleSoundEntry() {
  // The row is selected first, so a grid with no selection loads into row 0.
  SelectLoadedSoundRow();
  LoadSoundFromPopup();
}

void MainWindow::LoadSingleMultiEntry() {
  SelectLoadedMultiRow();
  LoadSingleMultiAndSend();
}

void MainWindow::LoadSingleMultiAndSend() {
  if (!files_.LoadSingleMulti()) return;
  const Workspace& ws = session_.workspace;
  // The loaded multi is read back from the multi bank at the current multi and sent to the
  // instrument's edit buffer.
  SendMultiToEditBuffer(ws, session_.ports.Output(), ws.multi_bank[ws.current_multi]);
}

void MainWindow::UndoEntry() { UndoStep(session_.workspace, session_.edit_path, session_.observers); }

void MainWindow::RedoEntry() { RedoStep(session_.workspace, session_.edit_path, session_.observers); }

void MainWindow::CompareEntry() {
  session_.edit_path.ToggleCompare();
  // Refreshing after the toggle updates the Compare button's check, text and tooltip to the new
  // state.
  RefreshEditEntries();
}

void MainWindow::RefreshEditEntries() {
  const Workspace& ws = session_.workspace;
  ShowUndoEntries(*actions_.undo, *actions_.redo, ws.history);
  const int instrument = ws.current_instrument;
  // Revert is enabled only when the current instrument's origin record is whole and its sound is
  // edited.
  const bool edited = IsWholeRecord(OriginRecord(ws, instrument)) && SoundEdited(ws, instrument);
  actions_.revert->setEnabled(edited);
  const bool comparing = session_.edit_path.Comparing();
  // The button tells which of the two the instrument plays.
  actions_.compare->setEnabled(edited || comparing);
  actions_.compare->setChecked(comparing);
  actions_.compare->setText(comparing ? "Stored" : "Compare");
  const QString origin = QString::fromStdString(OriginText(ws.origins[instrument]));
  actions_.compare->setToolTip(comparing ? "The instrument plays the stored sound of " + origin +
                                               "; click, or F6, for the edited one"
                                         : "Hear the stored sound of " + origin + " against the edits (F6)");
}

void MainWindow::ToggleInstrumentSettings() {
  int& hidden = session_.workspace.settings.instrument_settings_state;
  // Flips between 1 (hidden) and 0 (shown); any value other than 1 becomes 1.
  hidden = hidden == 1 ? 0 : 1;
  actions_.instrument_settings->setChecked(hidden == 1);
  // The multi panel shows the instrument settings only when the state is 0.
  multi_panel_->SetInstrumentSettingsVisible(hidden == 0);
}

}  // namespace vexlo
