#pragma once

#include <array>
#include <cstdint>

#include "core/bytes.h"
#include "core/workspace.h"
#include "midi/ports/midi_output.h"
#include "midi/workspace_observer.h"
#include "multi/multi_record.h"

namespace vexlo {

// What the main window's grids, pop-up menus and Edit menu do to the working
// banks, apart from the controls.

// CopiedSound := the sound of the current location. A slot that is not whole
// is not copied (returns false): pasting it would send a garbled dump.
bool CopySound(Workspace& workspace);
// The copied sound into the current location, written to the instrument's
// location, and taken in as the dump just handed to the port would be when
// received. False (nothing changed) when nothing has been copied.
bool PasteSound(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer);

// The same for multis, at multi grid row `row`, which becomes CurrentMulti.
bool CopyMulti(Workspace& workspace, int row);
bool PasteMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int row);

// A click on a multi grid row: program change on GlobalChannel and the
// request for that multi; while OffLine the stored record is taken as if it
// had been received. The row becomes CurrentMulti.
void SelectMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int row);

// The initial multi into `row`, shown as the multi under edit and sent to the
// multi edit buffer.
void InitializeMulti(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int row);

// Every sound of a bank := InitSound; every multi := InitMultiRecord. The
// current location does not change; the caller refreshes the grids.
void InitializeSoundBank(Workspace& workspace, int bank);
void InitializeMultiBank(Workspace& workspace);

// The location the instrument's EditMulti values 0 (bank) and 1 (sound) name
// becomes the current location and its record the instrument's sound in
// EditSounds, shown as a received one would be, so that the name box, the
// location label and the values agree and a dump stores it back there.
// Nothing is sent. A slot that is not whole, or values that name no slot,
// change nothing (returns false).
bool TakeInstrumentSound(Workspace& workspace, WorkspaceObserver& observer, int instrument);

// The sound of the current location becomes the sound of CurrentInstrument,
// shown as a received one would be, so the name box, the location label and
// the values describe one sound. Nothing is sent; false when the slot is not whole.
bool TakeUpCurrentSound(Workspace& workspace, WorkspaceObserver& observer);

// At load: the sound of the current location becomes the sound of
// CurrentInstrument and MultiBank[CurrentMulti] the multi under edit, each
// shown as a received one would be; a slot that is not whole is left out.
// Nothing is sent.
void TakeUpCurrentLocation(Workspace& workspace, WorkspaceObserver& observer);

// "Cu&rrent Multi" under "&Send Data": MultiBank[CurrentMulti] rebuilt from
// EditMulti and sent to the multi edit buffer.
bool SendCurrentMulti(Workspace& workspace, MidiOutput& output);

// The 28 EditMulti values of one instrument, for "&Copy Instrument".
using InstrumentValues = std::array<std::int16_t, kMultiInstrumentSize>;
InstrumentValues CopyInstrument(const Workspace& workspace, int instrument);
// Stores each value and sends it, indices 0..27 in order.
void PasteInstrument(Workspace& workspace, MidiOutput& output, int instrument, const InstrumentValues& values);

}  // namespace vexlo
