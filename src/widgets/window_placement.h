#pragma once

class QRect;
class QWidget;

namespace vexlo {

// Shows a secondary window raised, in its normal state, and active unless it
// is shown without activating: the first time centred on `main` and kept on
// its screen, afterwards where the user left it.
void ShowSecondaryWindow(QWidget& window, const QWidget& main);

// A place from an earlier run (position and size of the window's contents):
// the window opens there instead of over the main window, when its middle
// still lies on a screen.
void RestoreSecondaryWindow(QWidget& window, const QRect& place);

// Whether the window has been shown, and so has a place of the user's.
bool HasBeenPlaced(const QWidget& window);

}  // namespace vexlo
