#pragma once

#include <filesystem>

namespace vexlo {

// Writes `count` distinct sounds as sound library files of 256 sounds
// ("lib-0000.zsl", ...) into the folder: kids bred (mix and mutate) of the
// simulated instrument's factory sounds with fathers among those and the
// kids before them, named after their mothers. The same count always gives
// the same files.
void WriteLibraryData(const std::filesystem::path& folder, int count);

}  // namespace vexlo
