/*
 * Keeps the workspace's list of packed sound records taken as snapshots. New and pasted snapshots
 * go in at the front, and copying and renaming work by index, refusing an index outside the list.
 */
#include "library/snapshots.h"

#include "core/sound_record.h"
#include "library/phantom_ops.h"

namespace vexlo {

namespace {

bool IsSnapshot(const Workspace& workspace, int index) {
  return index >= 0 && index < static_cast<int>(workspace.snapshots.size());
}

}  // namespace

void AddSnapshot(Workspace& workspace, WorkspaceObserver& observer) {
  // Inserting at the front makes index 0 the newest snapshot and shifts every other index up by
  // one.
  workspace.snapshots.insert(workspace.snapshots.begin(),
                             PackEditSound(workspace.edit_sounds, workspace.current_instrument));
  observer.SnapshotAdded();
}

bool PasteSnapshot(Workspace& workspace) {
  // Only a whole copied record is pasted; otherwise the list stays as it was.
  if (!IsWholeRecord(workspace.copied_sound)) return false;
  workspace.snapshots.insert(workspace.snapshots.begin(), workspace.copied_sound);
  return true;
}

bool CopySnapshot(Workspace& workspace, int index) {
  if (!IsSnapshot(workspace, index)) return false;
  workspace.copied_sound = workspace.snapshots[index];
  return true;
}

bool RenameSnapshot(Workspace& workspace, int index, std::string_view text) {
  return IsSnapshot(workspace, index) && RenameRecord(workspace.snapshots[index], RecordKind::kSound, text);
}

}  // namespace vexlo
