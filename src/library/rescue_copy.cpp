/*
 * Saves the files a shutdown could not write into a fresh timestamped folder, trying the per-user
 * rescue folder first and the system temporary folder second. UnsavedFiles gathers the files,
 * RescueFolderName and RescueParents supply the folder name and the places to try, and
 * WriteRescueCopy writes the files there, removing any folder left incomplete.
 */
#include "library/rescue_copy.h"

#include <system_error>

#include "core/config_file.h"
#include "core/file_io.h"
#include "library/bank_files.h"

namespace vexlo {
namespace fs = std::filesystem;

namespace {

// A folder of this name, or of a free variant of it, made new under `parent`.
std::optional<fs::path> NewFolder(const fs::path& parent, const std::string& name) {
  constexpr int kVariants = 100;
  std::error_code error;
  // Making the parent first means create_directory below can fail only on a taken name or a real
  // error.
  fs::create_directories(parent, error);
  if (error) return std::nullopt;
  for (int n = 1; n <= kVariants; ++n) {
    const fs::path folder = parent / (n == 1 ? name : name + "-" + std::to_string(n));
    // create_directory returns false without an error when the name exists, so the next variant is
    // tried ("x" taken gives "x-2"); any real error gives up on this parent.
    if (fs::create_directory(folder, error)) return folder;
    if (error) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string RescueFolderName(const std::tm& local_time) {
  char name[32];
  // strftime returns 0 when the text does not fit, giving an empty name; the 19 characters of this
  // format fit in 32.
  const std::size_t length = std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", &local_time);
  return std::string(name, length);
}

std::vector<fs::path> RescueParents(const fs::path& user_data_dir) {
  std::vector<fs::path> parents;
  if (!user_data_dir.empty()) parents.push_back(user_data_dir / "rescue");
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (!error) parents.push_back(temporary / "vexlo-rescue");
  return parents;
}

std::vector<RescueFile> UnsavedFiles(const Workspace& workspace, bool banks_saved, const Bytes& configuration,
                                     bool configuration_saved) {
  std::vector<RescueFile> files;
  if (!banks_saved) {
    files.push_back({kWorkingSoundFile, JoinSoundBanks(workspace.sound_banks)});
    files.push_back({kWorkingMultiFile, JoinMultiBank(workspace.multi_bank)});
  }
  if (!configuration_saved) files.push_back({ConfigFile::kFileName, configuration});
  return files;
}

std::optional<fs::path> WriteRescueCopy(const std::vector<RescueFile>& files, const std::string& folder_name,
                                        const std::vector<fs::path>& parents) {
  for (const fs::path& parent : parents) {
    const std::optional<fs::path> folder = NewFolder(parent, folder_name);
    if (!folder) continue;
    bool complete = true;
    for (const RescueFile& file : files) {
      const fs::path path = *folder / file.name;
      std::error_code error;
      fs::create_directories(path.parent_path(), error);
      // Once one file fails, && stops the later writes, and the folder is removed below.
      complete = complete && !error && WriteFileAtomically(path, file.contents);
    }
    if (complete) return folder;
    std::error_code ignored;
    // Errors while removing are ignored, and the next parent is tried with a new folder.
    fs::remove_all(*folder, ignored);
  }
  return std::nullopt;
}

}  // namespace vexlo
