/*
 * Decides from the program's folder whether data stays beside the program.
 */
#include "core/program_folder.h"

#include <system_error>

namespace vexlo {

bool KeepsDataInProgramFolder(const std::filesystem::path& program_dir, bool writable) {
  if (!writable) return false;
  // A path ending in a separator has no filename, so its parent is the folder itself:
  // "/opt/x/bin/" yields "/opt/x/bin".
  const std::filesystem::path folder = program_dir.has_filename() ? program_dir : program_dir.parent_path();
  std::error_code error;
  const bool installed = folder.filename() == "bin" && std::filesystem::is_directory(folder.parent_path() / "share", error);
  return !installed;
}

}  // namespace vexlo
