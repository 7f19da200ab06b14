#include "widgets/window_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vexlo {

namespace {

constexpr const char* kPlaced = "vexloPlaced";

}  // namespace

void ShowSecondaryWindow(QWidget& window, const QWidget& main) {
  if (!window.property(kPlaced).toBool()) {
    window.setProperty(kPlaced, true);
    // The size the first show would give it, so the centring uses the real one.
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    QRect frame = window.frameGeometry();
    frame.moveCenter(main.frameGeometry().center());
    if (const QScreen* screen = main.screen()) {
      const QRect area = screen->availableGeometry();
      frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
      frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
    }
    window.move(frame.topLeft());
  }
  // A minimized window comes back in its normal state.
  if (window.isMinimized()) {
    window.showNormal();
  } else {
    window.show();
  }
  window.raise();
  // The playing aids stay on top without taking the focus from the window the user edits in.
  if (!window.testAttribute(Qt::WA_ShowWithoutActivating)) window.activateWindow();
}

void RestoreSecondaryWindow(QWidget& window, const QRect& place) {
  const QScreen* screen = QGuiApplication::screenAt(place.center());
  if (screen == nullptr || place.isEmpty()) return;
  window.setProperty(kPlaced, true);
  window.setGeometry(place);
}

bool HasBeenPlaced(const QWidget& window) { return window.property(kPlaced).toBool(); }

}  // namespace vexlo
