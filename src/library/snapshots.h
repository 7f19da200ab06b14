#pragma once

#include <string_view>

#include "core/workspace.h"
#include "core/workspace_observer.h"

namespace vexlo {

// The snapshots of the sound under edit, newest first, in Workspace::snapshots.

// The sound under edit of CurrentInstrument, packed, becomes the newest
// snapshot; the observers hear of it.
void AddSnapshot(Workspace& workspace, WorkspaceObserver& observer);
// CopiedSound, when it is a whole sound, becomes the newest snapshot (false otherwise).
bool PasteSnapshot(Workspace& workspace);
// CopiedSound := snapshot `index` (false when there is none).
bool CopySnapshot(Workspace& workspace, int index);
// The name of snapshot `index` := text cut or padded to 16; it keeps its place.
bool RenameSnapshot(Workspace& workspace, int index, std::string_view text);

}  // namespace vexlo
