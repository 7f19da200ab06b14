#include "multi/multi_ops.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/sysex_checksum.h"
#include "multi/multi_record.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

using test::BytesOf;

class Recorder : public MidiOutput {
 public:
  std::vector<std::string> ListDevices() override { return {}; }
  bool Open(int, std::string&) override { return true; }
  void Close() override {}
  bool IsOpen() const override { return true; }
  void SendSysex(const Bytes& m) override { sent.push_back(m); }
  void SendChannel(int, int, int) override {}
  const Bytes& LastMessage() const override { return sent.back(); }
  std::vector<Bytes> sent;
};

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

TEST(MultiOps, SendMultiParameterAddressesInstrumentOrCommonValues) {
  Workspace ws;
  ws.settings.device_id = 5;
  Recorder out;
  SendMultiParameter(ws, out, 3, kInstStatus, 1);
  SendMultiParameter(ws, out, kMultiCommonLocation, kMultiVolume, 90);
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0], BytesOf({0xF0, 0x3E, 0x0E, 0x05, 0x21, 0x03, 0x07, 0x01, 0xF7}));
  EXPECT_EQ(out.sent[1], BytesOf({0xF0, 0x3E, 0x0E, 0x05, 0x21, 0x20, 0x00, 90, 0xF7}));
}

TEST(MultiOps, SendMultiToEditBufferSendsTheDumpOfAWholeRecordOnly) {
  Workspace ws;
  ws.settings.device_id = 2;
  Recorder out;
  const Bytes& record = InitMultiRecord();
  ASSERT_TRUE(SendMultiToEditBuffer(ws, out, record));
  ASSERT_EQ(out.sent.size(), 1u);
  const Bytes& dump = out.sent[0];
  ASSERT_EQ(dump.size(), 265u);
  EXPECT_EQ(dump.substr(0, 7), BytesOf({0xF0, 0x3E, 0x0E, 0x02, 0x11, 0x20, 0x00}));
  EXPECT_EQ(dump.substr(7, 256), record);
  EXPECT_EQ(ByteAt(dump, 263), SysexChecksum(record));
  EXPECT_EQ(ByteAt(dump, 264), 0xF7);

  EXPECT_FALSE(SendMultiToEditBuffer(ws, out, record.substr(0, 255)));
  EXPECT_FALSE(SendMultiToEditBuffer(ws, out, Bytes()));
  EXPECT_EQ(out.sent.size(), 1u);
}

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
