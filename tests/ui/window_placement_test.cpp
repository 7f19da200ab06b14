// Where secondary windows first go, and saved places pulled onto a screen.

#include "widgets/window_placement.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// A 300×200 frame on a 1280×800 area. Beside places go right of the main window (600,0) and step
// 28 down and across per window opened before, wrapping after eight (8 opened gives 600,0 again).
// When the right has no room they go left (700−300=400). When neither side has room they go to the
// right edge (1280−300=980). Centred gives ((600−300)/2, (400−200)/2)=(150,100). The edges centre
// horizontally at (1280−300)/2=490, with y 0 or 800−200=600.
TEST(WindowPlacement, FirstPlacesBesideCentredAndAtTheEdges) {
  const QRect area(0, 0, 1280, 800);
  const QSize frame(300, 200);
  const struct {
    const char* what;
    FirstPlace place;
    QRect main;
    int opened_before;
    QPoint at;
  } cases[] = {
      {"right of the main window", FirstPlace::kBeside, QRect(0, 0, 600, 400), 0, QPoint(600, 0)},
      {"the next a step further", FirstPlace::kBeside, QRect(0, 0, 600, 400), 1, QPoint(628, 28)},
      {"the ninth where the first was", FirstPlace::kBeside, QRect(0, 0, 600, 400), 8, QPoint(600, 0)},
      {"left where the right has no room", FirstPlace::kBeside, QRect(700, 10, 580, 400), 0, QPoint(400, 10)},
      {"at the right edge where neither has", FirstPlace::kBeside, QRect(0, 0, 1280, 800), 0, QPoint(980, 0)},
      {"the next a step in from the edge", FirstPlace::kBeside, QRect(0, 0, 1280, 800), 1, QPoint(952, 28)},
      {"left ones step further left", FirstPlace::kBeside, QRect(700, 10, 580, 400), 2, QPoint(344, 66)},
      {"steps never leave the screen", FirstPlace::kBeside, QRect(0, 500, 600, 300), 7, QPoint(796, 600)},
      {"dialogs over the main window", FirstPlace::kCentred, QRect(0, 0, 600, 400), 3, QPoint(150, 100)},
      {"top edge", FirstPlace::kTopEdge, QRect(0, 0, 600, 400), 0, QPoint(490, 0)},
      {"bottom edge", FirstPlace::kBottomEdge, QRect(0, 0, 600, 400), 0, QPoint(490, 600)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // In the seventh-step case, 500+7×28=696 would overrun the bottom and is held at 600.
    EXPECT_EQ(FirstPlacePoint(c.place, c.main, frame, area, c.opened_before), c.at);
  }
}

TEST(WindowPlacement, ASavedPlaceIsPulledWhollyOntoTheScreen) {
  const QRect area(0, 0, 1280, 800);
  // A place off the top-left is moved to 0,0, one off the bottom-right to 1280−300=980,
  // 800−200=600, and one already inside is left as it is.
  EXPECT_EQ(PulledOnto(QRect(-50, -20, 300, 200), area), QRect(0, 0, 300, 200));
  EXPECT_EQ(PulledOnto(QRect(1200, 700, 300, 200), area), QRect(980, 600, 300, 200));
  EXPECT_EQ(PulledOnto(QRect(100, 100, 300, 200), area), QRect(100, 100, 300, 200));
  // Larger than the screen: as large as it, at its corner.
  EXPECT_EQ(PulledOnto(QRect(10, -40, 1300, 1100), area), area);
}

}  // namespace
}  // namespace vexlo
