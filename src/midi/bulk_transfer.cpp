/*
 * Steps a bulk send to the MIDI output, one record per Tick: either every sound of the sound banks
 * or every multi of the multi bank, or a given list of dumps sent again. Start and StartAgain set
 * the state to running. Stop pauses a running transfer and resets any other. Tick pauses itself
 * when the output is closed, so the same record is tried again after Start. Each Step carries a
 * status text, a progress value and the dump sent.
 */
#include "midi/bulk_transfer.h"

#include "core/texts.h"
#include "midi/write_ops.h"
#include "multi/multi_record.h"

namespace vexlo {

namespace {

std::string SoundText(const Workspace& workspace, int bank, int number) {
  return "Bn:" + std::to_string(bank) + " Snd:" + std::to_string(number) + " / " +
         PrintableName(SoundName(workspace.sound_banks[bank][number]));
}

std::string MultiText(const Workspace& workspace, int number) {
  return "Multi:" + std::to_string(number) + " / " + PrintableName(MultiName(workspace.multi_bank[number]));
}

}  // namespace

int BulkTransfer::ProgressMaximum() const {
  // During a resend the bar counts the dumps in the list; otherwise it is a fixed 257 for sounds
  // or 128 for multis.
  if (!again_.empty()) return static_cast<int>(again_.size());
  return kind_ == Kind::kSounds ? 257 : 128;
}

void BulkTransfer::Start() {
  // Only a start from idle goes back to the first record; from paused, the position and any resend
  // list are kept.
  if (state_ == State::kIdle) {
    bank_ = 0;
    number_ = 0;
    again_.clear();
  }
  state_ = State::kRunning;
}

void BulkTransfer::StartAgain(std::vector<Bytes> dumps) {
  // Ignored unless idle, and an empty list starts nothing.
  if (state_ != State::kIdle || dumps.empty()) return;
  again_ = std::move(dumps);
  next_again_ = 0;
  state_ = State::kRunning;
}

void BulkTransfer::Stop() {
  // The first Stop pauses and keeps the position; a Stop while paused or idle resets to the start.
  if (state_ == State::kRunning) {
    state_ = State::kPaused;
  } else {
    state_ = State::kIdle;
    bank_ = 0;
    number_ = 0;
    again_.clear();
  }
}

BulkTransfer::Step BulkTransfer::Tick(const Workspace& workspace, MidiOutput& output) {
  if (state_ != State::kRunning) return {};
  if (!again_.empty()) return TickAgain(workspace, output);
  const int last_bank = kind_ == Kind::kSounds ? kBankCount - 1 : 0;
  // Multis use bank 0 only and end after kMultiCount records; sounds end after the last bank.
  if (bank_ > last_bank || (kind_ == Kind::kMultis && number_ >= kMultiCount)) {
    state_ = State::kIdle;
    bank_ = 0;
    number_ = 0;
    return {Step::What::kFinished, {}, 0, {}};
  }
  // Moving to the next bank costs one tick that sends nothing and returns an empty step.
  if (number_ >= kSoundsPerBank) {
    ++bank_;
    number_ = 0;
    return {};
  }
  Step step = Send(workspace, output, bank_, number_);
  // A closed port leaves number_ unchanged, so the next run retries the same record.
  if (step.what == Step::What::kPortClosed) {
    state_ = State::kPaused;
  } else {
    ++number_;
  }
  return step;
}

std::string BulkTransfer::ManualText(const Workspace& workspace, int v) const {
  // For sounds, v is a flat index: v = 2 * kSoundsPerBank + 5 names bank 2, sound 5.
  if (kind_ == Kind::kSounds) return "Send - " + SoundText(workspace, v / kSoundsPerBank, v % kSoundsPerBank);
  return "Send - " + MultiText(workspace, v);
}

BulkTransfer::Step BulkTransfer::SendManual(const Workspace& workspace, MidiOutput& output, int v) const {
  if (v < 0 || v > ManualMaximum()) return {};
  return kind_ == Kind::kSounds ? Send(workspace, output, v / kSoundsPerBank, v % kSoundsPerBank)
                                : Send(workspace, output, 0, v);
}

BulkTransfer::Step BulkTransfer::TickAgain(const Workspace& workspace, MidiOutput& output) {
  if (next_again_ >= again_.size()) {
    state_ = State::kIdle;
    again_.clear();
    return {Step::What::kFinished, {}, 0, {}};
  }
  const Bytes& dump = again_[next_again_];
  // Every dump carries its bank (sounds) and number in bytes 5 and 6.
  const int bank = ByteAt(dump, 5);
  const int number = ByteAt(dump, 6);
  const std::string what =
      kind_ == Kind::kSounds ? SoundText(workspace, bank, number) : MultiText(workspace, number);
  if (!output.IsOpen()) {
    state_ = State::kPaused;
    return {Step::What::kPortClosed, "Stopped before " + what + ": the MIDI output is closed", 0, {}};
  }
  output.SendSysex(dump);
  ++next_again_;
  // The progress value is the count sent so far, 1 after the first dump of the list.
  return {Step::What::kSent, "Sending again " + what, static_cast<int>(next_again_), dump};
}

BulkTransfer::Step BulkTransfer::Send(const Workspace& workspace, MidiOutput& output, int bank, int number) const {
  const std::string what = kind_ == Kind::kSounds ? SoundText(workspace, bank, number) : MultiText(workspace, number);
  if (!output.IsOpen()) return {Step::What::kPortClosed, "Stopped before " + what + ": the MIDI output is closed", 0, {}};
  if (kind_ == Kind::kSounds) {
    Bytes dump = WriteSound(workspace, output, workspace.sound_banks[bank][number], bank, number);
    // The progress value is bank * 127 + number: bank 1, sound 3 gives 130.
    return {Step::What::kSent, "Sending " + what, bank * 127 + number, std::move(dump)};
  }
  Bytes dump = WriteMulti(workspace, output, workspace.multi_bank[number], number);
  return {Step::What::kSent, "Sending " + what, number, std::move(dump)};
}

}  // namespace vexlo
