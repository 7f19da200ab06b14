#pragma once

#include <charconv>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "library/file_kind.h"

namespace vexlo::cli {

// A file read whole and recognised.
struct KnownFile {
  std::filesystem::path path;
  Bytes contents;
  FileKind kind = FileKind::kUnknown;
};

// Writes "vexlo-cli: text" as one line, the text as PrintableText shows it:
// a name from a file or a port cannot break the line or move the cursor.
void Tell(std::ostream& err, std::string_view text);
// Tells "FILE: reason" and returns kExitError.
int Fail(std::ostream& err, const std::filesystem::path& file, std::string_view reason);

// Reads and recognises the file; on failure reports it and returns nothing.
// A file of a dump's length must hold the dump of its kind, and a file of
// sounds or multis records that are not mostly garbage (GarbageRefusal).
std::optional<KnownFile> ReadKnownFile(const std::filesystem::path& file, std::ostream& err);

// A sound named on the command line: a single sound file, or FILE:A001 ..
// FILE:B128 for a sound of sound banks. On failure it is reported.
std::optional<Bytes> ReadSoundOperand(const std::string& operand, std::ostream& err);

// A whole number and nothing else.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number n{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// "Single sound", "Sound banks A and B", ...: what the kind is, without its length.
std::string KindText(const KnownFile& file);
// The same inside a sentence: "single sound".
std::string KindInText(const KnownFile& file);

}  // namespace vexlo::cli
