#pragma once

#include "core/bytes.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "midi/midi_output.h"

namespace vexlo {

// A record dragged from a Phantom bank (or another list of the program) and
// dropped on a row of a working-bank grid: the slot takes it (a step of the
// history that names it), the grid shows its name, and with `write` it is
// also written to that location of the instrument. The sound under edit
// stays as it is. A record that is not whole, or a row that does not exist,
// changes nothing: the status line says why and false is returned.
bool DropSound(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, const Bytes& record, int bank,
               int row, bool write);
bool DropMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, const Bytes& record, int row,
               bool write);

}  // namespace vexlo
