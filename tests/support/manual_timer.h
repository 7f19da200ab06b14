#pragma once

#include "core/reply_timer.h"

namespace vexlo::test {

// A reply timer the test fires by hand; it tells whether it runs and for how long.
class ManualTimer : public ReplyTimer {
 public:
  void Start(int ms) override { running_ms = ms; }
  void Stop() override { running_ms = 0; }
  int running_ms = 0;
};

}  // namespace vexlo::test
