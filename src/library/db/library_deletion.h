#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/bank_history.h"
#include "library/db/sound_library.h"

namespace vexlo {

// Deletes the sounds from `library` (opened on `file`) as a step of the
// program's one history: Undo brings them back whole, Redo deletes them
// again. The step opens the file itself when it is applied, so it works
// whether the window that made it is open or not. Returns how many sounds
// went; none makes no step. A failed write throws SqliteError.
int DeleteSounds(SoundLibrary& library, const std::filesystem::path& file, std::span<const std::int64_t> ids,
                 BankHistory& history);

}  // namespace vexlo
