#pragma once

#include "core/workspace.h"

namespace vexlo {

// The instrument's two modes, as Settings::edit_mode and the mode-change
// message carry them.
constexpr int kSoundMode = 0;
constexpr int kMultiMode = 1;

// Multi mode: the windows edit the sound of the current instrument of the multi.
inline bool InMultiMode(const Workspace& workspace) { return workspace.EditMode() == kMultiMode; }

}  // namespace vexlo
