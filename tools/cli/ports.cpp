/*
 * Lists MIDI port names for the ports command: both sides with a side tag, or one side bare.
 */
#include "ports.h"

#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "midi_commands.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"

namespace vexlo::cli {

namespace {

constexpr const char* kPortsUsage = "usage: vexlo-cli ports [in|out]";

}  // namespace

int Ports(MidiInput& input, MidiOutput& output, std::span<const std::string> operands, std::ostream& out,
          std::ostream& err) {
  const bool both = operands.empty();
  // More than one operand, or one operand other than in or out, is a usage error.
  if (operands.size() > 1 || (!both && operands[0] != "in" && operands[0] != "out")) {
    err << kPortsUsage << '\n';
    return kExitError;
  }
  std::size_t listed = 0;
  // Prints a side's names only when that side was asked for, adds the side and a tab only when
  // both sides are listed, and counts what it printed.
  auto list = [&](const char* side, const std::vector<std::string>& names) {
    if (!both && operands[0] != side) return;
    for (const std::string& name : names) out << (both ? std::string(side) + '\t' : std::string()) << name << '\n';
    listed += names.size();
  };
  list("in", input.ListDevices());
  list("out", output.ListDevices());
  // Finding no port is reported on err, but the exit is still ok.
  if (listed == 0) Tell(err, "no MIDI ports (neither a JACK server nor the ALSA sequencer offers one)");
  return kExitOk;
}

int RunPorts(std::span<const std::string> operands, std::ostream& out, std::ostream& err) {
  // As the MIDI commands see them, so that every name listed opens.
  RtMidiInput input(kMidiClientName);
  RtMidiOutput output(kMidiClientName);
  return Ports(input, output, operands, out, err);
}

}  // namespace vexlo::cli
