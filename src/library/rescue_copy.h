#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/workspace.h"

namespace vexlo {

// When the shutdown cannot write the working banks, the configuration or the
// Phantom banks into the data folder, the same files go into a rescue folder
// of their own, so the session's work survives and the user can put it back by hand.

struct RescueFile {
  std::string name;  // as under the data folder: "mwsound.dat", "phantom/sounds-01.vxp"
  Bytes contents;
};

// "2026-12-13_14-03-22": the name of a rescue folder made at this local time.
std::string RescueFolderName(const std::tm& local_time);

// Where rescue folders go, in the order tried: "rescue" in the per-user data
// folder, then "vexlo-rescue" in the system's temporary folder.
std::vector<std::filesystem::path> RescueParents(const std::filesystem::path& user_data_dir);

// What a shutdown could not write: both working banks when they were not
// saved, the configuration (its whole contents) when it was not.
std::vector<RescueFile> UnsavedFiles(const Workspace& workspace, bool banks_saved, const Bytes& configuration,
                                     bool configuration_saved);

// Writes every file, each whole or not at all, into a new folder `folder_name`
// (with "-2", "-3" .. added when that name is taken) under the first of
// `parents` that takes them all; parents, and the folders within the names,
// are made when missing. Returns that folder, or nothing when none could. A
// folder that took only some of the files is removed again, so a rescue copy
// is always complete.
std::optional<std::filesystem::path> WriteRescueCopy(const std::vector<RescueFile>& files,
                                                     const std::string& folder_name,
                                                     const std::vector<std::filesystem::path>& parents);

}  // namespace vexlo
