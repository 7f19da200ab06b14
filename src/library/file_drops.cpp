/*
 * Places the records of a dropped file onto rows of the working sound banks or the multi bank, and
 * words the question asked before a drop overwrites filled Phantom bank slots. Each drop first
 * asks DoesNotFit for a refusal. A whole-bank file is handed to the File menu's load, and a single
 * record goes through DropSound or DropMulti. Several records are copied row by row after one
 * history step covering the whole bank scope. The observer then learns that the banks changed, and
 * the status line names the span filled, any records cut off at the end and any records of the
 * other kind not placed.
 */
#include "library/file_drops.h"

#include <algorithm>

#include "core/sound_record.h"
#include "core/texts.h"
#include "library/dropped_records.h"
#include "library/phantom_ops.h"

namespace vexlo {

namespace {

// " (3 left out after B128)" when the records run past the last row.
std::string LeftOut(std::size_t records, std::size_t put, const std::string& last_row) {
  // Nothing is added when every record found a row; otherwise the shortfall is counted, e.g. 10
  // records with 7 put gives " (3 left out after B128)".
  if (put == records) return {};
  return " (" + std::to_string(records - put) + " left out after " + last_row + ")";
}

// "; 3 multis in the file were not placed here", or nothing.
std::string NotPlacedNote(const DroppedFile& file, RecordKind placed) {
  const std::string not_placed = NotPlaced(file, placed);
  // An empty note stays empty so callers can append it unconditionally; only a real note gets the
  // "; " separator.
  return not_placed.empty() ? not_placed : "; " + not_placed;
}

}  // namespace

std::string DropFileOnSoundRow(FileCommands& files, Workspace& workspace, MidiOutput& output,
                               WorkspaceObserver& observer, const DroppedFile& file, int bank, int row) {
  // A non-empty refusal goes back to the caller to show, and nothing is changed.
  if (std::string refused = DoesNotFit(file, RecordKind::kSound); !refused.empty()) return refused;
  if (file.sound_banks) {
    // Returning empty here leaves any message about the load to the load itself.
    files.LoadSoundBanksFrom(file.path);
    return {};
  }
  const std::string note = NotPlacedNote(file, RecordKind::kSound);
  if (file.sounds.size() == 1) {
    // A status line is set here only when a note about unplaced records exists; otherwise this
    // path sets none.
    if (DropSound(workspace, output, observer, file.sounds.front(), bank, row, false) && !note.empty()) {
      observer.StatusText("Dropped 1 sound of " + file.Name() + " on " + BankRowText(bank, row) + note);
    }
    return {};
  }
  // Rows are numbered across both banks, with bank 1 row 5 at slot kSoundsPerBank + 5, so the copy
  // can run past the end of bank A into bank B.
  const int first = bank * kSoundsPerBank + row;
  // Capped at the slots left through the last row of the last bank; e.g. with two banks of 128
  // rows, dropping 10 sounds on bank 1 row 125 gives first 253 and put 3, which is 256 − 253.
  const std::size_t put = std::min<std::size_t>(file.sounds.size(), kBankCount * kSoundsPerBank - first);
  const std::string from = BankRowText(bank, row);
  // Recorded once before the loop, so the whole drop is a single step of the history.
  workspace.history.Record("Drop " + file.Name() + " on " + from, workspace, BankHistory::Scope::SoundBanks());
  for (std::size_t k = 0; k < put; ++k) {
    const int slot = first + static_cast<int>(k);
    // Division and remainder by kSoundsPerBank split the flat index back into bank and row.
    workspace.sound_banks[slot / kSoundsPerBank][slot % kSoundsPerBank] = file.sounds[k];
  }
  observer.BanksInstalled();
  // Flat index of the last slot filled, split again below for the end of the range text.
  const int last = first + static_cast<int>(put) - 1;
  observer.StatusText("Dropped " + Counted(put, "sound", "sounds") + " of " + file.Name() + " on " + from + ".." +
                      BankRowText(last / kSoundsPerBank, last % kSoundsPerBank) +
                      LeftOut(file.sounds.size(), put, "B128") + note);
  return {};
}

std::string DropFileOnMultiRow(FileCommands& files, Workspace& workspace, MidiOutput& output,
                               WorkspaceObserver& observer, const DroppedFile& file, int row) {
  if (std::string refused = DoesNotFit(file, RecordKind::kMulti); !refused.empty()) return refused;
  if (file.multi_bank) {
    files.LoadMultiBankFrom(file.path);
    return {};
  }
  const std::string note = NotPlacedNote(file, RecordKind::kMulti);
  if (file.multis.size() == 1) {
    if (DropMulti(workspace, output, observer, file.multis.front(), row, false) && !note.empty()) {
      observer.StatusText("Dropped 1 multi of " + file.Name() + " on multi " + NumberTexts()[row] + note);
    }
    return {};
  }
  // kMultiCount − row caps the copy at the end of the one multi bank; e.g. with 128 multis, 5
  // dropped on row 126 puts 2.
  const std::size_t put = std::min<std::size_t>(file.multis.size(), kMultiCount - row);
  const std::string from = "multi " + NumberTexts()[row];
  workspace.history.Record("Drop " + file.Name() + " on " + from, workspace, BankHistory::Scope::MultiBank());
  for (std::size_t k = 0; k < put; ++k) workspace.multi_bank[row + k] = file.multis[k];
  observer.MultiBankInstalled();
  // The range ends at the number text of the last row filled, and records cut off are counted
  // against multi 128.
  observer.StatusText("Dropped " + Counted(put, "multi", "multis") + " of " + file.Name() + " on " + from + ".." +
                      NumberTexts()[row + put - 1] + LeftOut(file.multis.size(), put, "128") + note);
  return {};
}

// Counts by building the list from HeldSlotNumbers, so both functions agree on which slots hold a
// record.
int HeldSlots(const PhantomBank& bank, int slot, std::size_t count) {
  return static_cast<int>(HeldSlotNumbers(bank, slot, count).size());
}

std::vector<int> HeldSlotNumbers(const PhantomBank& bank, int slot, std::size_t count) {
  std::vector<int> held;
  // The bank's size also stops the scan, so a count reaching past the last entry only checks the
  // entries that exist.
  for (std::size_t k = 0; k < count && slot + k < bank.entries.size(); ++k) {
    if (IsWholeRecord(bank.entries[slot + k])) held.push_back(slot + static_cast<int>(k));
  }
  return held;
}

std::string PhantomReplaceQuestion(const PhantomBank& bank, RecordKind kind, int number, int slot, std::size_t count,
                                   const std::string& file_name) {
  const std::vector<int> held = HeldSlotNumbers(bank, slot, count);
  // No filled slot in the span means no question, and the drop goes ahead without asking.
  if (held.empty()) return {};
  const std::string dropped = file_name + " dropped on " + PhantomSlotText(kind, number, slot) + " replaces ";
  // held is in slot order, so its front and back are the lowest and highest held slots, even when
  // empty slots lie between them.
  if (held.size() == 1) {
    const int only = held.front();
    return dropped + "\"" + StatusName(PhantomSlotName(kind, bank.entries[only])) + "\" in " +
           PhantomSlotLabel(kind, only) + ". Replace it?";
  }
  const bool sounds = kind == RecordKind::kSound;
  return dropped + Counted(held.size(), sounds ? "sound" : "multi", sounds ? "sounds" : "multis") + " of " +
         PhantomBankText(kind, number) + ", " + PhantomSlotLabel(kind, held.front()) + " to " +
         PhantomSlotLabel(kind, held.back()) + ". Replace them?";
}

}  // namespace vexlo
