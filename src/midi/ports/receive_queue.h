#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "core/bytes.h"
#include "midi/ports/sysex_joiner.h"

namespace vexlo {

// The receiving end shared by every input backend: joins arriving pieces into
// whole messages, drops timing clock, MTC quarter frames, F9 and active
// sensing, and queues the rest for Drain. Receive runs on the MIDI thread,
// Drain on the user-interface thread.
class ReceiveQueue {
 public:
  // Returns true when at least one message was queued; the caller then
  // notifies once.
  bool Receive(const Bytes& piece);
  std::vector<Bytes> Drain();

  // While disabled, arriving pieces are dropped, and so is a SysEx that began
  // before: only messages that arrived whole while enabled are queued.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }

  // Forgets an unfinished SysEx (the port was closed).
  void Reset();

 private:
  std::mutex mutex_;
  SysexJoiner joiner_;
  std::vector<Bytes> queue_;
  std::atomic<bool> enabled_ = true;
};

}  // namespace vexlo
