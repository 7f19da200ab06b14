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
  std::size_t wave_dumps = 0; // wave and wavetable dumps of a ".syx" besides its sounds and multis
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

// Why none of `files` fits where records of `kind` go: the first one's
// DoesNotFit sentence; empty when one of them fits. Reads every file.
std::string NoneFits(const std::vector<std::filesystem::path>& files, RecordKind kind);

// What the file holds besides the records of `placed`, which went where it
// was dropped: "3 multis and 1 wave dump in the file were not placed here";
// empty when it holds nothing else.
std::string NotPlaced(const DroppedFile& file, RecordKind placed);

}  // namespace vexlo
