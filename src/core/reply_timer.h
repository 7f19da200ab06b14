#pragma once

namespace vexlo {

// A one-shot timer that model code starts while it waits for a reply. The
// window layer runs a real one; tests fire it by hand.
class ReplyTimer {
 public:
  virtual ~ReplyTimer() = default;
  virtual void Start(int milliseconds) = 0;
  virtual void Stop() = 0;
};

}  // namespace vexlo
