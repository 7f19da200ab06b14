#pragma once

#include <vector>

#include "core/window_id.h"

namespace vexlo {

// The sound parameters of each section of a sound, in parameter order: the
// section editors, the sound panel and the Sound Parameters sheet all take
// their sections from here. A window that shows part of a section shows those
// it has a control for. Empty for a window that is no section.
const std::vector<int>& SectionParameters(WindowId section);

}  // namespace vexlo
