#pragma once

#include "core/bytes.h"
#include "core/workspace.h"
#include "midi/ports/midi_output.h"

namespace vexlo {

// Writing into the instrument's memory: one record into one bank location.
// Neither changes any data of the program. Each returns the dump it handed to
// the port, or nothing (empty, nothing sent) when the record is not whole or
// the location does not exist: a short record would be taken by the
// instrument as a garbled dump.
Bytes WriteSound(const Workspace& workspace, MidiOutput& output, const Bytes& record, int bank, int number);
Bytes WriteMulti(const Workspace& workspace, MidiOutput& output, const Bytes& record, int number);

}  // namespace vexlo
