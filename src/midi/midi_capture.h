#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

// The three ports the program talks through.
enum class MidiPortRole { kInstrumentIn, kKeyboardIn, kInstrumentOut };

// "in  instrument", "in  keyboard", "out instrument": the same width.
std::string_view PortRoleText(MidiPortRole port);

struct CapturedMessage {
  std::uint64_t serial = 0;        // counts every message recorded, from 0
  std::int64_t microseconds = 0;   // since the capture began
  MidiPortRole port = MidiPortRole::kInstrumentIn;
  Bytes bytes;
};
using CapturedPtr = std::shared_ptr<const CapturedMessage>;

// The last messages in and out, for the MIDI monitor: a ring of at most
// kMessageLimit messages and kByteLimit bytes, the oldest going first, and
// how many went. Record is called on the MIDI threads and the user-interface
// thread alike and only appends under a short lock, so it never holds up a
// port; readers take what came since they last looked.
class MidiCapture {
 public:
  static constexpr std::size_t kMessageLimit = 100000;
  // A thousand dumps of both sound banks: the count, not this, is the limit
  // for all but a stream of bank dumps.
  static constexpr std::size_t kByteLimit = 64u << 20;

  MidiCapture();

  void Record(MidiPortRole port, const Bytes& bytes);

  struct Taken {
    std::vector<CapturedPtr> messages;  // oldest first
    std::uint64_t oldest_kept = 0;      // serial of the oldest message the ring still holds
    std::uint64_t next = 0;             // serial the next message will have
    std::uint64_t dropped = 0;          // pushed out of the ring since the start or the last Clear
  };
  // The messages the ring holds from serial `from` on (all it holds when
  // `from` was pushed out), at most `limit` of them.
  Taken Since(std::uint64_t from, std::size_t limit = kMessageLimit) const;

  // Forgets every message held and the count of those dropped.
  void Clear();

 private:
  const std::chrono::steady_clock::time_point start_;
  mutable std::mutex mutex_;
  std::deque<CapturedPtr> ring_;
  std::size_t bytes_ = 0;
  std::uint64_t next_ = 0;
  std::uint64_t dropped_ = 0;
};

}  // namespace vexlo
