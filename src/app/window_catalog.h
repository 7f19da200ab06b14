#pragma once

#include <memory>
#include <optional>

#include "core/window_id.h"
#include "session/session.h"
#include "widgets/window_placement.h"

class QWidget;

namespace vexlo {

// Where a window goes the first time it is shown: nothing for the main
// window, which keeps its place in the configuration. Every other window
// opens there once, and afterwards where the user left it, across runs too.
std::optional<FirstPlace> PlacementOf(WindowId id);

// The window as the program makes it on its first use; null for the main
// window and Midi Setup, which the start-up makes and wires itself.
std::unique_ptr<QWidget> MakeWindow(WindowId id, Session& session);


}  // namespace vexlo
