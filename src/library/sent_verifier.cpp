#include "library/sent_verifier.h"

#include <algorithm>

namespace vexlo {

SentVerifier::SentVerifier(IncomingHandler& incoming, MidiOutput& output, ReplyTimer& timer,
                           std::function<void()> changed)
    : incoming_(incoming), output_(output), timer_(timer), changed_(std::move(changed)) {
  incoming_.AddTaker(*this);
}

SentVerifier::~SentVerifier() {
  timer_.Stop();
  incoming_.RemoveTaker(*this);
}

void SentVerifier::Start(std::vector<Bytes> sent) {
  check_ = SentCheck(std::move(sent));
  running_ = true;
  AskNext();
}

void SentVerifier::Stop() {
  if (!running_) return;
  check_.Fail("it was stopped");
  Ended();
}

void SentVerifier::TimedOut() {
  if (!running_) {
    // The late answers had their time: what comes now is the user's own.
    awaited_.clear();
    return;
  }
  const auto seconds = AnswerTimeout(check_.Current().size()).count() / 1000;
  check_.Fail("no answer with " + DumpLabel(check_.Current()) + " within " + std::to_string(seconds) + " seconds");
  Ended();
  changed_();
}

bool SentVerifier::TakeAnswer(const Bytes& message) {
  const auto awaited =
      std::find_if(awaited_.begin(), awaited_.end(), [&](const Bytes& dump) { return AnswersDump(dump, message); });
  if (awaited == awaited_.end()) return false;
  awaited_.erase(awaited);
  if (!running_ || !AnswersDump(check_.Current(), message)) return true;
  timer_.Stop();
  check_.Take(message);
  AskNext();
  changed_();
  return true;
}

void SentVerifier::AskNext() {
  if (check_.Done()) {
    Ended();
    return;
  }
  if (!output_.IsOpen()) {
    check_.Fail("the MIDI output is closed");
    Ended();
    return;
  }
  awaited_.push_back(check_.Current());
  output_.SendSysex(check_.Request());
  timer_.Start(static_cast<int>(AnswerTimeout(check_.Current().size()).count()));
}

void SentVerifier::Ended() {
  running_ = false;
  // A request still out is answered late, if at all: its answer is taken
  // aside for one more answer time, and no longer, so that the record the
  // user asks for later is not taken from them.
  if (awaited_.empty()) {
    timer_.Stop();
  } else {
    timer_.Start(static_cast<int>(AnswerTimeout(awaited_.back().size()).count()));
  }
}

}  // namespace vexlo
