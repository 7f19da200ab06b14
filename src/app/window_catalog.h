#pragma once

#include <memory>

#include "core/window_id.h"
#include "session/session.h"

class QWidget;

namespace vexlo {

// Where a window goes when it is shown.
enum class Placement {
  kOwn,        // the main window, which keeps its place in the configuration
  kSecondary,  // over the main window the first time, after that where the user left it, across runs too
};

// The window as the program makes it on its first use; null for the main
// window and Midi Setup, which the start-up makes and wires itself.
std::unique_ptr<QWidget> MakeWindow(WindowId id, Session& session);

Placement PlacementOf(WindowId id);

}  // namespace vexlo
