#include "sound/wave_envelope_edit.h"

#include <gtest/gtest.h>

#include <array>

#include "sound/envelope_geometry.h"

namespace vexlo::test {
namespace {

using namespace wave_envelope;

TEST(WaveEnvelopeGeometry, PointsAddUpTheTimesAndDragsKeepWithinTheRange) {
  WaveEnvelope e;
  e.time = {10, 20, 30, 0, 0, 0, 0, 0};
  e.level = {127, 64, 0, 0, 0, 0, 0, 0};
  const auto points = WaveEnvelopePoints(e);
  const double left = kWaveEnvelopeLeft;
  EXPECT_EQ(points[0], (std::array<double, 2>{left, 128}));
  EXPECT_EQ(points[1], (std::array<double, 2>{left + 10, 1}));
  EXPECT_EQ(points[3], (std::array<double, 2>{left + 60, 128}));
  EXPECT_EQ(points[8][0], left + 60);

  const auto with = [&](int k, int time, int level) {
    WaveEnvelope r = e;
    r.time[k] = time;
    r.level[k] = level;
    return r;
  };
  const double start3 = left + 30;  // where point 2 stands
  const struct {
    int point;
    double x;
    double y;
    WaveEnvelope expected;
  } cases[] = {
      {3, start3 + 40, 28, with(2, 40, 100)},
      {3, start3 + 40, -5, with(2, 40, 127)},    // above the top
      {3, start3 + 40, 300, with(2, 40, 0)},     // below the bottom
      {3, start3 + 40, 0.2, with(2, 40, 127)},   // asks for 128
      {3, start3 + 40, 0, with(2, 40, 0)},       // exactly on the top edge: the level stays
      {3, start3 + 30 + 128, 64, with(2, 127, 64)},  // past its own place + 127
      {3, start3 + 30 + 100, 64, with(2, 30, 64)},   // between: the time stays
      {3, start3 - 10, 64, with(2, 0, 64)},
      {0, 500, 10, e},  // the start point moves nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << c.point << " at " << c.x << ", " << c.y);
    EXPECT_EQ(DragWaveEnvelope(e, c.point, c.x, c.y), c.expected);
  }
}

}  // namespace
}  // namespace vexlo::test
