#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli_file.h"
#include "core/bytes.h"
#include "midi/midi_output.h"
#include "midi_exchange.h"

// The waves' part of vexlo-cli's MIDI commands, on the ports and the answers
// the other commands use.
namespace vexlo::cli {

// receive waves|wavetables OUT: every user wave (or user wavetable), each asked
// for when the one before has arrived, into a .wvu (.wtu) written only when all arrived.
int ReceiveWaves(MidiOutput& output, Answers& answers, int device, bool tables,
                 const std::filesystem::path& out_file, std::ostream& err);

// The dumps a .wvu, .wtu or .zwt file holds, addressed to `device`, with a
// line for each; nothing when the file is none of these or holds no dump.
struct WaveDumps {
  std::vector<Bytes> messages;
  std::vector<std::string> texts;
};
std::optional<WaveDumps> WaveDumpsOf(const KnownFile& file, int device);

}  // namespace vexlo::cli
