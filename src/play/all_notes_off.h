#pragma once

#include "midi/midi_output.h"

namespace vexlo {

// Silences the instrument: Control Change 123 (all notes off), value 0, on
// each of the sixteen channels, channel 0 first.
void AllNotesOff(MidiOutput& output);

}  // namespace vexlo
