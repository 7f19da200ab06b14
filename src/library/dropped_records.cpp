/*
 * Puts one dragged record into a slot of the working banks. DropSound and DropMulti follow the
 * same order: check the location, refuse a record that is not whole, record the history step,
 * overwrite the slot, let the observer redraw the grid, write to the instrument if asked, and
 * report on the status line.
 */
#include "library/dropped_records.h"

#include "core/sound_record.h"
#include "core/texts.h"
#include "midi/write_ops.h"
#include "multi/multi_record.h"

namespace vexlo {

namespace {

constexpr const char* kNoRow = "Drop the record on the row it is to replace.";

// Added to the status text only when the record was also sent to the instrument.
std::string Written(bool write) { return write ? " and wrote it to the instrument" : ""; }

}  // namespace

bool DropSound(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, const Bytes& record, int bank,
               int row, bool write) {
  if (bank < 0 || bank >= kBankCount || row < 0 || row >= kSoundsPerBank) {
    observer.StatusText(kNoRow);
    return false;
  }
  // Unlike a missing row, a record that is not whole returns false without setting the status
  // line.
  if (!IsWholeRecord(record)) return false;
  const std::string location = BankRowText(bank, row);
  // The step is recorded before the assignment below changes the slot.
  workspace.history.RecordSoundChange("Drop on " + location, workspace, bank, row, record);
  // Only the bank slot is replaced; the sound under edit is not touched.
  workspace.sound_banks[bank][row] = record;
  observer.BanksInstalled();
  if (write) WriteSound(workspace, output, record, bank, row);
  observer.StatusText("Dropped " + StatusName(SoundName(record)) + " on " + location + Written(write));
  return true;
}

bool DropMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, const Bytes& record, int row,
               bool write) {
  if (row < 0 || row >= kMultiCount) {
    observer.StatusText(kNoRow);
    return false;
  }
  if (!IsWholeRecord(record)) return false;
  const std::string location = "multi " + NumberTexts()[row];
  workspace.history.RecordMultiChange("Drop on " + location, workspace, row, record);
  // Only the bank slot is replaced; edit_multi keeps the multi under edit.
  workspace.multi_bank[row] = record;
  observer.MultiBankInstalled();
  if (write) WriteMulti(workspace, output, record, row);
  observer.StatusText("Dropped " + StatusName(MultiName(record)) + " on " + location + Written(write));
  return true;
}

}  // namespace vexlo
