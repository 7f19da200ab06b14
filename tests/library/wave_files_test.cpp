/*
 * Pins the byte lengths and the user offset of the stored wave caches to fixed numbers. It also
 * checks the 128 wavetable names: some by their exact text, and every one for its one-based
 * three-digit prefix and the space and text after it.
 */
#include "waves/wave_files.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vexlo {
namespace {

TEST(WaveFileLengths, MatchTheStoreLayout) {
  EXPECT_EQ(kWaveCacheLength, 103572u);
  EXPECT_EQ(kWaveCacheUserOffset, 69322u);
  EXPECT_EQ(kWavetableCacheLength, 33920u);
  EXPECT_EQ(kUserWavesLength, 34250u);
  EXPECT_EQ(kUserWavetablesLength, 8480u);
}

TEST(WavetableNames, FixedReservedAndUserNames) {
  const auto& names = WavetableNames();
  const std::pair<int, const char*> cases[] = {
      {0, "001 Resonant 1"},   {16, "017 Format 1"},     {47, "048 Karpus Strong 1"},
      {55, "056 Wave Trip4 "}, {64, "065 True PWM"},     {65, "066 Reserved"},
      {95, "096 Reserved"},    {96, "097 User 1"},       {127, "128 User 32"},
  };
  for (const auto& [n, name] : cases) EXPECT_EQ(names[n], name) << n;
  for (int n = 0; n < 128; ++n) {
    char number[5];
    // Five bytes hold three digits, the space and the terminator. The n + 1 makes the prefix
    // one-based, so index 0 expects "001 " and index 127 expects "128 ".
    std::snprintf(number, sizeof number, "%03d ", n + 1);
    EXPECT_EQ(names[n].substr(0, 4), number) << n;
    EXPECT_GT(names[n].size(), 4u) << n;
  }
}

}  // namespace
}  // namespace vexlo
