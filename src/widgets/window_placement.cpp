#include "widgets/window_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vexlo {

namespace {

constexpr const char* kPlaced = "vexloPlaced";
// How far each window opened beside the main one moves from the one before.
constexpr int kCascadeStep = 28;
constexpr int kCascadeSteps = 8;

// The frame's margins around the contents: the main window's, which is shown.
QMargins FrameMargins(const QWidget& main) {
  const QRect frame = main.frameGeometry();
  const QRect inner = main.geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

}  // namespace

QPoint FirstPlacePoint(FirstPlace place, const QRect& main_frame, const QSize& frame, const QRect& area,
                       int opened_before) {
  QRect at(QPoint(), frame);
  switch (place) {
    case FirstPlace::kCentred:
      at.moveCenter(main_frame.center());
      break;
    case FirstPlace::kBeside: {
      // Right of the main window where there is room, else left of it, else
      // along the screen's right edge; later ones step down and away from the
      // main window, or inwards from the edge.
      int left = main_frame.right() + 1;
      int across = 1;
      if (left + frame.width() - 1 > area.right()) {
        left = main_frame.left() - frame.width();
        across = -1;
      }
      if (left < area.left()) left = area.right() - frame.width() + 1;
      const int step = kCascadeStep * (opened_before % kCascadeSteps);
      at.moveTopLeft(QPoint(left + across * step, main_frame.top() + step));
      break;
    }
    case FirstPlace::kTopEdge:
      at.moveTopLeft(QPoint(area.left() + (area.width() - frame.width()) / 2, area.top()));
      break;
    case FirstPlace::kBottomEdge:
      at.moveTopLeft(QPoint(area.left() + (area.width() - frame.width()) / 2, area.bottom() - frame.height() + 1));
      break;
  }
  return PulledOnto(at, area).topLeft();
}

QRect PulledOnto(QRect frame, const QRect& area) {
  frame.setWidth(std::min(frame.width(), area.width()));
  frame.setHeight(std::min(frame.height(), area.height()));
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
  return frame;
}

void ShowSecondaryWindow(QWidget& window, const QWidget& main, FirstPlace place, int opened_before) {
  if (!window.property(kPlaced).toBool()) {
    window.setProperty(kPlaced, true);
    // The size the first show would give it, so the placing uses the real one.
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    const QScreen* screen = main.screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : main.frameGeometry();
    const QSize frame = window.size().grownBy(FrameMargins(main));
    window.move(FirstPlacePoint(place, main.frameGeometry(), frame, area, opened_before));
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

void RestoreSecondaryWindow(QWidget& window, const QWidget& main, const QRect& place) {
  const QScreen* screen = QGuiApplication::screenAt(place.center());
  if (screen == nullptr) screen = main.screen();  // a screen that is gone: onto the main window's
  if (screen == nullptr || place.isEmpty()) return;
  window.setProperty(kPlaced, true);
  // Its title bar too stays on the screen, where the mouse can take it.
  const QMargins margins = FrameMargins(main);
  const QRect frame = PulledOnto(place.marginsAdded(margins), screen->availableGeometry());
  window.setGeometry(frame.marginsRemoved(margins));
}

void KeepAboveMain(QWidget& window, QWidget& main) {
  if (&window == &main || window.parentWidget() == &main || window.isVisible()) return;
  Qt::WindowFlags flags = window.windowFlags();
  // X window managers keep only dialogs and tool windows above their owner;
  // the window keeps its title bar buttons.
  if (window.windowType() == Qt::Window) flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
  window.setParent(&main, flags);
}

bool HasBeenPlaced(const QWidget& window) { return window.property(kPlaced).toBool(); }

}  // namespace vexlo
