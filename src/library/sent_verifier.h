#pragma once

#include <functional>
#include <vector>

#include "core/bytes.h"
#include "core/reply_timer.h"
#include "midi/incoming_handler.h"
#include "midi/midi_output.h"
#include "library/sent_check.h"

namespace vexlo {

// Fetches sent dumps back on the user-interface thread, one record at a
// time, and compares them (SentCheck). The answers are taken aside before
// the dispatch: none of them reaches the working banks, the Phantom banks or
// the wave stores, not even one that comes after the check has ended.
class SentVerifier : public AnswerTaker {
 public:
  // `changed` is called after each record checked and when the check ends
  // by itself, not from Start or Stop.
  SentVerifier(IncomingHandler& incoming, MidiOutput& output, ReplyTimer& timer, std::function<void()> changed);
  ~SentVerifier() override;
  SentVerifier(const SentVerifier&) = delete;
  SentVerifier& operator=(const SentVerifier&) = delete;

  void Start(std::vector<Bytes> sent);
  // Ends a running check where it is ("..., then it was stopped").
  void Stop();
  bool Running() const { return running_; }
  const SentCheck& Check() const { return check_; }

  // The timer ran out before the record asked for came back.
  void TimedOut();

  bool TakeAnswer(const Bytes& message) override;

 private:
  void AskNext();
  void Ended();

  IncomingHandler& incoming_;
  MidiOutput& output_;
  ReplyTimer& timer_;
  std::function<void()> changed_;
  SentCheck check_;
  bool running_ = false;
  // Dumps whose record was asked for and has not come back yet.
  std::vector<Bytes> awaited_;
};

}  // namespace vexlo
