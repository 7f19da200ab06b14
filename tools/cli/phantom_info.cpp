/*
 * Finds Vexlo's data folder and lists the Phantom bank files kept in it, one line per file. Each
 * line gives the kind, bank number and file name, then either the record count and name or a
 * damage note.
 */
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <system_error>

#include "cli.h"
#include "core/program_folder.h"
#include "core/texts.h"
#include "library/phantom_files.h"

namespace vexlo::cli {

std::filesystem::path DefaultDataDir() {
  // The program's own rule: its folder when it keeps its data there (vexlo-cli is installed beside
  // it), else the per-user data folder.
  std::error_code error;
  // On Linux, /proc/self/exe names the running program; if it cannot be read, the program's folder
  // is not considered.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && KeepsDataInProgramFolder(program.parent_path(), ::access(program.parent_path().c_str(), W_OK) == 0)) {
    return program.parent_path();
  }
  // XDG_DATA_HOME counts only when it is set to an absolute path.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return std::filesystem::path(xdg) / "vexlo";
  }
  const char* home = std::getenv("HOME");
  // Without HOME, the path is relative to the current folder.
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "vexlo";
}

int PhantomInfo(const std::filesystem::path& data_dir, std::ostream& out) {
  const std::vector<PhantomFileEntry> files = ListPhantomFiles(data_dir);
  const std::filesystem::path folder = data_dir / kPhantomFolder;
  if (files.empty()) {
    out << "No Phantom banks are kept in " << PrintableText(folder.string()) << '\n';
    return kExitOk;
  }
  out << "Phantom banks kept in " << PrintableText(folder.string()) << '\n';
  for (const PhantomFileEntry& entry : files) {
    const bool sounds = entry.kind == RecordKind::kSound;
    // Bank numbers are zero-based in the entry and shown from 1.
    out << (sounds ? "Sound bank " : "Multi bank ") << (entry.number + 1) << '\t' << entry.file.filename().string()
        << '\t';
    if (entry.damaged) {
      out << "damaged: not loaded\n";
      continue;
    }
    out << entry.records << (sounds ? " sound" : " multi") << (entry.records == 1 ? "" : "s") << '\t'
        << PrintableText(entry.name) << '\n';
  }
  return kExitOk;
}

}  // namespace vexlo::cli
