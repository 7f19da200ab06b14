/*
 * Checks the ADSR and free envelope drag and drawing helpers. Dragging a handle to x, y gives new
 * values clamped to 0..127, and some positions change nothing. Handle 0 of the ADSR is the attack,
 * handle 1 sets the decay from x and the sustain from y, and handle 2 is the release. Handles that
 * do not exist leave the envelope unchanged.
 */
#include "sound/envelope_geometry.h"

#include <gtest/gtest.h>

#include <array>

namespace vexlo::test {
namespace {

TEST(EnvelopeGeometry, DragsClampAtTheEndsAndLeaveTheDeadZonesAlone) {
  const Adsr adsr{10, 20, 30, 40};
  const double decay_start = 10;
  // The release handle's stretch starts after the attack, the decay and a fixed sustain stretch of
  // 127.
  const double release_start = 10 + 20 + 127;
  const struct {
    int handle;
    double x;
    double y;
    Adsr expected;
  } adsr_cases[] = {
      {0, 100.4, 50, {100, 20, 30, 40}},
      {0, 130, 50, {127, 20, 30, 40}},
      {0, -3, 50, {0, 20, 30, 40}},
      {0, 0, 50, adsr},
      {0, 127.7, 50, {127, 20, 30, 40}},  // asks for 128
      {0, 42.5, 50, {42, 20, 30, 40}},    // a half to the even neighbour
      {1, decay_start + 20, 1, {10, 20, 127, 40}},
      {1, decay_start + 20, 64, {10, 20, 64, 40}},
      {1, decay_start + 20, 127.9, {10, 20, 0, 40}},
      {1, decay_start + 20, 0, adsr},
      {1, decay_start + 20, 0.3, {10, 20, 127, 40}},  // asks for 128
      {1, decay_start + 20, -9, {10, 20, 127, 40}},
      {1, decay_start + 0.5, 0, adsr},
      {1, decay_start + 200, 0, {10, 127, 30, 40}},
      {1, decay_start + 126.5, 0, adsr},
      {1, decay_start - 1, 0, {10, 0, 30, 40}},
      {1, decay_start + 51.5, 300, {10, 52, 0, 40}},
      {2, release_start + 60, 0, {10, 20, 30, 60}},
      {2, release_start + 127.5, 0, {10, 20, 30, 127}},
      {2, release_start - 0.1, 0, {10, 20, 30, 0}},
      {2, release_start + 1, 0, adsr},
      {3, 5, 5, adsr},
  };
  // Cases that expect adsr unchanged are the dead zones and the out-of-range handle 3.
  for (const auto& c : adsr_cases) {
    SCOPED_TRACE(testing::Message() << "handle " << c.handle << " at " << c.x << ", " << c.y);
    EXPECT_EQ(DragAdsr(adsr, c.handle, c.x, c.y), c.expected);
  }
  // The release handle sits a sustain stretch of 127 after the decay.
  EXPECT_EQ(AdsrHandles(adsr)[2], (std::array<double, 2>{release_start + 40, 127}));
  // Stored values beyond the range draw and drag within it.
  EXPECT_EQ(AdsrLines({300, -5, 200, 0})[3].x2, 127 + 0 + 127);
  // Dragging any handle also brings the other stored values into range: 300 to 127, -5 to 0, 200
  // to 127.
  EXPECT_EQ(DragAdsr({300, -5, 200, 0}, 2, 0, 0), (Adsr{127, 0, 127, 0}));

  // Times come first, then levels. A free handle's level is 127 minus y, so y 64 gives 63 and y
  // 126.6 gives 0.
  const FreeEnvelope free{{20, 20, 20, 20}, {100, 80, 60, 64}};
  const struct {
    int handle;
    double x;
    double y;
    FreeEnvelope expected;
  } free_cases[] = {
      {0, 300, 10, free},
      {2, 20 + 50, 64, {{20, 50, 20, 20}, {100, 63, 60, 64}}},
      {2, 20 + 0.5, 0, free},
      {2, 20 + 126.5, -1, {{20, 127, 20, 20}, {100, 127, 60, 64}}},
      {4, 60 - 1, 127, {{20, 20, 20, 0}, {100, 80, 60, 0}}},
      {1, 10, 126.6, {{10, 20, 20, 20}, {0, 80, 60, 64}}},
  };
  for (const auto& c : free_cases) {
    SCOPED_TRACE(testing::Message() << "handle " << c.handle << " at " << c.x << ", " << c.y);
    EXPECT_EQ(DragFreeEnvelope(free, c.handle, c.x, c.y), c.expected);
  }
  // Each stage starts where the previous one ends; the start is the zero level.
  const EnvelopeLines lines = FreeEnvelopeLines(free);
  EXPECT_EQ(lines[0].y1, 64);
  // Stage 3 starts after two times of 20, at x 40.
  EXPECT_EQ(lines[2].x1, 40);
  EXPECT_EQ(lines[3].y2, 63);
}

}  // namespace
}  // namespace vexlo::test
