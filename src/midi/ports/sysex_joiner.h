#pragma once

#include <cstddef>
#include <vector>

#include "core/bytes.h"
#include "midi/messages.h"

namespace vexlo {

// The longest SysEx taken, F0 to F7: the longest message the
// instrument sends (both sound banks in one dump) and a margin. A sender that
// never ends its SysEx costs no more memory than this.
inline constexpr std::size_t kLongestHeldSysex = msg::kSoundBanksDumpLength + 4096;

// Turns the pieces a MIDI driver delivers into whole messages. A SysEx may
// arrive whole or in pieces; a piece that starts with F0 and lacks F7 is held
// until the continuation ending in F7 arrives. Real-time bytes (F8..FF) inside
// a SysEx come out as messages of their own without disturbing it; any other
// status byte ends the SysEx unfinished, and the held bytes are dropped. So
// is a SysEx that grows past kLongestHeldSysex, with the data bytes that
// follow it up to the next status byte.
class SysexJoiner {
 public:
  // The whole messages completed by `piece`, oldest first. With `seen`, it
  // also gets, in the order of the bytes, each of those messages and each run
  // of bytes thrown away: data bytes and an F7 outside any message, and the
  // bytes of a SysEx dropped unfinished or for its length.
  std::vector<Bytes> Feed(const Bytes& piece, std::vector<Bytes>* seen = nullptr);
  // Forgets an unfinished SysEx.
  void Reset();
  bool Holding() const { return in_sysex_; }
  // How many SysEx were dropped for their length since the last call.
  std::size_t TakeOverlong();
  // How many SysEx another status byte ended unfinished since the last call.
  std::size_t TakeUnfinished();

 private:
  Bytes held_;
  bool in_sysex_ = false;
  std::size_t overlong_ = 0;
  std::size_t unfinished_ = 0;
};

}  // namespace vexlo
