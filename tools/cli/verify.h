#pragma once

#include <string>
#include <vector>

#include "core/bytes.h"
#include "midi/midi_output.h"
#include "midi_exchange.h"

namespace vexlo::cli {

// What a check of sent dumps found: how many came back as they were sent,
// the records that came back otherwise, and why the check stopped early ("").
struct Verified {
  std::size_t same = 0;
  std::vector<std::string> differing;
  std::string error;
};

// Asks the instrument for the record each of `dumps` carried (sound, multi,
// wave or wavetable dumps) and compares what it holds with what was sent.
// Stops at the first request that gets no whole answer.
Verified VerifySent(MidiOutput& output, Answers& answers, const std::vector<Bytes>& dumps);

// "A017", "multi 005", "wave U-1000", "the sound edit buffer": the record a dump carries.
std::string DumpLabel(const Bytes& dump);

}  // namespace vexlo::cli
