#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace vexlo::cli {

// "--midi-in NAME --midi-out NAME [--device N] receive waves|wavetables OUT"
// fetches every user wave (or user wavetable) into a ".wvu" (".wtu"), with
// progress on `err`; "... send FILE" sends a ".wvu", ".wtu" or ".zwt" to the
// instrument. Nothing when the command line is none of these.
std::optional<int> RunWaveTransfer(std::span<const std::string> args, std::ostream& err);

}  // namespace vexlo::cli
