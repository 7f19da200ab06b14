#pragma once

#include "core/bytes.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "midi/midi_output.h"

namespace vexlo {

// Writing into the instrument's memory: one record into one bank location.
// Neither changes any data of the program. Each returns the dump it handed to
// the port, or nothing (empty, nothing sent) when the record is not whole or
// the location does not exist: a short record would be taken by the
// instrument as a garbled dump.
Bytes WriteSound(const Workspace& workspace, MidiOutput& output, const Bytes& record, int bank, int number);
Bytes WriteMulti(const Workspace& workspace, MidiOutput& output, const Bytes& record, int number);

// The write dialogs' OK. The sound under edit of CurrentInstrument takes
// `name` (typed text, made a record name by RecordName) and is clamped into
// its ranges (the observers hear of each value that changed); the packed
// record goes into SoundBanks[bank][location] (a step of the history), is
// written there with WriteSound, and the grids show the names again (a
// write to the current location is shown as a received sound would be). Returns the dump sent; a location that does not exist changes
// and sends nothing (empty).
Bytes WriteSoundUnderEdit(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer,
                          std::string_view name, int bank, int location);
// The same for the multi under edit: EditMulti's values (each held to 0..127,
// the range of a data byte) around `name` into MultiBank[location], written
// with WriteMulti; written to CurrentMulti, it is shown as a received one.
Bytes WriteMultiUnderEdit(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer,
                          std::string_view name, int location);

}  // namespace vexlo
