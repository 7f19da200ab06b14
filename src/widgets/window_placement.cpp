#include "widgets/window_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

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

// Asks for all the room of its contents, not Qt's few lines: the window that
// holds it decides how much of that the screen allows.
class WholeScrollArea : public QScrollArea {
 public:
  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame, frame);
  }
};

// The least size the window can take.
QSize LeastSize(QWidget& window) {
  if (QLayout* layout = window.layout()) layout->activate();
  return window.minimumSize().expandedTo(window.minimumSizeHint());
}

void PutIntoScrollArea(QWidget& window) {
  auto* scroll = new WholeScrollArea;
  scroll->setObjectName("FitScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  if (auto* main = qobject_cast<QMainWindow*>(&window)) {
    // Menus, tool bars and status bar stay in view; what lies between them scrolls.
    scroll->setWidget(main->takeCentralWidget());
    main->setCentralWidget(scroll);
  } else {
    auto* contents = new QWidget;
    // Takes the layout, and the widgets it holds, from the window.
    contents->setLayout(window.layout());
    scroll->setWidget(contents);
    // A fixed size the layout gave the window now holds the contents only.
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
  }
  // The window's least size is now the scroll area's.
  window.layout()->activate();
}

}  // namespace

void FitInto(QWidget& window, const QSize& room) {
  const QSize least = LeastSize(window);
  if (least.width() <= room.width() && least.height() <= room.height()) return;
  PutIntoScrollArea(window);
  // A scroll bar across one side takes room from the other.
  QSize size = window.sizeHint();
  const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
  if (size.height() > room.height()) size.rwidth() += bar;
  if (size.width() > room.width()) size.rheight() += bar;
  window.resize(size.boundedTo(room));
}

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
    const QScreen* screen = main.screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : main.frameGeometry();
    const QMargins margins = FrameMargins(main);
    FitInto(window, area.size().shrunkBy(margins));
    // The size the first show would give it, so the placing uses the real one.
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    const QSize frame = window.size().grownBy(margins);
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
  const QRect area = screen->availableGeometry();
  FitInto(window, area.size().shrunkBy(margins));
  const QRect frame = PulledOnto(place.marginsAdded(margins), area);
  window.setGeometry(frame.marginsRemoved(margins));
}

void KeepAboveMain(QWidget& window, const QWidget& main) {
  if (&window == &main || window.isVisible() || main.windowHandle() == nullptr) return;
  // X window managers keep only dialogs and tool windows above the window
  // they belong to; the window keeps its title bar buttons.
  if (window.windowType() == Qt::Window) window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  window.winId();
  window.windowHandle()->setTransientParent(main.windowHandle());
}

bool HasBeenPlaced(const QWidget& window) { return window.property(kPlaced).toBool(); }

}  // namespace vexlo
