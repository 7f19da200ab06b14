#pragma once

#include <filesystem>

namespace vexlo {

// Whether the program keeps its data in its own folder (a portable install):
// when it may write there, unless the folder is the bin folder of an
// installed prefix (PREFIX/bin beside PREFIX/share), which is the system's
// even when its user may write there, as root may write in /usr/bin.
bool KeepsDataInProgramFolder(const std::filesystem::path& program_dir, bool writable);

}  // namespace vexlo
