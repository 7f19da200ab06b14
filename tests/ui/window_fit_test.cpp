// Every window on the smallest screen the program is made for, which is the
// test program's offscreen screen.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/file_io.h"
#include "core/window_id.h"
#include "core/window_places.h"
#include "ui/app_fixture.h"
#include "windows/main/main_window.h"

namespace vexlo::test {
namespace {

// Its frame, and its least size with the frame around it, lie within `area`.
void ExpectFits(const QWidget& window, const QRect& area) {
  // Compares the frame, which includes title bar and borders, against the area, so the whole
  // window as drawn must be on screen; on failure the message gives the frame's position and size.
  EXPECT_TRUE(area.contains(window.frameGeometry())) << "frame at " << window.frameGeometry().x() << ","
                                                      << window.frameGeometry().y() << " of "
                                                      << window.frameGeometry().width() << "×"
                                                      << window.frameGeometry().height();
  // The frame's thickness, e.g. a client of 800×600 in a frame of 808×630 gives 8×30.
  const QSize frame = window.frameGeometry().size() - window.size();
  // The smallest the window can be made is the larger of its minimum size and minimum size hint;
  // adding the frame gives the smallest frame it could ever be shrunk to, which must also fit.
  const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint()) + frame;
  EXPECT_LE(least.width(), area.width());
  EXPECT_LE(least.height(), area.height());
}

TEST_F(AppTest, EveryWindowFitsTheSmallestScreen) {
  Application& app = StartApp();
  const QRect area = app.Main()->screen()->availableGeometry();
  // The fitting checks only mean something on the 1280×800 available area the test screen is
  // expected to give.
  ASSERT_EQ(area.size(), QSize(1280, 800));
  for (const WindowNames& names : AllWindows()) {
    SCOPED_TRACE(std::string(names.name));
    QWidget* window = app.OpenWindow(names.id);
    ASSERT_NE(window, nullptr);
    UiFixture::Settle();
    ExpectFits(*window, area);
    // Each secondary window is hidden after its check, so only one is open at a time; the main
    // window is left shown.
    if (window != app.Main()) window->hide();
  }
}

TEST_F(AppTest, ATallWindowScrollsToItsButtons) {
  Application& app = StartApp();
  QWidget* zsynth = app.OpenWindow(WindowId::kZSynth);
  UiFixture::Settle();
  auto* scroll = zsynth->findChild<QScrollArea*>("FitScroll");
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "as wide as its contents";
  // Scrolls to the very bottom, where the tall window's buttons sit.
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  UiFixture::Settle();
  for (const char* name : {"Command1", "Command2"}) {
    SCOPED_TRACE(name);
    auto* button = zsynth->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr);
    // mapTo gives the button's top-left in the window's coordinates, so the button's rectangle can
    // be tested against the window's own rect.
    const QRect in_window(button->mapTo(zsynth, QPoint()), button->size());
    EXPECT_TRUE(zsynth->rect().contains(in_window)) << "in view";
  }
  QTest::mouseClick(zsynth->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  EXPECT_FALSE(zsynth->isVisible()) << "Exit closed it";
}

TEST_F(AppTest, ATallWindowLeftLargerThanTheScreenComesBackOnIt) {
  // Written before StartApp, so the app starts with a saved place of 1114×1044, taller than the
  // 800-high area.
  ASSERT_TRUE(WriteFileAtomically(Folder() / kWindowPlacesFile, "zsynth 40 30 1114 1044\n"));
  Application& app = StartApp();
  QWidget* zsynth = app.OpenWindow(WindowId::kZSynth);
  UiFixture::Settle();
  ExpectFits(*zsynth, app.Main()->screen()->availableGeometry());
}

}  // namespace
}  // namespace vexlo::test
