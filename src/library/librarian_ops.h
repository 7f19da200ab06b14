#pragma once

#include <array>
#include <cstdint>

#include "core/bytes.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "midi/edit_path.h"
#include "midi/midi_output.h"
#include "multi/multi_record.h"

namespace vexlo {

// What the main window's grids, pop-up menus and Edit menu do to the working
// banks, apart from the controls.

// CopiedSound := the sound of the current location. A slot that is not whole
// is not copied (returns false): pasting it would send a garbled dump.
bool CopySound(Workspace& workspace);
// The copied sound into the current location, written to the instrument's
// location, and taken in as the dump just handed to the port would be when
// received; a step of the history ("Paste A007"), and the status line says
// what went where. False (nothing changed) when nothing has been copied.
bool PasteSound(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer);

// The same for multis, at multi grid row `row`, which becomes CurrentMulti;
// edits of the multi under edit being left are kept as a step.
bool CopyMulti(Workspace& workspace, int row);
bool PasteMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int row);

// A click on a multi grid row: the multi under edit is left (kept as a step
// "Discard edits of Multi 005" when edited), the row becomes CurrentMulti and
// its stored record is taken at once as if it had been received; then,
// unless OffLine, the program change on GlobalChannel and the request for
// that multi.
void SelectMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int row);

// The initial multi into `row` (a step of the history), shown as the multi
// under edit and sent to the multi edit buffer; edits being left are kept.
void InitializeMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int row);

// Every sound of the chosen banks := InitSound (A first), one step of the
// history; every multi := InitMultiRecord, another. The current location does
// not change; the grids show the new names and the status line says what was done.
void InitializeSoundBanks(Workspace& workspace, WorkspaceObserver& observer, bool bank_a, bool bank_b);
void InitializeMultiBank(Workspace& workspace, WorkspaceObserver& observer);

// The location the instrument's EditMulti values 0 (bank) and 1 (sound) name
// becomes the current location and its record the instrument's sound under
// edit, so that the name box, the location label and the values agree and a
// dump stores it back there; an instrument that already edits that slot's
// sound keeps its edits. Nothing is sent. A slot that is not whole, or values
// that name no slot, change nothing (returns false).
bool TakeInstrumentSound(Workspace& workspace, WorkspaceObserver& observer, int instrument);

// The sound of the current location becomes the sound under edit of
// CurrentInstrument (edits being left are a step of the history), so the name
// box, the location label and the values describe one sound. Nothing is sent;
// false when the slot is not whole.
bool TakeUpCurrentSound(Workspace& workspace, WorkspaceObserver& observer);

// At load: the sound of the current location becomes the sound of
// CurrentInstrument and MultiBank[CurrentMulti] the multi under edit, each
// shown as a received one would be; a slot that is not whole is left out.
// Nothing is sent.
void TakeUpCurrentLocation(Workspace& workspace, WorkspaceObserver& observer);

// "Cu&rrent Multi" under "&Send Data": MultiBank[CurrentMulti] rebuilt from
// EditMulti (a step of the history when that changes it) and sent to the
// multi edit buffer.
bool SendCurrentMulti(Workspace& workspace, MidiOutput& output);

// An edited multi under edit stored into MultiBank[CurrentMulti], as the step
// "Store in Multi 005"; the grid and the multi panel show it. Nothing is sent.
// False (nothing changed) when the multi is not edited.
bool StoreMultiUnderEdit(Workspace& workspace, WorkspaceObserver& observer);

// Undo and Redo of the Edit menus: the last step of the history taken back
// or brought again, and the status line says "Undone: " or "Redone: " and
// the step. After a bank step the grids show the names of the banks again,
// the working files are written (a Phantom
// bank's at exit) and nothing is sent; a step of a sound under
// edit sends what it restored. False when there is no step.
bool UndoStep(Workspace& workspace, EditPath& edit_path, WorkspaceObserver& observer);
bool RedoStep(Workspace& workspace, EditPath& edit_path, WorkspaceObserver& observer);

// The 28 EditMulti values of one instrument, for "&Copy Instrument".
using InstrumentValues = std::array<std::int16_t, kMultiInstrumentSize>;
InstrumentValues CopyInstrument(const Workspace& workspace, int instrument);
// Stores each value and sends it, indices 0..27 in order; a step of the
// history ("Paste Inst 3") when a value changes.
void PasteInstrument(Workspace& workspace, MidiOutput& output, int instrument, const InstrumentValues& values);

}  // namespace vexlo
