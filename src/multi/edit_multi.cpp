/*
 * Moves a multi between its stored 256-byte record and the EditMulti array the windows edit, and
 * tracks whether that edit still matches its slot. UnpackMulti fills EditMulti from a whole record
 * and PackEditMulti rebuilds a record from it, taking the name bytes from the record the edit
 * belongs to. MultiEdited and MultiUnderEdit both compare against or rebuild from
 * MultiBank[CurrentMulti], so CurrentMulti must point at the edit's slot before they are called.
 * LeaveMultiUnderEdit records the edit in the history before it is replaced, and the remaining
 * functions build the texts the windows show.
 */
#include "multi/edit_multi.h"

#include "core/texts.h"

namespace vexlo {

namespace {

// Bytes 16..31, the name, which EditMulti never carries.
bool IsNameByte(int i) { return i >= kMultiNameOffset && i < kMultiNameOffset + kMultiNameLength; }

}  // namespace

bool UnpackMulti(const Bytes& record, EditMulti& edit_multi) {
  if (!IsWholeRecord(record)) return false;
  for (int i = 0; i < static_cast<int>(kRecordSize); ++i) {
    // Every non-name byte is copied, including those no named value uses, so packing gives them
    // back unchanged.
    if (!IsNameByte(i)) edit_multi[i] = ByteAt(record, i);
  }
  return true;
}

Bytes PackEditMulti(const Bytes& record, const EditMulti& edit_multi) {
  // Blank-filled, so a record shorter than the name area still yields 16 name characters, its
  // missing ones blanks.
  Bytes packed(kRecordSize, ' ');
  for (int i = 0; i < static_cast<int>(kRecordSize); ++i) {
    if (IsNameByte(i)) {
      if (static_cast<std::size_t>(i) < record.size()) packed[i] = record[i];
    } else {
      packed[i] = static_cast<char>(edit_multi[i]);
    }
  }
  return packed;
}

bool MultiEdited(const Workspace& workspace) {
  // Never given values: nothing of the user's is in it.
  if (workspace.edit_multi == EditMulti{}) return false;
  // A slot with no whole record always counts as edited, because any packed record differs from
  // it.
  const Bytes& stored = workspace.multi_bank[workspace.current_multi];
  return !IsWholeRecord(stored) || PackEditMulti(stored, workspace.edit_multi) != stored;
}

Bytes MultiUnderEdit(const Workspace& workspace) {
  return PackEditMulti(workspace.multi_bank[workspace.current_multi], workspace.edit_multi);
}

bool LeaveMultiUnderEdit(Workspace& workspace) {
  const int multi = workspace.current_multi;
  const bool kept = workspace.history.HasMultiSteps(workspace) ||
                    (IsWholeRecord(workspace.multi_bank[multi]) && MultiEdited(workspace));
  if (kept) workspace.history.RecordMultiUnderEdit("Discard edits of " + MultiSlotText(multi), workspace);
  // Bumped whether or not the step was recorded.
  ++workspace.multi_generation;
  return kept;
}

void ShowMultiUnderEdit(const Workspace& workspace, WorkspaceObserver& observer) {
  const int multi = workspace.current_multi;
  StoredMulti shown;
  shown.multi = multi;
  shown.name = MultiName(workspace.multi_bank[multi]);
  // Two blanks follow the number; the name of a short slot may be shorter than 16 or empty.
  shown.number_label = NumberTexts()[multi] + "  ";
  observer.MultiStored(shown);
}

std::string InstrumentPanelText(int bank, int sound, const std::string& name) {
  // For example bank 0, sound 4 and name "Piano" gives " " + BankRowText(0, 4) + "  Piano".
  return " " + BankRowText(bank, sound) + "  " + name;
}

std::string InstrumentMenuText(int instrument, const std::string& panel) {
  // The instrument is 0-based: instrument 2 is shown as "Inst (3) ".
  return "Inst (" + std::to_string(instrument + 1) + ") " + panel;
}

}  // namespace vexlo
