/*
 * Carries out the grid, pop-up and Edit menu actions on a Workspace's working sound banks, multi
 * bank and edit buffers. Pasting and initializing record a history step before changing the banks,
 * then tell the WorkspaceObserver so the grids redraw, and set a status line. The multi under edit
 * is left through LeaveMultiUnderEdit before another multi is taken up. Stored records are shown
 * by handing them, prefixed with "OFFLINE", to StoreReceivedSound or StoreReceivedMulti. Undo and
 * redo return an Applied result that ShowApplied turns into observer calls and a write of the
 * working files.
 */
#include "library/librarian_ops.h"

#include "midi/sound_under_edit.h"

#include "core/sound_record.h"
#include "core/texts.h"
#include "library/working_banks.h"
#include "midi/edit_path.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "midi/write_ops.h"
#include "multi/edit_multi.h"

namespace vexlo {

namespace {

// Each entry point that takes a multi row checks it here and returns without change when the row
// lies outside the bank.
bool IsMultiRow(int row) { return row >= 0 && row < kMultiCount; }

// The grids and the working files show the slots a step of the history
// swapped; "Undone: " or "Redone: " and its name follow.
bool ShowApplied(const Workspace& workspace, const std::optional<BankHistory::Applied>& applied,
                 WorkspaceObserver& observer, const char* done) {
  // No Applied means there was no step, and false tells the menu nothing happened.
  if (!applied) return false;
  if (applied->kind == BankHistory::Applied::Kind::kOutside) {
    // An outside step that failed shows only its failure and returns false; one that worked tells
    // the observer the library changed, then reports like any other step that is not a slot swap.
    if (!applied->failure.empty()) {
      observer.StatusText(applied->failure);
      return false;
    }
    observer.LibraryChanged();
  }
  // Steps other than slot swaps need no grid redraw or file write, only the status line.
  if (applied->kind != BankHistory::Applied::Kind::kSlots) {
    observer.StatusText(done + applied->name);
    return true;
  }
  // Returning here skips WriteWorkingBanks for Phantom steps.
  if (applied->scope.IsPhantom()) {
    // The Phantom banks reach their files at exit.
    observer.PhantomBankChanged(applied->scope.IsMulti(), applied->scope.bank);
    observer.StatusText(done + applied->name);
    return true;
  }
  if (applied->scope.IsMulti()) {
    observer.MultiBankInstalled();
  } else {
    observer.BanksInstalled();
  }
  // A received bank dump reached the working file at once; its undoing does too.
  const bool written = WriteWorkingBanks(workspace);
  // A failed write still counts as applied; only the status line carries the note.
  observer.StatusText(done + applied->name + (written ? "" : " (the working banks could not be saved)"));
  return true;
}

// Shows the stored record exactly as a received one would be shown. Keeping
// the edits it replaces is the caller's (LeaveMultiUnderEdit).
void TakeUpLocally(Workspace& workspace, WorkspaceObserver& observer, int row) {
  // CurrentMulti is set before storing, since the received-multi path writes into whatever
  // CurrentMulti names.
  workspace.current_multi = row;
  StoreReceivedMulti(workspace, observer, "OFFLINE" + workspace.multi_bank[row]);
}

// MultiBank[CurrentMulti] := the multi under edit, as the step `name` when that changes it.
const Bytes& StoreEditMulti(Workspace& workspace, std::string name) {
  const int multi = workspace.current_multi;
  Bytes& record = workspace.multi_bank[multi];
  // The history is handed the packed record while the slot still holds the old one, and only then
  // is the slot overwritten.
  const Bytes packed = PackEditMulti(record, workspace.edit_multi);
  workspace.history.RecordMultiChange(std::move(name), workspace, multi, packed);
  record = packed;
  // The reference points into the bank itself, so callers read the bytes just stored.
  return record;
}

}  // namespace

bool CopySound(Workspace& workspace) {
  const Bytes& record = workspace.sound_banks[workspace.current_bank][workspace.current_sound];
  if (!IsWholeRecord(record)) return false;
  workspace.copied_sound = record;
  return true;
}

bool PasteSound(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer) {
  if (!IsWholeRecord(workspace.copied_sound)) return false;
  const int bank = workspace.current_bank;
  const int sound = workspace.current_sound;
  // The step is recorded before WriteSound and the store change the slot.
  workspace.history.Record("Paste " + BankRowText(bank, sound), workspace, BankHistory::Scope::Sound(bank, sound));
  // Taken in as copied, not as the dump that limits it to its ranges.
  WriteSound(workspace, output, workspace.copied_sound, bank, sound);
  // The copied bytes take the same path as a received dump, so the slot and the sound under edit
  // update as on receipt.
  StoreReceivedSound(workspace, observer, "OFFLINE" + workspace.copied_sound);
  observer.StatusText("Pasted " + StatusName(SoundName(workspace.copied_sound)) + " to " + BankRowText(bank, sound));
  return true;
}

bool CopyMulti(Workspace& workspace, int row) {
  if (!IsMultiRow(row) || !IsWholeRecord(workspace.multi_bank[row])) return false;
  workspace.copied_multi = workspace.multi_bank[row];
  return true;
}

bool PasteMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int row) {
  if (!IsMultiRow(row) || !IsWholeRecord(workspace.copied_multi)) return false;
  // Leaving the multi under edit before recording puts its pending edits in their own step ahead
  // of the paste.
  LeaveMultiUnderEdit(workspace);
  workspace.history.Record("Paste " + MultiSlotText(row), workspace, BankHistory::Scope::Multi(row));
  // StoreReceivedMulti stores into CurrentMulti, which a dump received since
  // the row was selected may have moved elsewhere.
  workspace.current_multi = row;
  WriteMulti(workspace, output, workspace.copied_multi, row);
  StoreReceivedMulti(workspace, observer, "OFFLINE" + workspace.copied_multi);
  observer.StatusText("Pasted " + StatusName(MultiName(workspace.copied_multi)) + " to multi " + NumberTexts()[row]);
  return true;
}

void SelectMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int row) {
  // A row click during a refresh is ignored, as is a row outside the bank.
  if (workspace.refreshing || !IsMultiRow(row)) return;
  // Edits being left are kept as a step. The slot's stored record shows at
  // once; the instrument's answer may still change it.
  LeaveMultiUnderEdit(workspace);
  TakeUpLocally(workspace, observer, row);
  // When off line, the local record is all that changes and nothing goes to the port.
  if (workspace.off_line) return;
  // 0xC0 plus the channel is a MIDI program change status byte, and the row is the program number.
  output.SendChannel(0xC0 + workspace.settings.global_channel, row, 0);
  output.SendSysex(msg::MultiRequest(workspace.settings.device_id, msg::kMultiLocation, row));
}

void InitializeMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int row) {
  if (!IsMultiRow(row)) return;
  LeaveMultiUnderEdit(workspace);
  workspace.history.Record("Initialize " + MultiSlotText(row), workspace, BankHistory::Scope::Multi(row));
  // The slot is overwritten before TakeUpLocally, so the initial record is what gets shown and
  // sent.
  workspace.multi_bank[row] = InitMultiRecord();
  TakeUpLocally(workspace, observer, row);
  SendMultiToEditBuffer(workspace, output, workspace.multi_bank[row]);
  observer.StatusText("Initialized multi " + NumberTexts()[row]);
}

void InitializeSoundBanks(Workspace& workspace, WorkspaceObserver& observer, bool bank_a, bool bank_b) {
  // With neither bank chosen there is no step and no change.
  if (!bank_a && !bank_b) return;
  const bool both = bank_a && bank_b;
  const std::string which = both ? "A + B" : bank_a ? "A" : "B";
  // Both banks make one SoundBanks step; a single bank gets a SoundBank scope with index 0 for A
  // and 1 for B.
  workspace.history.Record((both ? "Initialize Banks " : "Initialize Bank ") + which, workspace,
                           both ? BankHistory::Scope::SoundBanks() : BankHistory::Scope::SoundBank(bank_a ? 0 : 1));
  for (int bank = 0; bank < kBankCount; ++bank) {
    // Bank index 0 follows bank_a and every other index follows bank_b.
    if (bank == 0 ? !bank_a : !bank_b) continue;
    for (Bytes& slot : workspace.sound_banks[bank]) slot = InitSound();
  }
  observer.BanksInstalled();
  observer.StatusText(both ? std::string("Initialized sound banks A and B (256 sounds)")
                           : "Initialized sound bank " + which + " (128 sounds)");
}

void InitializeMultiBank(Workspace& workspace, WorkspaceObserver& observer) {
  workspace.history.Record("Initialize Multi Bank", workspace, BankHistory::Scope::MultiBank());
  // Every slot is reset, while CurrentMulti and the multi under edit are not touched here.
  for (Bytes& slot : workspace.multi_bank) slot = InitMultiRecord();
  observer.MultiBankInstalled();
  observer.StatusText("Initialized multi bank (128 multis)");
}

