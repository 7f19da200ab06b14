#pragma once

#include <vector>

#include "core/bytes.h"
#include "midi/midi_output.h"
#include "library/sent_check.h"
#include "midi_exchange.h"

namespace vexlo::cli {

// Asks the instrument for the record each of `dumps` carried (sound, multi,
// wave or wavetable dumps) and compares what it holds with what was sent.
// Stops at the first request that gets no whole answer.
SentCheck VerifySent(MidiOutput& output, Answers& answers, const std::vector<Bytes>& dumps);

}  // namespace vexlo::cli
