#pragma once

#include <vector>

#include "windows/sound/editor_windows.h"

namespace vexlo {

// The wave editor, the wavetable chooser and the Receive and Transmit windows.
void AddWaveWindows(std::vector<EditorWindow>& windows);

}  // namespace vexlo
