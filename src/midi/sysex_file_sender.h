#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "midi/midi_output.h"

namespace vexlo {

// The messages of a ".syx" file sent one per tick of a timer, paced as the
// bulk transfer paces records. The window owns the timer; this says what
// each tick does. Stop pauses; Start goes on with the next message.
class SysexFileSender {
 public:
  enum class State { kIdle, kRunning, kPaused };

  struct Step {
    enum class What {
      kNothing,     // not running
      kSent,        // a message went out
      kFinished,    // every message is out; back to idle
      kPortClosed,  // the output is closed: paused before the message, nothing sent
    };
    What what = What::kNothing;
    std::string status;
    std::size_t sent = 0;  // messages out so far, for the progress bar
  };

  // Idle before the first of these.
  explicit SysexFileSender(std::vector<Bytes> messages = {}) : messages_(std::move(messages)) {}

  State GetState() const { return state_; }
  std::size_t Count() const { return messages_.size(); }
  std::size_t Sent() const { return next_; }

  // Idle: from the first message; paused: on from the next one.
  void Start();
  // Running: pauses; paused: back to idle at the first message.
  void Stop();
  Step Tick(MidiOutput& output);

 private:
  std::vector<Bytes> messages_;
  State state_ = State::kIdle;
  std::size_t next_ = 0;
};

}  // namespace vexlo
