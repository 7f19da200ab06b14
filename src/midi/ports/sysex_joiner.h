#pragma once

#include <vector>

#include "core/bytes.h"

namespace vexlo {

// Turns the pieces a MIDI driver delivers into whole messages. A SysEx may
// arrive whole or in pieces; a piece that starts with F0 and lacks F7 is held
// until the continuation ending in F7 arrives. Real-time bytes (F8..FF) inside
// a SysEx come out as messages of their own without disturbing it; any other
// status byte ends the SysEx unfinished, and the held bytes are dropped.
class SysexJoiner {
 public:
  // The whole messages completed by `piece`, oldest first.
  std::vector<Bytes> Feed(const Bytes& piece);
  // Forgets an unfinished SysEx.
  void Reset();
  bool Holding() const { return in_sysex_; }

 private:
  Bytes held_;
  bool in_sysex_ = false;
};

}  // namespace vexlo
