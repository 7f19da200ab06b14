/*
 * Checks the texts shown for multi parameter values, the status line built from an instrument, a
 * parameter index and a value, and the test that a bank of multi records is complete. The status
 * line reuses the value texts, so a channel byte of 1 reads Omni in both places. An index with no
 * name falls back to Value and its number.
 */
#include "multi/multi_ops.h"

#include <gtest/gtest.h>

#include <string>

#include "multi/multi_record.h"

namespace vexlo {
namespace {

// Worked values: channel bytes 2 to 17 show MIDI channels 1 to 16. Panning shows its distance from
// 64, so 0 is L64 and 127 is R63. Tempo 1 to 121 is 46 plus twice the value in bpm, so 37 gives
// 120. A controller value of 121 shows GLB.
TEST(MultiTexts, ChannelPanningTempoAndController) {
  struct Case {
    std::string shown;
    std::string expected;
  };
  const Case cases[] = {
      {MultiChannelText(0), "Glob"},    {MultiChannelText(1), "Omni"},     {MultiChannelText(2), "1"},
      {MultiChannelText(17), "16"},     {MultiPanningText(0), "L64"},      {MultiPanningText(63), "L1"},
      {MultiPanningText(64), "CNT"},    {MultiPanningText(65), "R1"},      {MultiPanningText(127), "R63"},
      {MultiTempoText(0), "EXT"},       {MultiTempoText(1), "48 bpm"},     {MultiTempoText(37), "120 bpm"},
      {MultiTempoText(121), "288 bpm"}, {MultiControllerText(0, 121), " W:GLB"},
      {MultiControllerText(0, 120), " W:120"}, {MultiControllerText(1, 4), " X:4"},
      {MultiControllerText(2, 0), " Y:0"},     {MultiControllerText(3, 121), " Z:GLB"},
      {MultiPanModText(0), "OFF"},      {MultiPanModText(1), "ON"},        {MultiPanModText(2), "INV"},
      {MultiOutputText(0), "Main"},     {MultiOutputText(1), "Sub"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);
}

// Instruments are shown one higher than their index. Transpose shows the byte less 64, so 16 reads
// -48.
TEST(MultiTexts, StatusLineNamesTheInstrumentTheValueAndItsText) {
  const struct {
    int instrument, index, value;
    const char* text;
  } cases[] = {
      {2, kInstVolume, 100, " [Inst 3] Volume = 100"},
      {0, kInstTranspose, 16, " [Inst 1] Transpose = -48"},
      {7, kInstChannel, 1, " [Inst 8] Channel = Omni"},
      {1, kInstKeyLow, 60, " [Inst 2] Key Low = C3"},
      {4, kInstPanning, 64, " [Inst 5] Panning = CNT"},
      {3, kInstBank, 1, " [Inst 4] Bank = B"},
      {3, kInstSound, 0, " [Inst 4] Sound = 1"},
      {kMultiCommonLocation, kMultiVolume, 77, " [Multi] Volume = 77"},
      {kMultiCommonLocation, kMultiControllerW + 2, kMultiUseGlobalController, " [Multi] Controller Y = GLB"},
      {kMultiCommonLocation, kMultiArpTempo, 37, " [Multi] Arp Tempo = 120 bpm"},
      {5, 10, 3, " [Inst 6] Value 10 = 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(MultiParameterStatusText(c.instrument, c.index, c.value), c.text);
}

// A record that is empty, one byte too long or one byte too short makes the whole bank incomplete.
TEST(MultiOps, BankIsCompleteOnlyWithEveryRecordWhole) {
  MultiBank bank;
  bank.fill(InitMultiRecord());
  EXPECT_TRUE(IsMultiBankComplete(bank));
  bank[127].clear();
  EXPECT_FALSE(IsMultiBankComplete(bank));
  bank[127] = InitMultiRecord() + "x";
  EXPECT_FALSE(IsMultiBankComplete(bank));
  bank[127] = InitMultiRecord();
  bank[0].pop_back();
  EXPECT_FALSE(IsMultiBankComplete(bank));
}

}  // namespace
}  // namespace vexlo
