#include "sound/zsynth_model.h"

#include <gtest/gtest.h>

#include "core/sound_record.h"

namespace vexlo::test {
namespace {

TEST(ZSynthModel, LampIntervalsTuningColoursAndPadAmounts) {
  const struct {
    int x, ms;
  } intervals[] = {{0, 24863}, {64, 483}, {100, 104}, {115, 3}, {116, 1}, {125, 1}, {126, 1}, {127, 1}};
  for (const auto& c : intervals) EXPECT_EQ(LedInterval(c.x), c.ms) << c.x;
  for (int x = 0; x <= 127; ++x) EXPECT_GE(LedInterval(x), 1) << x;

  EXPECT_EQ(TuningColour(76), (Rgb{0, 255, 0}));
  EXPECT_EQ(TuningColour(16), (Rgb{0, 255, 0}));
  EXPECT_EQ(TuningColour(81), (Rgb{192, 192, 0}));
  EXPECT_EQ(TuningColour(83), (Rgb{255, 128, 0}));
  EXPECT_EQ(TuningColour(77), (Rgb{0, 128, 0}));
  EXPECT_EQ(TuningColour(124), (Rgb{0, 128, 0}));

  EXPECT_EQ(PadAmountFromTop(0, 100), 127);
  EXPECT_EQ(PadAmountFromTop(100, 100), 0);
  EXPECT_EQ(PadAmountFromTop(50, 100), 64);  // 63.5, halves to even
  EXPECT_EQ(PadAmountFromTop(-20, 100), 127);
  EXPECT_EQ(PadAmountFromTop(150, 100), 0);
  EXPECT_EQ(PadAmountFromLeft(0, 100), 0);
  EXPECT_EQ(PadAmountFromLeft(100, 100), 127);
  EXPECT_EQ(PadAmountFromLeft(150, 100), 127);
  EXPECT_EQ(PadAmountFromLeft(-1, 100), 0);
}

TEST(ZSynthModel, InitialRecordIsAWholeSoundNamedZSynth) {
  const Bytes& record = ZSynthInitialRecord();
  ASSERT_TRUE(IsWholeRecord(record));
  EXPECT_EQ(SoundName(record), "zSynth          ");
  const struct {
    int p, v;
  } bytes[] = {{0, 1}, {26, 63}, {36, 63}, {47, 100}, {48, 100}, {62, 127}, {64, 1}, {74, 1}, {77, 100},
               {89, 1}, {110, 32}, {115, 100}, {121, 100}, {149, 32}, {150, 64}, {163, 64}, {170, 64},
               {192, 0}, {193, 64}, {194, 0}, {238, 64}, {239, 0}, {128, 0}, {255, ' '}};
  for (const auto& b : bytes) EXPECT_EQ(static_cast<unsigned char>(record[b.p]), b.v) << b.p;
}

}  // namespace
}  // namespace vexlo::test
