#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "midi/midi_input.h"
#include "midi/midi_output.h"
#include "midi_exchange.h"

// vexlo-cli's commands that talk to the instrument.
namespace vexlo::cli {

// The name the program's MIDI client has on JACK and ALSA.
inline constexpr const char* kMidiClientName = "Vexlo CLI";

// Whether the command line is one of them: it begins with a MIDI option
// (--midi-in, --midi-out, --device) or with "receive", "send" or "monitor".
bool IsMidiCommandLine(std::span<const std::string> args);

// Parses the MIDI options and the command, opens the ports named (RtMidi,
// JACK or ALSA) and runs the command. What the monitor sees goes to `out`;
// progress and errors go to `err`.
int RunMidiCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// The name the program's MIDI ports show to others.
inline constexpr const char* kClientName = "Vexlo CLI";

// monitor [--raw]: every message the input named `port_name` takes, as the
// MIDI monitor's line (with the bytes whole when `raw`), until SIGINT or
// SIGTERM (status 0) or the port closes (status 2). Those two signals are
// held back from every thread the port starts, and waited for here.
int Monitor(const std::string& port_name, bool raw, std::ostream& out, std::ostream& err);

// receive sounds|multis|global OUT, receive sound A001 OUT, receive multi 001 OUT:
// the request on `output`, the dump among `answers`, OUT written whole only
// when the dump is right.
int Receive(MidiOutput& output, Answers& answers, int device, std::span<const std::string> operands,
            std::ostream& err);

struct SendOptions {
  std::filesystem::path file;
  std::chrono::milliseconds delay{250};    // between the records of a bank
  std::optional<std::string> to;           // "A001" or "001": a single record to that location
  Answers* verify_with = nullptr;          // fetches back every record sent from here and compares it
};
// A bank file record by record with WriteSound or WriteMulti at the delay; a
// single sound or multi to the edit buffer, or written to `to`. With
// `verify_with`, "256 of 256 records verified", or the status 2 and a line
// naming the records the instrument holds otherwise.
int Send(MidiOutput& output, int device, const SendOptions& options, std::ostream& err, const Wait& wait);

}  // namespace vexlo::cli
