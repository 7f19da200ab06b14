#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "midi/midi_input.h"
#include "midi/midi_output.h"

namespace vexlo::cli {

// "ports [in|out]": the names --midi-in and --midi-out take, as the ports list
// them. Without an operand every port, "in<TAB>NAME" or "out<TAB>NAME"; with
// one only the names of that side, one a line, for shell completion.
int Ports(MidiInput& input, MidiOutput& output, std::span<const std::string> operands, std::ostream& out,
          std::ostream& err);

// The same on the RtMidi ports (JACK and ALSA) the MIDI commands open.
int RunPorts(std::span<const std::string> operands, std::ostream& out, std::ostream& err);

}  // namespace vexlo::cli
