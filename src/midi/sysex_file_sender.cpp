/*
 * Sends a list of SysEx messages one per Tick. Start, Stop and Tick move it between idle, running
 * and paused. next_ is both the index to send and the count already sent.
 */
#include "midi/sysex_file_sender.h"

namespace vexlo {

namespace {

// "message 3 of 300 (265 bytes)"
std::string MessageText(std::size_t index, std::size_t count, const Bytes& message) {
  return "message " + std::to_string(index + 1) + " of " + std::to_string(count) + " (" +
         std::to_string(message.size()) + " bytes)";
}

}  // namespace

void SysexFileSender::Start() {
  if (messages_.empty()) return;
  // Only an idle sender restarts from the first message. Paused and running ones keep their place.
  if (state_ == State::kIdle) next_ = 0;
  state_ = State::kRunning;
}

void SysexFileSender::Stop() {
  if (state_ == State::kRunning) {
    state_ = State::kPaused;
  } else {
    state_ = State::kIdle;
    next_ = 0;
  }
}

SysexFileSender::Step SysexFileSender::Tick(MidiOutput& output) {
  if (state_ != State::kRunning) return {};
  // Completion comes on the tick after the last send. With 3 messages, ticks 1 to 3 send and tick
  // 4 reports "Sent all 3 messages".
  if (next_ >= messages_.size()) {
    state_ = State::kIdle;
    const std::size_t sent = next_;
    next_ = 0;
    return {Step::What::kFinished, "Sent all " + std::to_string(sent) + " messages", sent};
  }
  const Bytes& message = messages_[next_];
  const std::string what = MessageText(next_, messages_.size(), message);
  // A closed port pauses without advancing, so the next Start resends this same message.
  if (!output.IsOpen()) {
    state_ = State::kPaused;
    return {Step::What::kPortClosed, "Stopped before " + what + ": the MIDI output is closed", next_};
  }
  output.SendSysex(message);
  ++next_;
  return {Step::What::kSent, "Sending " + what, next_};
}

}  // namespace vexlo
