// What the main window's entries do with the working banks and the instrument.
#include <QAction>

#include "core/sound_record.h"
#include "core/texts.h"
#include "editor/bank_grid.h"
#include "editor/main_window.h"
#include "editor/popup_menus.h"
#include "library/librarian_ops.h"
#include "midi/edit_path.h"
#include "multi/ui/multi_panel.h"
#include "widgets/undo_entries.h"

namespace vexlo {

namespace {

// Record names are Latin-1 bytes, so fromLatin1 turns each byte into one character, and the
// explicit size keeps every byte. For example, "Bass 1" becomes "&Paste: Bass 1", with the
// ampersand marking P as the accelerator.
QString PasteCaption(const std::string& name) {
  return "&Paste: " + QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

// Requests to the instrument made through this method stop here in OFF LINE mode, before the
// output port is touched.
void MainWindow::Request(const Bytes& request) {
  // OFF LINE: the instrument is not asked; bank locations come from the working banks.
  if (ctx_.workspace.off_line) return;
  ctx_.ports.Output().SendSysex(request);
}

void MainWindow::SendCurrentSound() {
  Workspace& ws = ctx_.workspace;
  // Packs the current instrument's column of the sounds under edit into one record. That record is
  // stored in the working bank as a history step before it is sent, so Undo can bring back the
  // slot's previous record.
  const Bytes record = PackEditSound(ws.edit_sounds, ws.current_instrument);
  // The sound also lands in the current location of the working bank.
  ws.history.RecordSoundChange("Send Current Sound", ws, ws.current_bank, ws.current_sound, record);
  ctx_.edit_path.SendSoundToEditBuffer(record);
}

void MainWindow::SendCurrentMultiEntry() {
  SendCurrentMulti(ctx_.workspace, ctx_.ports.Output());
  // After the send, the multi grid's row for the current multi is renamed from multi_bank. The
  // name shown therefore follows whatever that call left in the bank.
  const int multi = ctx_.workspace.current_multi;
  multi_grid_->Model().SetName(multi, MultiName(ctx_.workspace.multi_bank[multi]));
  RefreshEnabling();
}

void MainWindow::OpenBulkTransfer(bool whole, const char* id, const char* not_complete) {
  // Opens the transfer window by its id only when the banks are whole; otherwise the given notice
  // is shown and no window opens.
  if (whole) {
    emit WindowRequested(id);
  } else {
    ctx_.messages.ShowMessageBox(not_complete);
  }
}

void MainWindow::CopySoundEntry() {
  // The paste captions of the menu action and the popup change only after a successful copy. A
  // failed copy leaves the previous caption in place.
  if (!CopySound(ctx_.workspace)) return;
  const QString caption = PasteCaption(SoundName(ctx_.workspace.copied_sound));
  actions_.paste_sound->setText(caption);
  popups_->SetPasteSoundCaption(caption);
  RefreshEnabling();
}

void MainWindow::PasteSoundEntry() { PasteSound(ctx_.workspace, ctx_.ports.Output(), ctx_.observers); }

void MainWindow::CopyMultiEntry() {
  // The copy source is the multi grid's selected row, not current_multi.
  if (!CopyMulti(ctx_.workspace, multi_grid_->SelectedRow())) return;
  const QString caption = PasteCaption(MultiName(ctx_.workspace.copied_multi));
  actions_.paste_multi->setText(caption);
  popups_->SetPasteMultiCaption(caption);
  RefreshEnabling();
}

void MainWindow::PasteMultiEntry() {
  PasteMulti(ctx_.workspace, ctx_.ports.Output(), ctx_.observers, multi_grid_->SelectedRow());
}

void MainWindow::LoadSoundFromPopup() {
  // If loading the file does not succeed, nothing is sent. Otherwise the record at the current
  // bank and sound location goes to the edit buffer.
  if (!files_.LoadSingleSound()) return;
  const Workspace& ws = ctx_.workspace;
  ctx_.edit_path.SendSoundToEditBuffer(ws.sound_banks[ws.current_bank][ws.current_sound]);
}

void MainWindow::InitializeSoundFromPopup() {
  Workspace& ws = ctx_.workspace;
  const std::string location = BankRowText(ws.current_bank, ws.current_sound);
  // The history step is recorded before the initialization, so Undo restores the slot's previous
  // record. The location text names both the step and the status message.
  ws.history.Record("Initialize " + location, ws, BankHistory::Scope::Sound(ws.current_bank, ws.current_sound));
  ctx_.edit_path.InitSoundDump(true);
  ctx_.edit_path.SendSoundToEditBuffer(ws.sound_banks[ws.current_bank][ws.current_sound]);
  ctx_.observers.StatusText("Initialized sound " + location);
}

void MainWindow::LoadSingleSoundEntry() {
  Workspace& ws = ctx_.workspace;
  BankGrid* grid = bank_grids_[ws.current_bank];
  // With no row selected, row 0 is selected without notification and current_sound is set to
  // match. The load then targets the first sound, as the grid shows.
  if (grid->SelectedRow() < 0) {
    // The selection shown is the location loaded into.
    grid->SelectRowSilently(0);
    ws.current_sound = 0;
  }
  LoadSoundFromPopup();
}

void MainWindow::LoadSingleMultiEntry() {
  // Same rule as for sounds: with no selection, row 0 becomes both the shown and the current multi
  // before loading.
  if (multi_grid_->SelectedRow() < 0) {
    multi_grid_->SelectRowSilently(0);
    ctx_.workspace.current_multi = 0;
  }
  LoadSingleMultiAndSend();
}

void MainWindow::LoadSingleMultiAndSend() {
  // On success, the current multi's record is sent to the instrument's edit buffer.
  if (!files_.LoadSingleMulti()) return;
  const Workspace& ws = ctx_.workspace;
  SendMultiToEditBuffer(ws, ctx_.ports.Output(), ws.multi_bank[ws.current_multi]);
}

void MainWindow::UndoEntry() { UndoBankChange(ctx_.workspace, ctx_.observers); }

void MainWindow::RedoEntry() { RedoBankChange(ctx_.workspace, ctx_.observers); }

void MainWindow::RefreshUndoEntries() { ShowUndoEntries(*actions_.undo, *actions_.redo, ctx_.workspace.history); }

void MainWindow::ToggleInstrumentSettings() {
  // A state of 1 means hidden. Toggling maps 1 to 0 and any other value to 1. The action is
  // checked while the settings are hidden, and the panel shows them only at 0.
  int& hidden = ctx_.workspace.settings.instrument_settings_state;
  hidden = hidden == 1 ? 0 : 1;
  actions_.instrument_settings->setChecked(hidden == 1);
  multi_panel_->SetInstrumentSettingsVisible(hidden == 0);
}

}  // namespace vexlo
