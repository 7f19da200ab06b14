#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/db/sound_library.h"

namespace vexlo {

// The records a file holds, each with the file and its slot as the place
// ("/home/me/pads.zsb B012"): sound banks and their dumps, multi banks and
// theirs, single sounds and multis, sound and multi libraries, Phantom bank
// files (".vxp") and ".syx" files of several dumps ("... #2 A001"). A file
// that holds none has a refusal instead, as it reads after the file's name.
struct FileRecords {
  std::vector<SeenRecord> records;
  std::string refusal;
};
FileRecords RecordsInFile(const std::filesystem::path& file, std::string_view contents);

struct ImportProgress {
  int files_done = 0;
  int files_total = 0;
  std::filesystem::path file;  // the one just done
};
// Called after each file on the importing thread; false cancels the import
// before the next file. Every file done so far stays in the library.
using ImportProgressCallback = std::function<bool(const ImportProgress&)>;

struct ImportedFile {
  std::filesystem::path file;
  AddCounts counts;
};
struct SkippedFile {
  std::filesystem::path file;
  std::string reason;
};
struct ImportReport {
  std::vector<ImportedFile> files;
  std::vector<SkippedFile> skipped;
  AddCounts total;
  bool cancelled = false;
};

// Imports files and folders: a folder with every file below it whose name is
// one the program reads (".zsb", ".syx", "mwsound.dat", ...), in name order.
// Each file is one transaction, so an import cut short keeps the files it
// finished whole. A database failure throws SqliteError.
ImportReport ImportPaths(SoundLibrary& library, std::span<const std::filesystem::path> paths,
                         const ImportProgressCallback& progress = {});

}  // namespace vexlo
