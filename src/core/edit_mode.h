#pragma once

#include <string>

#include "core/workspace.h"

namespace vexlo {

// The instrument's two modes, as Settings::edit_mode and the mode-change
// message carry them.
constexpr int kSoundMode = 0;
constexpr int kMultiMode = 1;

// Multi mode: the windows edit the sound of the current instrument of the multi.
inline bool InMultiMode(const Workspace& workspace) { return workspace.EditMode() == kMultiMode; }

// A window's caption: in Multi mode it names the instrument the window edits.
inline std::string CaptionInMode(const std::string& caption, const Workspace& workspace, int instrument) {
  return InMultiMode(workspace) ? caption + " (Inst " + std::to_string(instrument + 1) + ")" : caption;
}

}  // namespace vexlo
