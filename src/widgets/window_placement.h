#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace vexlo {

// Where a secondary window first goes on a screen's available `area`; the
// rectangles are window frames, title bar included.
enum class FirstPlace {
  kCentred,     // over the main window (dialogs)
  kBeside,      // beside the main window, each one opened later a step further
  kTopEdge,     // at the top of the screen, centred across
  kBottomEdge,  // at the bottom of the screen, centred across
};
QPoint FirstPlacePoint(FirstPlace place, const QRect& main_frame, const QSize& frame, const QRect& area,
                       int opened_before);

// `frame` moved, and if need be shrunk, to lie wholly on `area`.
QRect PulledOnto(QRect frame, const QRect& area);

// Makes `window` fit `room` (the size its contents may take, frame left
// out): contents that need more go into a scroll area, so that every control
// stays within reach, and the window takes as much of the room as they ask
// for. A window that fits is left as it is.
void FitInto(QWidget& window, const QSize& room);

// Shows a secondary window raised, in its normal state, and active unless it
// is shown without activating. The first time it is fitted onto its screen
// and goes to its first place there; afterwards where the user left it.
void ShowSecondaryWindow(QWidget& window, const QWidget& main, FirstPlace place, int opened_before);

// A place from an earlier run (position and size of the window's contents):
// the window opens there, fitted and pulled wholly onto the screen its middle
// lies on, or else onto the main window's. `main` lends the size of the window
// manager's frame.
void RestoreSecondaryWindow(QWidget& window, const QWidget& main, const QRect& place);

// Makes the window transient for the main window, so the window manager keeps
// it above the main window instead of letting it vanish behind the main window
// on the next click there. Set before the window is shown, as X reads it then.
void KeepAboveMain(QWidget& window, const QWidget& main);

// Whether the window has been shown, and so has a place of the user's.
bool HasBeenPlaced(const QWidget& window);

}  // namespace vexlo
