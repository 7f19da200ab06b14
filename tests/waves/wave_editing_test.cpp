/*
 * Tests the pure editing helpers. SampleAt maps a pointer position on the drawing area to a sample
 * index and value. Invert, reverse and reset operate on the 64 samples in place. TemplateList
 * keeps named dumps as fixed-size records and reads them back from a file image.
 */
#include "waves/wave_editing.h"

#include <gtest/gtest.h>

#include "waves/wave_files.h"
#include "waves/wave_templates.h"

namespace vexlo {
namespace {

// x is rounded half to even and clamped to 0..63. y is rounded half to even and then turned upside
// down as 255 - y, clamped to 0..255. For example, y 127.5 rounds to 128 and gives 127, and y
// 255.5 rounds to 256 and clamps to 0.
TEST(WaveDrawing, DragsClampAndRoundHalvesToEven) {
  const struct {
    double x, y;
    int index, value;
  } cases[] = {
      {10.5, 0, 10, 255},   {11.5, 0, 12, 255},  {10.4, 100.6, 10, 154}, {-3, -40, 0, 255},
      {80, 300, 63, 0},     {63.4, 255.5, 63, 0}, {0, 127.5, 0, 127},    {31.5, 127.4, 32, 128},
  };
  for (const auto& c : cases) {
    const DrawnSample s = SampleAt(c.x, c.y);
    EXPECT_EQ(s.index, c.index) << c.x;
    EXPECT_EQ(s.value, c.value) << c.y;
  }
}

// Inverting maps v to 255 - v, so 0 becomes 255 and 252 becomes 3. Reversing swaps the ends, so
// wave[0] takes the old wave[63], which is 252. Each of the two applied twice restores the start,
// and reset fills every sample with 127.
TEST(WaveOperations, InvertAndReverseUndoThemselvesResetFlattens) {
  WaveSamples wave;
  for (int i = 0; i < 64; ++i) wave[i] = i * 4;
  const WaveSamples start = wave;
  InvertWave(wave);
  EXPECT_EQ(wave[0], 255);
  EXPECT_EQ(wave[63], 3);
  InvertWave(wave);
  EXPECT_EQ(wave, start);
  ReverseWave(wave);
  EXPECT_EQ(wave[0], 252);
  ReverseWave(wave);
  EXPECT_EQ(wave, start);
  ResetWave(wave);
  for (int v : wave) EXPECT_EQ(v, 127);
}

// A record is one dump plus a 16-byte name: 153 bytes for a wave and 281 for a wavetable. 600
// bytes hold three whole wave records and the 141 left over are dropped. The file replaces what
// the list held before, so an empty file leaves no entries.
TEST(TemplateLists, FilesKeepWholeRecordsOnly) {
  const struct {
    std::size_t dump_length, file_length;
    int count;
  } cases[] = {{kWaveDumpLength, 600, 3}, {kWaveDumpLength, 153, 1}, {kWaveDumpLength, 152, 0},
               {kWavetableDumpLength, 281 * 5, 5}, {kWavetableDumpLength, 281 * 2 + 280, 2}, {kWaveDumpLength, 0, 0}};
  for (const auto& c : cases) {
    TemplateList list(c.dump_length);
    list.Add("old", Bytes(c.dump_length, 'o'));
    list.TakeFile(Bytes(c.file_length, 'x'));
    EXPECT_EQ(list.Count(), c.count) << c.file_length;
  }
}

TEST(TemplateLists, NamesArePaddedOrCutAndSurviveTheFile) {
  TemplateList list(kWavetableDumpLength);
  list.Add("097 User 1", Bytes(265, 'a'));
  list.Add("A name longer than sixteen", Bytes(265, 'b'));
  // Names are padded with spaces, or cut, to exactly 16 characters.
  EXPECT_EQ(list.Name(0), "097 User 1      ");
  EXPECT_EQ(list.Name(1), "A name longer th");
  EXPECT_EQ(list.Dump(1), Bytes(265, 'b'));
  TemplateList read(kWavetableDumpLength);
  read.TakeFile(list.FileImage());
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Name(0), list.Name(0));
  EXPECT_EQ(read.FileImage(), list.FileImage());
  // Positions are 1-based and zero-padded to three digits.
  EXPECT_EQ(TemplatePosition(0), "001");
  EXPECT_EQ(TemplatePosition(99), "100");
}

}  // namespace
}  // namespace vexlo
