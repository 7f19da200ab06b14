/*
 * Checks each sent dump in turn by asking the instrument for that record back and handing
 * SentCheck either the answer or a failure until it reports done.
 */
#include "verify.h"

#include "midi/messages.h"

namespace vexlo::cli {

SentCheck VerifySent(MidiOutput& output, Answers& answers, const std::vector<Bytes>& dumps) {
  SentCheck check(dumps);
  while (!check.Done()) {
    const Bytes& sent = check.Current();
    // The expected answer is shaped from the sent dump itself: its byte at index 4, its length and
    // the dump header length.
    const ExpectedDump expected{ByteAt(sent, 4), sent.size(), msg::kDumpHeaderLength, DumpLabel(sent)};
    std::string error;
    const std::optional<Bytes> held = RequestDump(output, answers, check.Request(), expected, error);
    if (!held) {
      // A missing answer with no error text is reported as a closed port.
      check.Fail(error.empty() ? "the MIDI port closed" : error);
    } else {
      check.Take(*held);
    }
  }
  return check;
}

}  // namespace vexlo::cli
