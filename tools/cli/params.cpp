/*
 * Prints every parameter of one sound from a file. The file is recognised, its sounds are laid
 * back to back, one is chosen by number, and each of its kParameterCount bytes is printed as the
 * status line would show it.
 */
#include <charconv>
#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "core/parameter_table.h"
#include "core/sound_record.h"
#include "library/bank_files.h"

namespace vexlo::cli {
namespace {

// The sounds of the file back to back, or nothing when it holds none.
std::optional<Bytes> SoundsOf(const KnownFile& file) {
  // A sound library is already sounds back to back, so its contents are returned as they are; any
  // other kind gives nothing.
  switch (file.kind) {
    case FileKind::kSingleSound: return RecordFromSingleFile(file.contents);
    case FileKind::kSoundBanks:
    case FileKind::kSoundBanksDump: return SoundBanksFromFile(file.contents);
    case FileKind::kSoundLibrary: return file.contents;
    default: return std::nullopt;
  }
}

std::optional<int> ParseNumber(const std::string& text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Trailing text such as "3x" and negative numbers are refused.
  if (error != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
  return n;
}

}  // namespace

int Params(const std::filesystem::path& file, const std::optional<std::string>& number, std::ostream& out,
           std::ostream& err) {
  const std::optional<KnownFile> known = ReadKnownFile(file, err);
  if (!known) return kExitError;
  const std::optional<Bytes> sounds = SoundsOf(*known);
  if (!sounds || sounds->empty()) return Fail(err, file, "no sound in this file (" + KindInText(*known) + ")");
  // Only whole records are counted, and N counts from 0.
  const int count = static_cast<int>(sounds->size() / kRecordSize);
  const std::string range = count == 1 ? "0" : "0.." + std::to_string(count - 1);

  int n = 0;
  if (number) {
    const std::optional<int> parsed = ParseNumber(*number);
    // N may be left out only when the file holds exactly one sound; otherwise it is required and
    // must be below count.
    if (!parsed || *parsed >= count) return Fail(err, file, "no sound " + *number + ", the file holds sounds " + range);
    n = *parsed;
  } else if (count > 1) {
    return Fail(err, file, "give the sound number N (" + range + ")");
  }

  // Sound n starts at n times kRecordSize.
  const Bytes sound = sounds->substr(n * kRecordSize, kRecordSize);
  const ParameterTable table;
  for (int p = 0; p < kParameterCount; ++p) {
    out << ParameterStatusText(table, p, ByteAt(sound, p)) << '\n';
  }
  return kExitOk;
}

}  // namespace vexlo::cli