bool TakeInstrumentSound(Workspace& workspace, WorkspaceObserver& observer, int instrument) {
  // The bank and sound come from the instrument's EditMulti bytes; values outside kBankCount or
  // kSoundsPerBank return false below before any slot is indexed.
  const int bank = workspace.edit_multi[MultiInstrumentByte(instrument, kInstBank)];
  const int sound = workspace.edit_multi[MultiInstrumentByte(instrument, kInstSound)];
  if (bank < 0 || bank >= kBankCount || sound < 0 || sound >= kSoundsPerBank) return false;
  if (!IsWholeRecord(workspace.sound_banks[bank][sound])) return false;
  workspace.current_bank = bank;
  workspace.current_sound = sound;
  // An instrument that already edits the slot's sound keeps its edits: the screen shows what it plays.
  if (workspace.edit_generations[instrument] != 0 && workspace.origins[instrument] == SoundOrigin::Slot(bank, sound)) {
    ShowSoundUnderEdit(workspace, observer, instrument);
    return true;
  }
  // Otherwise the slot, now the current location, is taken up afresh through TakeUpCurrentSound.
  return TakeUpCurrentSound(workspace, observer);
}

bool TakeUpCurrentSound(Workspace& workspace, WorkspaceObserver& observer) {
  const int bank = workspace.current_bank;
  const int sound = workspace.current_sound;
  const int instrument = workspace.current_instrument;
  const Bytes& record = workspace.sound_banks[bank][sound];
  if (!IsWholeRecord(record)) return false;
  // The origin recorded here is what TakeInstrumentSound compares when deciding to keep the edits
  // of the same slot.
  TakeSoundUnderEdit(workspace, instrument, record, SoundOrigin::Slot(bank, sound));
  ShowSoundUnderEdit(workspace, observer, instrument);
  return true;
}

void TakeUpCurrentLocation(Workspace& workspace, WorkspaceObserver& observer) {
  // The result is ignored, so a slot that is not whole is simply left out.
  TakeUpCurrentSound(workspace, observer);
  // The multi comes second: in Multi mode it names every instrument's sound itself.
  if (IsWholeRecord(workspace.multi_bank[workspace.current_multi])) {
    TakeUpLocally(workspace, observer, workspace.current_multi);
  }
}

bool SendCurrentMulti(Workspace& workspace, MidiOutput& output) {
  // The multi is stored into the bank and the history before sending, so what is sent is the
  // stored record.
  return SendMultiToEditBuffer(workspace, output, StoreEditMulti(workspace, "Send Current Multi"));
}

bool StoreMultiUnderEdit(Workspace& workspace, WorkspaceObserver& observer) {
  // A multi that is not edited stores nothing and records no step.
  if (!MultiEdited(workspace)) return false;
  const int multi = workspace.current_multi;
  const std::string where = MultiSlotText(multi);
  const Bytes& record = StoreEditMulti(workspace, "Store in " + where);
  ShowMultiUnderEdit(workspace, observer);
  observer.StatusText("Stored multi " + StatusName(MultiName(record)) + " in " + where);
  return true;
}

InstrumentValues CopyInstrument(const Workspace& workspace, int instrument) {
  InstrumentValues values{};
  // Each value index n is looked up for this instrument through MultiInstrumentByte.
  for (int n = 0; n < kMultiInstrumentSize; ++n) values[n] = workspace.edit_multi[MultiInstrumentByte(instrument, n)];
  return values;
}

void PasteInstrument(Workspace& workspace, MidiOutput& output, int instrument, const InstrumentValues& values) {
  // Comparing with the current values keeps an identical paste out of the history, though every
  // value is still sent.
  if (CopyInstrument(workspace, instrument) != values) {
    workspace.history.RecordMultiUnderEdit("Paste Inst " + std::to_string(instrument + 1), workspace);
  }
  for (int n = 0; n < kMultiInstrumentSize; ++n) {
    workspace.edit_multi[MultiInstrumentByte(instrument, n)] = values[n];
    // Each value is sent right after it is stored, through SendMultiParameter, in index order.
    SendMultiParameter(workspace, output, instrument, n, values[n]);
  }
}

bool UndoStep(Workspace& workspace, EditPath& edit_path, WorkspaceObserver& observer) {
  // Undo and redo share ShowApplied and differ only in the prefix of the status line.
  return ShowApplied(workspace, edit_path.Undo(), observer, "Undone: ");
}

bool RedoStep(Workspace& workspace, EditPath& edit_path, WorkspaceObserver& observer) {
  return ShowApplied(workspace, edit_path.Redo(), observer, "Redone: ");
}

}  // namespace vexlo
