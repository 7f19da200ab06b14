#pragma once

#include <string_view>

#include "core/bytes.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "midi/midi_output.h"

// Renaming a bank slot from the main window's name box, and keeping that name
// when the instrument has not taken it. Plain C++.
namespace vexlo {

// Slot (bank, sound) takes `name` (typed text, made a record name by
// RecordName) as one step of the history, and so does the sound under edit of
// CurrentInstrument, or the dump arrow would store the old name back. Unless
// OffLine the renamed record goes to the instrument's slot as a write sends
// it, so the instrument answers the new name when the slot is selected again.
// The grids show the name; the status line says what was done, off line that
// the instrument still holds the old name. A slot that holds no whole record
// is left alone (returns false).
bool RenameSound(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int bank, int sound,
                 std::string_view name);

// The instrument's SoundDump for slot (bank, sound). When its record differs
// from the stored one by the name alone, the instrument has not taken a
// rename: the dump is returned with the stored name, and the status line says
// which name the instrument still holds. Any other dump is returned as it is.
Bytes KeepRenamedName(const Workspace& workspace, WorkspaceObserver& observer, int bank, int sound,
                      const Bytes& dump);

}  // namespace vexlo
