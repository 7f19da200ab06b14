#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "library/library_files.h"

namespace vexlo {

// What a file the user dropped on the program, or named on its command line,
// holds, read by its kind: bank, single and library files by their lengths,
// ".syx" files with one or many dumps of the instrument, wave files.
struct DroppedFile {
  std::filesystem::path path;
  std::vector<Bytes> sounds;  // whole records, in the file's order
  std::vector<Bytes> multis;
  bool sound_banks = false;   // `sounds` are both banks: a bank file or a dump of both
  bool multi_bank = false;    // `multis` are the whole multi bank
  std::string waves;          // what a wave file holds ("user waves"); empty for any other
  // Why the program takes nothing from the file, as a sentence naming it; empty when it does.
  std::string refusal;

  std::string Name() const { return path.filename().string(); }
  const std::vector<Bytes>& Records(RecordKind kind) const { return kind == RecordKind::kSound ? sounds : multis; }
};

DroppedFile ReadDroppedFile(const std::filesystem::path& path);

// Why the file does not fit where records of `kind` go: "pads.zmb holds
// multis, not sounds.", the wave file's and the refusal's sentences; empty
// when it holds records of the kind.
std::string DoesNotFit(const DroppedFile& file, RecordKind kind);

}  // namespace vexlo
