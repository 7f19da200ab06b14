#pragma once

#include <QIcon>

namespace vexlo {

// The main toolbar's pictures, drawn rather than read: the style's stock icons
// decode a dozen bitmaps at start-up for five buttons.
enum class ToolbarPicture { kOpen, kSave, kReceive, kSend, kInstrument };

QIcon ToolbarIcon(ToolbarPicture picture);

}  // namespace vexlo
