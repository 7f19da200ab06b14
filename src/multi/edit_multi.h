#pragma once

#include <string>

#include "core/bytes.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "multi/multi_record.h"

namespace vexlo {

// EditMulti is indexed like the record: value n of instrument i is at
// MultiInstrumentByte(i, n).

// The data part of ShowMulti: the 16 global values and the 8 x 28 instrument
// values of a whole record go into EditMulti (the name stays in the record).
// A record that is not whole leaves EditMulti as it is and returns false.
bool UnpackMulti(const Bytes& record, EditMulti& edit_multi);

// The record rebuilt from EditMulti: 16 global values, the 16 name characters
// of `record` itself (padded with blanks where it has none), 8 x 28 instrument values.
Bytes PackEditMulti(const Bytes& record, const EditMulti& edit_multi);

// Whether the multi under edit is not what MultiBank[CurrentMulti] holds:
// its values differ from the slot's, or the slot holds no whole record (no
// bank read yet). An EditMulti never given values (all 0, as at start) is not edited.
bool MultiEdited(const Workspace& workspace);

// The multi under edit as a record: PackEditMulti of MultiBank[CurrentMulti].
Bytes MultiUnderEdit(const Workspace& workspace);

// The multi under edit is left: another is about to replace it, or
// CurrentMulti to move away from it. When it differs from the record of its
// slot, or steps of the history still refer to it, it is kept as the step
// "Discard edits of Multi 005" so that Undo brings it back. A slot that holds
// nothing yet has no record to differ from: the values it shows came from
// another slot, which kept them when it was left. Returns whether the step
// was recorded.
bool LeaveMultiUnderEdit(Workspace& workspace);

// The windows show the multi under edit afresh: CurrentMulti, its name and
// the values of EditMulti.
void ShowMultiUnderEdit(const Workspace& workspace, WorkspaceObserver& observer);

// InsNam of an instrument playing sound (bank, sound): " A001  " + name.
std::string InstrumentPanelText(int bank, int sound, const std::string& name);
// The instrument-switch menu entry: "Inst (3) " + panel text.
std::string InstrumentMenuText(int instrument, const std::string& panel);

}  // namespace vexlo
