/*
 * Parses and runs the command lines that talk to the instrument over MIDI: receive, send and
 * monitor. Parse reads the MIDI options up to the first command word, then that command's own
 * options and operands, and checks the operand count. RunMidiCommand checks which ports the
 * command needs, opens them and hands them to Monitor, Send or Receive, while both ports' error
 * handlers share one Answers and one flag for the closing line.
 */
#include "midi_commands.h"

#include <atomic>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "cli.h"
#include "cli_file.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"

namespace vexlo::cli {

namespace {

constexpr const char* kMidiUsage =
    "usage: vexlo-cli --midi-in NAME --midi-out NAME [--device N] receive sounds|multis|global OUT\n"
    "       vexlo-cli --midi-in NAME --midi-out NAME [--device N] receive sound A001 OUT | receive multi 001 OUT\n"
    "       vexlo-cli --midi-in NAME --midi-out NAME [--device N] receive waves|wavetables OUT\n"
    "       vexlo-cli --midi-out NAME [--device N] send FILE [--delay MS] [--to LOCATION]\n"
    "       vexlo-cli --midi-in NAME --midi-out NAME [--device N] send FILE --verify [--delay MS] [--to LOCATION]\n"
    "       vexlo-cli --midi-in NAME monitor [--raw]";

struct MidiCommandLine {
  std::optional<std::string> midi_in;
  std::optional<std::string> midi_out;
  // Sent with every request; 0 unless --device is given.
  int device = 0;
  std::string command;
  std::vector<std::string> operands;
  SendOptions send;
  bool verify = false;
  bool raw = false;
};

std::optional<int> Number(const std::string& text, int max) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // Empty text, trailing characters, negatives and values above max are all refused, e.g. "12x",
  // "-1", or "128" with max 127.
  if (text.empty() || *end != '\0' || value < 0 || value > max) return std::nullopt;
  return static_cast<int>(value);
}

// Nothing, and one line in `error`, when the line cannot be used.
std::optional<MidiCommandLine> Parse(std::span<const std::string> args, std::string& error) {
  MidiCommandLine line;
  std::size_t i = 0;
  // The loop stops right after the command word, so the MIDI options must come before it;
  // everything after is read by the second loop.
  for (; i < args.size() && line.command.empty(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--midi-in" && has_value) {
      line.midi_in = args[++i];
    } else if (arg == "--midi-out" && has_value) {
      line.midi_out = args[++i];
    } else if (arg == "--device" && has_value) {
      const std::optional<int> device = Number(args[++i], 127);
      if (!device) {
        error = "the device number is 0..127, not \"" + args[i] + "\"";
        return std::nullopt;
      }
      line.device = *device;
    } else if (arg == "receive" || arg == "send" || arg == "monitor") {
      line.command = arg;
    } else {
      // An unknown word before the command leaves `error` empty, so the caller prints the usage
      // instead of one line.
      return std::nullopt;
    }
  }
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    // These options count only after their own command; any other word, an option after the wrong
    // command included, becomes an operand and may fail the count checks below.
    if (line.command == "send" && arg == "--delay" && has_value) {
      const std::optional<int> delay = Number(args[++i], 60000);
      if (!delay) {
        error = "the delay is 0..60000 milliseconds, not \"" + args[i] + "\"";
        return std::nullopt;
      }
      line.send.delay = std::chrono::milliseconds(*delay);
    } else if (line.command == "send" && arg == "--to" && has_value) {
      line.send.to = args[++i];
    } else if (line.command == "send" && arg == "--verify") {
      line.verify = true;
    } else if (line.command == "monitor" && arg == "--raw") {
      line.raw = true;
    } else {
      line.operands.push_back(arg);
    }
  }
  if (line.command.empty()) return std::nullopt;
  if (line.command == "send" && line.operands.size() != 1) return std::nullopt;
  if (line.command == "monitor" && !line.operands.empty()) return std::nullopt;
  // receive takes two or three operands, e.g. "sounds OUT" or "sound A001 OUT".
  if (line.command == "receive" && (line.operands.size() < 2 || line.operands.size() > 3)) return std::nullopt;
  return line;
}

int Error(std::ostream& err, const std::string& text) {
  Tell(err, text);
  return kExitError;
}

}  // namespace

bool IsMidiCommandLine(std::span<const std::string> args) {
  if (args.empty()) return false;
  const std::string& first = args[0];
  return first == "--midi-in" || first == "--midi-out" || first == "--device" || first == "receive" ||
         first == "send" || first == "monitor";
}

int RunMidiCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<MidiCommandLine> line = Parse(args, error);
  if (!line) {
    // A parse that set `error` reports that one line; any other refusal shows the whole usage.
    if (!error.empty()) return Error(err, error);
    err << kMidiUsage << '\n';
    return kExitError;
  }
  if (line->command == "monitor") {
    // monitor returns here, before any port object is made, and uses only the input name.
    if (!line->midi_in) return Error(err, "monitor needs --midi-in NAME, the port to listen to");
    return Monitor(*line->midi_in, line->raw, out, err);
  }
  if (!line->midi_out) return Error(err, line->command + " needs --midi-out NAME, the port to the instrument");
  if (line->command == "receive" && !line->midi_in) {
    return Error(err, "receive needs --midi-in NAME, the port from the instrument");
  }
  // Plain send uses only the output; the read-back for --verify arrives on the input.
  if (line->verify && !line->midi_in) {
    return Error(err, "send --verify needs --midi-in NAME, the port from the instrument");
  }

  RtMidiOutput output(kMidiClientName);
  RtMidiInput input(kMidiClientName);
  // Receive waits on this object, and send --verify gets its address, so both read what arrives on
  // `input`.
  Answers answers(input);
  // Reported on the ports' threads; the first line is the one that counts. A
  // port that closes ends the wait for an answer, and when the MIDI system
  // goes, both ports close for the one reason: its line is told once.
  std::atomic<bool> closing_told = false;
  // Makes one handler per port; the name is copied, the port and shared state are held by
  // reference and outlive both ports' use here.
  auto report = [&err, &answers, &closing_told](const char* name, const auto& port) {
    return [&err, &answers, &closing_told, name, &port](const std::string& text) {
      // Each report from a closed port tells answers; exchange lets only the first closed-port
      // report through, while errors on an open port are always told.
      if (!port.IsOpen()) {
        answers.PortClosed();
        if (closing_told.exchange(true)) return;
      }
      Tell(err, std::string(name) + ": " + text);
    };
  };
  output.SetErrorHandler(report("MIDI output", output));
  input.SetErrorHandler(report("MIDI input", input));
  if (!OpenPortNamed(output, *line->midi_out, error)) return Error(err, error);
  if (line->command == "send") {
    line->send.file = line->operands[0];
    if (line->verify) {
      if (!OpenPortNamed(input, *line->midi_in, error)) return Error(err, error);
      line->send.verify_with = &answers;
    }
    const int status = Send(output, line->device, line->send, err,
                            [](std::chrono::milliseconds delay) { std::this_thread::sleep_for(delay); });
    // Lets everything handed over go out before the program ends.
    input.Close();
    output.Close();
    return status;
  }
  if (!OpenPortNamed(input, *line->midi_in, error)) return Error(err, error);
  const int status = Receive(output, answers, line->device, line->operands, err);
  input.Close();
  output.Close();
  return status;
}

}  // namespace vexlo::cli
