/*
 * Carries out the receive command. The operands decide what to ask the instrument for and what
 * length and checksum its answer must have. The OUT file's extension is checked against the forms
 * allowed for it, and only a dump that RequestDump accepts is written. Waves and wavetables go to
 * ReceiveWaves instead. Bank dumps written as .zsb or .zmb lose their dump framing, while .syx
 * keeps the bytes as they arrived.
 */
#include <algorithm>
#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "cli_wave_transfer.h"
#include "core/file_io.h"
#include "core/sound_record.h"
#include "library/bank_files.h"
#include "library/file_kind.h"
#include "midi/messages.h"
#include "midi_commands.h"
#include "midi_locations.h"

namespace vexlo::cli {

namespace {

// What one kind of receive asks for and how its answer is kept.
struct Received {
  Bytes request;
  ExpectedDump expected;
  // The extensions OUT may have; the first keeps the file's own form, ".syx" the dump as it came.
  std::vector<std::string> extensions;
};

// These are the length of a one-record dump, the length of the global dump, and where the global
// dump's checksummed data begins.
constexpr std::size_t kSingleDumpLength = 265;
constexpr std::size_t kGlobalDumpLength = 39;
constexpr std::size_t kGlobalDataOffset = 5;

// The operand count includes OUT: two words are a kind and OUT, three are a kind, a location and
// OUT. So "sound A001 x.zss" asks for bank 0, number 0.
std::optional<Received> WhatToReceive(int device, std::span<const std::string> operands, std::string& error) {
  const std::string& kind = operands[0];
  if (operands.size() == 2) {
    if (kind == "sounds") {
      return Received{msg::SoundRequest(device, msg::kAll, 0),
                      {msg::kSoundDumpId, msg::kSoundBanksDumpLength, msg::kDumpHeaderLength, "the sound banks"},
                      {".zsb", ".syx"}};
    }
    if (kind == "multis") {
      return Received{msg::MultiRequest(device, msg::kAll, 0),
                      {msg::kMultiDumpId, msg::kMultiBankDumpLength, msg::kDumpHeaderLength, "the multi bank"},
                      {".zmb", ".syx"}};
    }
    if (kind == "global") {
      return Received{msg::GlobalRequest(device),
                      {msg::kGlobalDumpId, kGlobalDumpLength, kGlobalDataOffset, "the global settings"},
                      {".syx"}};
    }
  }
  if (operands.size() == 3 && kind == "sound") {
    const std::optional<SoundLocation> at = ParseSoundLocation(operands[1]);
    if (!at) {
      error = "a sound location is A001..A128 or B001..B128, not \"" + operands[1] + "\"";
      return std::nullopt;
    }
    return Received{msg::SoundRequest(device, at->bank, at->number),
                    {msg::kSoundDumpId, kSingleDumpLength, msg::kDumpHeaderLength, "sound " + operands[1]},
                    {".zss", ".syx"}};
  }
  if (operands.size() == 3 && kind == "multi") {
    const std::optional<int> number = ParseMultiLocation(operands[1]);
    if (!number) {
      error = "a multi location is 001..128, not \"" + operands[1] + "\"";
      return std::nullopt;
    }
    return Received{msg::MultiRequest(device, msg::kMultiLocation, *number),
                    {msg::kMultiDumpId, kSingleDumpLength, msg::kDumpHeaderLength, "multi " + operands[1]},
                    {".zsm", ".syx"}};
  }
  // Reached for any other count or kind, including "sound" with only two words.
  error = "receive sounds|multis|global OUT, receive sound A001 OUT, receive multi 001 OUT or receive waves|wavetables OUT";
  return std::nullopt;
}

}  // namespace

int Receive(MidiOutput& output, Answers& answers, int device, std::span<const std::string> operands,
            std::ostream& err) {
  // Waves are handled before the checks below, which do not know that kind.
  if (operands.size() == 2 && (operands[0] == "waves" || operands[0] == "wavetables")) {
    return ReceiveWaves(output, answers, device, operands[0] == "wavetables", operands[1], err);
  }
  std::string error;
  const std::optional<Received> what = operands.empty() ? std::nullopt : WhatToReceive(device, operands, error);
  if (!what) {
    // Empty operands leave error empty, hence the short question.
    Tell(err, error.empty() ? "receive what?" : error);
    return kExitError;
  }
  const std::filesystem::path out_file = operands.back();
  const std::string extension = LowerExtension(out_file);
  // The extension is checked before anything is sent, so a wrong OUT name never starts an
  // exchange; for example, global accepts only .syx.
  if (std::find(what->extensions.begin(), what->extensions.end(), extension) == what->extensions.end()) {
    std::string allowed;
    for (const std::string& e : what->extensions) allowed += (allowed.empty() ? "" : " or ") + e;
    return Fail(err, out_file, "the file for " + what->expected.what + " ends in " + allowed);
  }

  // 10 × 265 = 2650 bytes: only dumps longer than that get a waiting line and a done line.
  if (what->expected.length > 10 * kSingleDumpLength) {
    Tell(err, "waiting for " + what->expected.what + " (" + std::to_string(what->expected.length) + " bytes)");
  }
  const std::optional<Bytes> dump = RequestDump(output, answers, what->request, what->expected, error);
  if (!dump) {
    // An empty error means the port closed and has already reported it.
    if (!error.empty()) Tell(err, error);
    return kExitError;
  }
  // The bank files hold the records without the dump around them.
  Bytes contents = *dump;
  // For .zsb and .zmb the records are taken out of the dump; the other extensions keep the dump
  // whole.
  if (extension == ".zsb") contents = *SoundBanksFromFile(*dump);
  if (extension == ".zmb") contents = *MultiBankFromFile(*dump);
  if (!WriteFileAtomically(out_file, contents)) return Fail(err, out_file, "cannot write the file");
  if (what->expected.length > 10 * kSingleDumpLength) {
    Tell(err, "received " + what->expected.what + " into " + out_file.string());
  }
  return kExitOk;
}

}  // namespace vexlo::cli
