#pragma once

#include <array>

#include "core/bytes.h"
#include "core/sound_origin.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"

namespace vexlo {

// The sound under edit of each instrument, apart from the working banks.
// Nothing here sends: EditPath sends what the instrument must play.

// SoundBanks[bank][sound] := record; the grids hear of it. The sounds under
// edit stay as they are.
void WriteSlot(Workspace& workspace, WorkspaceObserver& observer, int bank, int sound, const Bytes& record);

// `record` becomes the sound under edit of `instrument`, from `origin`. When
// the one it replaces was edited, or steps of the history still refer to it,
// it is kept as the step "Discard edits of A003" so that Undo brings it back.
// A record that is not whole is refused (false). The caller shows it.
bool TakeSoundUnderEdit(Workspace& workspace, int instrument, const Bytes& record, const SoundOrigin& origin);

// The windows show the sound under edit of `instrument` afresh: its origin,
// name and, in Multi mode, its instrument panel and menu entry.
void ShowSoundUnderEdit(const Workspace& workspace, WorkspaceObserver& observer, int instrument);

// The instrument sent the record of slot (bank, sound). A record that differs
// from the stored one is taken into the slot as a step of the history, and
// every sound under edit that came from the slot unedited follows it; the
// status line says what the slot held. Returns whether the slot changed.
bool TakeSlotFromInstrument(Workspace& workspace, WorkspaceObserver& observer, int bank, int sound,
                            const Bytes& record);

// Which sounds under edit came unedited from a slot, taken before the banks
// change as a whole; FollowSlots then gives each its slot's new record.
using UneditedSounds = std::array<bool, kInstrumentCount>;
UneditedSounds FindUneditedSounds(const Workspace& workspace);
void FollowSlots(Workspace& workspace, WorkspaceObserver& observer, const UneditedSounds& unedited);

}  // namespace vexlo
