/*
 * Checks how a 0..127 controller value is scaled onto a slider's range, and how ControllerToSlider
 * uses that scaling. FakeSlider records every SetValue call so the tests can count the moves.
 * RecordingObserver collects the status lines. The fixture wires one mover to a workspace and an
 * observer. A test either focuses a slider with SetFocusedSlider before calling Move, or leaves
 * none focused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/workspace.h"
#include "midi/controller_to_slider.h"
#include "midi/dispatch_recorders.h"

namespace vexlo {
namespace {

using testing::RecordingObserver;

// Gives the mover a fixed range and tooltip, and keeps every value it is handed in order, so a
// target that is not sent twice shows as a missing entry.
class FakeSlider : public FocusedSlider {
 public:
  FakeSlider(int min, int max, std::string tip) : min_(min), max_(max), tip_(std::move(tip)) {}
  int Min() const override { return min_; }
  int Max() const override { return max_; }
  std::string ToolTip() const override { return tip_; }
  void SetValue(int value) override { values.push_back(value); }

  std::vector<int> values;

 private:
  int min_;
  int max_;
  std::string tip_;
};

TEST(SliderTargetTest, ScalesOverTheRangeRoundingHalvesToEven) {
  struct Case {
    int min, max, v, target;
  };
  // Each row holds min, max, controller value and expected slider value. The row comments give the
  // unrounded result, so 64 on 0..3 lies at 1.5 and rounds to the even 2, and 64 on 0..5 lies at
  // 2.5 and also gives 2. Value 127 reaches max exactly. A reversed range still scales: 64 on
  // 10..0 gives 5.
  const Case cases[] = {
      {0, 127, 0, 0},     {0, 127, 127, 127}, {16, 112, 127, 112}, {16, 112, 0, 16},  {0, 127, 64, 64},
      {0, 1, 64, 0},      // 0.5 -> 0
      {0, 3, 64, 2},      // 1.5 -> 2
      {0, 5, 64, 2},      // 2.5 -> 2
      {1, 2, 64, 2},      // 1.5 -> 2: the tie is broken on the sum, not on the scaled part alone
      {2, 3, 64, 2},      // 2.5 -> 2
      {0, 2, 32, 0},      // 0.5 -> 0
      {0, 2, 96, 2},      // 1.5 -> 2
      {0, 255, 1, 2},     // 1.99 -> 2
      {10, 0, 64, 5},     // a reversed range
      {-64, 63, 64, 0},   // -0.5 -> 0
      {-64, 63, 1, -63},  // -63.008 -> -63
      {-3, -2, 64, -2},   // -2.5 -> -2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SliderTarget(c.min, c.max, c.v), c.target) << c.min << ".." << c.max << " v " << c.v;
  }
}

class ControllerToSliderTest : public ::testing::Test {
 protected:
  Workspace ws_;
  RecordingObserver observer_;
  ControllerToSlider mover_{ws_, observer_};
  FakeSlider slider_{-64, 63, "Osc 2 Semitone"};
};

// Both Move(127) calls reach the same target 63 on -64..63, so SetValue runs once for them. The
// status line is still shown on every call, built from last_parameter and the slider's tooltip.
TEST_F(ControllerToSliderTest, MovesTheFocusedSliderOncePerTargetAndShowsTheValue) {
  ws_.last_parameter = 13;
  mover_.SetFocusedSlider(&slider_);
  mover_.Move(127);
  mover_.Move(127);
  mover_.Move(0);
  EXPECT_EQ(slider_.values, (std::vector<int>{63, -64}));
  EXPECT_EQ(observer_.status_a, (std::vector<std::string>{" Val: 63 Par: 13 - Osc 2 Semitone",
                                                          " Val: 63 Par: 13 - Osc 2 Semitone",
                                                          " Val: -64 Par: 13 - Osc 2 Semitone"}));
}

TEST_F(ControllerToSliderTest, DifferentValuesWithTheSameTargetMoveOnce) {
  FakeSlider narrow(0, 2, "Narrow");
  mover_.SetFocusedSlider(&narrow);
  mover_.Move(40);  // 0.625 -> 1
  mover_.Move(60);  // 0.9375 -> 1
  // Both values round to 1 on 0..2, so only the first one reaches the slider.
  EXPECT_EQ(narrow.values, std::vector<int>{1});
}

TEST_F(ControllerToSliderTest, WithoutAFocusedSliderOnlyTheStatusShows) {
  ws_.last_parameter = 7;
  // With no slider focused the status still shows, with value 0 and an empty tooltip.
  mover_.Move(100);
  EXPECT_EQ(observer_.status_a, std::vector<std::string>{" Val: 0 Par: 7 - "});
  // Nothing was remembered: the first focused slider still moves.
  mover_.SetFocusedSlider(&slider_);
  mover_.Move(64);
  EXPECT_EQ(slider_.values, std::vector<int>{0});
}

}  // namespace
}  // namespace vexlo
