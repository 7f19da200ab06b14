/*
 * Checks the generated factory content. There are 256 sound records with distinct names and bytes,
 * each inside the parameter table's ranges, and 128 distinctly named multis with instrument values
 * in range. Waves 0 to 505 and 1000 to 1249 are never flat, and wavetables step only through those
 * waves. A few global values are also checked. Calling each generator again must give the same
 * result.
 */
#include "sim/factory_content.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/parameter_table.h"
#include "multi/multi_record.h"

namespace vexlo {
namespace {

TEST(FactoryContent, SoundsAreWholeDistinctAndInsideTheirRanges) {
  const ParameterTable table;
  const SoundBanks banks = FactorySounds();
  std::set<std::string> names;
  std::set<Bytes> records;
  for (const auto& bank : banks) {
    for (const Bytes& s : bank) {
      ASSERT_EQ(s.size(), 256u);
      EXPECT_EQ(ByteAt(s, 0), 1);
      // Every one of the 256 bytes must lie within the table's minimum and maximum for its
      // position.
      for (int p = 0; p < 256; ++p) {
        EXPECT_GE(ByteAt(s, p), table.ParameterMin(p)) << SoundName(s) << " p " << p;
        EXPECT_LE(ByteAt(s, p), table.ParameterMax(p)) << SoundName(s) << " p " << p;
      }
      const std::string name = SoundName(s);
      EXPECT_NE(name[0], ' ') << name;
      EXPECT_NE(name.find_first_of("0123456789"), std::string::npos) << name;
      names.insert(name);
      records.insert(s);
    }
  }
  EXPECT_EQ(names.size(), 256u);
  EXPECT_EQ(records.size(), 256u);
  EXPECT_EQ(SoundName(banks[0][0]).substr(0, 4), "Deep");
  EXPECT_EQ(banks, FactorySounds());
}

TEST(FactoryContent, MultisAreWholeAndUseValidInstrumentValues) {
  const MultiBank multis = FactoryMultis();
  std::set<std::string> names;
  for (const Bytes& m : multis) {
    ASSERT_EQ(m.size(), 256u);
    names.insert(MultiName(m));
    EXPECT_LE(ByteAt(m, kMultiArpTempo), 121);
    // Bytes 1 to 4 are the four controllers and byte 5 is the arp tempo. Their top value, 121, is
    // shown as GLB or 288 bpm.
    for (int c = 1; c <= 4; ++c) EXPECT_LE(ByteAt(m, c), 121);
    int playing = 0;
    for (int i = 0; i < 8; ++i) {
      auto v = [&](int n) { return ByteAt(m, MultiInstrumentByte(i, n)); };
      EXPECT_LE(v(kInstBank), 1);
      EXPECT_LE(v(kInstChannel), 17);
      // Transpose 16 to 112 reads -48 to +48.
      EXPECT_GE(v(kInstTranspose), 16);
      EXPECT_LE(v(kInstTranspose), 112);
      EXPECT_LE(v(kInstOutput), 1);
      EXPECT_LE(v(kInstPanModulation), 2);
      EXPECT_LE(v(kInstVelocityLow), v(kInstVelocityHigh));
      EXPECT_LE(v(kInstKeyLow), v(kInstKeyHigh));
      // Status bytes are summed, and the sum must reach at least 2 for each multi.
      playing += v(kInstStatus);
    }
    EXPECT_GE(playing, 2) << MultiName(m);
    // Byte 255 is the last byte of instrument 7's block: 32 + 28 × 7 + 27.
    EXPECT_EQ(ByteAt(m, 255), 7);  // carried from the initial multi
  }
  EXPECT_EQ(names.size(), 128u);
  EXPECT_EQ(multis, FactoryMultis());
}

TEST(FactoryContent, WavesAreShapedAndDeterministic) {
  std::set<std::array<std::uint8_t, 64>> shapes;
  for (int wave = 0; wave < 1250; ++wave) {
    // Jumping from 506 to 1000 skips the numbers with no wave, covering 0 to 505 and 1000 to 1249.
    if (wave == 506) wave = 1000;
    const auto samples = FactoryWaveSamples(wave);
    EXPECT_NE(*std::min_element(samples.begin(), samples.end()), *std::max_element(samples.begin(), samples.end()))
        << wave;
    shapes.insert(samples);
  }
  EXPECT_GT(shapes.size(), 100u);
  EXPECT_EQ(FactoryWaveSamples(7), FactoryWaveSamples(7));
  // Wave 0 is a sine: it rises from the middle to the top at a quarter.
  const auto sine = FactoryWaveSamples(0);
  EXPECT_EQ(sine[16], 255);
  EXPECT_EQ(sine[48], 0);
}

TEST(FactoryContent, WavetablesStepThroughExistingWaves) {
  // Negative steps are unused. Tables 65 to 95 must be empty. The others use at least two waves,
  // with a wave at step 0; below table 96 these come from 0 to 505, and from table 96 on they come
  // from 1000 to 1249.
  for (int t = 0; t < 128; ++t) {
    const auto steps = FactoryWavetable(t);
    int used = 0;
    for (int w : steps) {
      if (w < 0) continue;
      ++used;
      if (t < 96) {
        EXPECT_LE(w, 505) << t;
      } else {
        EXPECT_GE(w, 1000) << t;
        EXPECT_LE(w, 1249) << t;
      }
    }
    if (t >= 65 && t <= 95) {
      EXPECT_EQ(used, 0) << t;
    } else {
      EXPECT_GE(used, 2) << t;
      EXPECT_GE(steps[0], 0) << t;
    }
  }
}

TEST(FactoryContent, GlobalsArePlausible) {
  const auto g = FactoryGlobals();
  EXPECT_EQ(g[4], 1);    // OMNI
  EXPECT_EQ(g[6], 0);    // device number
  EXPECT_EQ(g[15], 64);  // no transpose
  EXPECT_EQ(g[16], 64);  // 440 Hz
  EXPECT_EQ(g[12], 100);
}

}  // namespace
}  // namespace vexlo
