#pragma once

#include <cstddef>
#include <functional>

#include "core/bytes.h"
#include "midi/incoming_handler.h"

namespace vexlo {

// Records every SysEx message from the instrument while it is added to the
// incoming handler's takers, for a ".syx" file: dumps started on the
// instrument's own panel. What it takes goes no further, so a recording
// changes no bank slot and no sound under edit.
class SysexRecorder : public AnswerTaker {
 public:
  // `recorded` is called after each message taken.
  explicit SysexRecorder(std::function<void()> recorded = {}) : recorded_callback_(std::move(recorded)) {}

  bool TakeAnswer(const Bytes& message) override;

  // The messages back to back, as a ".syx" file holds them.
  const Bytes& Recorded() const { return recorded_; }
  std::size_t Count() const { return count_; }
  void Clear();

 private:
  std::function<void()> recorded_callback_;
  Bytes recorded_;
  std::size_t count_ = 0;
};

}  // namespace vexlo
