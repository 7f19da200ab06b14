/*
 * Tests BulkTransfer, which sends the workspace's sound banks or multi bank to a MIDI output as
 * one dump per Tick. It supports start, pause, continue, reset on a second stop, and a single
 * manual send. The fixture gives every record its own name and byte. It opens a RecordingOutput
 * that keeps each message sent, so tests compare that list with the expected dumps. RunOut ticks
 * while the transfer runs and returns each Step, with its what, status and progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/texts.h"
#include "core/workspace.h"
#include "midi/bulk_transfer.h"
#include "midi/dispatch_recorders.h"
#include "midi/messages.h"
#include "midi/ports/recording_output.h"
#include "multi/multi_record.h"

namespace vexlo {
namespace {

using testing::NamedRecord;
using What = BulkTransfer::Step::What;

class BulkTransferTest : public ::testing::Test {
 protected:
  BulkTransferTest() {
    for (int bank = 0; bank < kBankCount; ++bank) {
      // Each sound is named by its bank row, and byte n makes its dump differ from its
      // neighbours'.
      for (int n = 0; n < kSoundsPerBank; ++n) ws_.sound_banks[bank][n] = NamedRecord(BankRowText(bank, n), static_cast<char>(n));
    }
    for (int n = 0; n < kMultiCount; ++n) {
      ws_.multi_bank[n] = Bytes(kRecordSize, 0x01);
      // Multi n is named with NumberTexts()[n], so multi 5 shows as Multi 006 in the status.
      ws_.multi_bank[n].replace(kMultiNameOffset, kMultiNameLength, "Multi " + NumberTexts()[n] + "       ");
    }
    std::string error;
    output_.Open(0, error);
  }

  // Ticks until the transfer is no longer running; the steps in order.
  std::vector<BulkTransfer::Step> RunOut(BulkTransfer& transfer) {
    std::vector<BulkTransfer::Step> steps;
    // The cap of 1000 steps stops a transfer that never leaves running from hanging the test.
    while (transfer.GetState() == BulkTransfer::State::kRunning && steps.size() < 1000) {
      steps.push_back(transfer.Tick(ws_, output_));
    }
    return steps;
  }

  Workspace ws_;
  RecordingOutput output_;
};

TEST_F(BulkTransferTest, SoundBanksGoInOrderOnePerTickWithNothingAtTheBankChangeOrAfterTheLast) {
  BulkTransfer transfer(BulkTransfer::Kind::kSounds);
  // An idle transfer sends nothing on a tick.
  EXPECT_EQ(transfer.Tick(ws_, output_).what, What::kNothing);  // idle: the timer is off
  transfer.Start();
  const std::vector<BulkTransfer::Step> steps = RunOut(transfer);

  // 259 = 128 bank A dumps, 1 empty step at the bank change, 128 bank B dumps, 1 empty step after
  // the last, and the finish.
  ASSERT_EQ(steps.size(), 259u);
  std::vector<Bytes> expected;
  for (int bank = 0; bank < kBankCount; ++bank) {
    for (int n = 0; n < kSoundsPerBank; ++n) expected.push_back(msg::SoundDump(0, bank, n, ws_.sound_banks[bank][n]));
  }
  EXPECT_EQ(output_.Messages(), expected);
  EXPECT_EQ(steps[128].what, What::kNothing);   // the bank change
  EXPECT_EQ(steps[257].what, What::kNothing);   // past B128
  EXPECT_EQ(steps[258].what, What::kFinished);
  EXPECT_EQ(transfer.GetState(), BulkTransfer::State::kIdle);

  EXPECT_EQ(steps[0].status, "Sending Bn:0 Snd:0 / A001            ");
  EXPECT_EQ(steps[0].progress, 0);
  EXPECT_EQ(steps[129].status, "Sending Bn:1 Snd:0 / B001            ");
  EXPECT_EQ(steps[129].progress, 127);
  EXPECT_EQ(steps[256].progress, 254);
  // Progress never passes the maximum the transfer reports.
  EXPECT_LE(steps[256].progress, transfer.ProgressMaximum());
}

TEST_F(BulkTransferTest, MultiBankGoesInOrderThenEnds) {
  BulkTransfer transfer(BulkTransfer::Kind::kMultis);
  transfer.Start();
  const std::vector<BulkTransfer::Step> steps = RunOut(transfer);
  // One bank: 128 dumps and the finish, with no empty step between.
  ASSERT_EQ(steps.size(), 129u);
  const std::vector<Bytes> sent = output_.Messages();
  ASSERT_EQ(sent.size(), 128u);
  for (int n = 0; n < kMultiCount; ++n) EXPECT_EQ(sent[n], msg::MultiDump(0, 0, n, ws_.multi_bank[n]));
  EXPECT_EQ(steps[5].status, "Sending Multi:5 / Multi 006       ");
  EXPECT_EQ(steps[5].progress, 5);
  EXPECT_EQ(steps[128].what, What::kFinished);
}

TEST_F(BulkTransferTest, PauseContinueAndReset) {
  BulkTransfer transfer(BulkTransfer::Kind::kSounds);
  transfer.Start();
  for (int i = 0; i < 10; ++i) transfer.Tick(ws_, output_);  // A001..A010
  // A first Stop while running pauses, keeping the position.
  transfer.Stop();
  EXPECT_EQ(transfer.GetState(), BulkTransfer::State::kPaused);
  EXPECT_EQ(transfer.Tick(ws_, output_).what, What::kNothing);
  EXPECT_EQ(output_.Messages().size(), 10u);

  // Start from paused continues at index 10, which is A011.
  transfer.Start();  // Continue
  transfer.Tick(ws_, output_);
  EXPECT_EQ(output_.Messages().back(), msg::SoundDump(0, 0, 10, ws_.sound_banks[0][10]));  // A011

  transfer.Stop();  // pause
  // A second Stop while paused resets to idle, so the next Start begins again at A001.
  transfer.Stop();  // reset
  EXPECT_EQ(transfer.GetState(), BulkTransfer::State::kIdle);
  transfer.Start();
  transfer.Tick(ws_, output_);
  EXPECT_EQ(output_.Messages().back(), msg::SoundDump(0, 0, 0, ws_.sound_banks[0][0]));  // A001 again
}

TEST_F(BulkTransferTest, ClosedPortPausesBeforeTheRecordAndContinueSendsIt) {
  BulkTransfer transfer(BulkTransfer::Kind::kSounds);
  transfer.Start();
  for (int i = 0; i < 3; ++i) transfer.Tick(ws_, output_);
  output_.Close();
  // The closed port fails the tick before A004 is sent. The transfer pauses at that record, so
  // continuing sends index 3.
  const BulkTransfer::Step failed = transfer.Tick(ws_, output_);
  EXPECT_EQ(failed.what, What::kPortClosed);
  EXPECT_EQ(failed.status, "Stopped before Bn:0 Snd:3 / A004            : the MIDI output is closed");
  EXPECT_EQ(transfer.GetState(), BulkTransfer::State::kPaused);
  EXPECT_EQ(output_.Messages().size(), 3u);

  std::string error;
  output_.Open(0, error);
  transfer.Start();
  transfer.Tick(ws_, output_);
  EXPECT_EQ(output_.Messages().back(), msg::SoundDump(0, 0, 3, ws_.sound_banks[0][3]));
}

TEST_F(BulkTransferTest, ManualPositionNamesAndSendsOneRecord) {
  BulkTransfer sounds(BulkTransfer::Kind::kSounds);
  // Position 200 is bank 1, row 200 - 128 = 72, which is B073.
  EXPECT_EQ(sounds.ManualText(ws_, 200), "Send - Bn:1 Snd:72 / B073            ");
  const BulkTransfer::Step step = sounds.SendManual(ws_, output_, 200);
  EXPECT_EQ(step.status, "Sending Bn:1 Snd:72 / B073            ");
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{msg::SoundDump(0, 1, 72, ws_.sound_banks[1][72])});
  // 256 is past the last sound, so nothing is sent. A manual send never starts the transfer.
  EXPECT_EQ(sounds.SendManual(ws_, output_, 256).what, What::kNothing);
  EXPECT_EQ(sounds.GetState(), BulkTransfer::State::kIdle);

  BulkTransfer multis(BulkTransfer::Kind::kMultis);
  EXPECT_EQ(multis.ManualText(ws_, 127), "Send - Multi:127 / Multi 128       ");
  multis.SendManual(ws_, output_, 127);
  EXPECT_EQ(output_.Messages().back(), msg::MultiDump(0, 0, 127, ws_.multi_bank[127]));
  // 127 is the last multi, and 128 is out of range.
  EXPECT_EQ(multis.SendManual(ws_, output_, 128).what, What::kNothing);
}

}  // namespace
}  // namespace vexlo
