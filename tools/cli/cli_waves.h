#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/bytes.h"

// The wave and wavetable side of vexlo-cli.
namespace vexlo::cli {

// " uses R-0000..R-0063, U-1000" for the steps of a wavetable dump, runs of
// consecutive waves joined; empty when every step is empty.
std::string WavesUsed(std::string_view dump);

struct KnownFile;

// The user waves or wavetables, or a cache, in the form OUT's extension names:
// ".wvu" / ".wtu" (a cache gives its user part) or ".syx" (every slot that
// holds a dump, back to back). Nothing when the kind cannot go there.
std::optional<Bytes> ConvertedWaves(const KnownFile& in, const std::string& extension);
// The ".wvu" or ".wtu" image of the user wave or wavetable dumps found in a
// stream of SysEx messages; nothing when it holds none.
std::optional<Bytes> UserFileFromSysex(const Bytes& messages, const std::string& extension);

// Wave (".zvt") and wavetable (".ztt") template files, known by their extension.
bool IsTemplateFile(const std::filesystem::path& file);
// What a template file is and one line per template: position, name (and the waves a table uses).
int TemplateInfo(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// wave FILE [N] --svg OUT | --png OUT: draws a wave, or the 64 steps of a
// wavetable (their waves taken from --waves FILE, a wave cache or user waves).
int WavePicture(std::span<const std::string> args, std::ostream& err);

}  // namespace vexlo::cli
