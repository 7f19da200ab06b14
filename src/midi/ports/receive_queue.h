#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "core/bytes.h"
#include "midi/midi_input.h"
#include "midi/ports/sysex_joiner.h"

namespace vexlo {

// The receiving end shared by every input backend: joins arriving pieces into
// whole messages, drops timing clock, MTC quarter frames, F9 and active
// sensing, and queues the rest for Drain. Receive runs on the MIDI thread,
// Drain on the user-interface thread.
//
// The MIDI thread never waits for the user-interface thread: when what waits
// in the queue would pass kQueuedBytesLimit, the oldest messages make room.
// The newest carry the instrument's present state and the answer to the last
// request.
class ReceiveQueue {
 public:
  // Sixty-four dumps of both sound banks: far more than a MIDI cable carries
  // while the user-interface thread is busy for a few seconds.
  static constexpr std::size_t kQueuedBytesLimit = 64 * msg::kSoundBanksDumpLength;

  // Returns true when at least one message was queued or dropped; the caller
  // then notifies once. `tap`, when set, sees what was taken and thrown away
  // (MidiInput::SetTap), after the queue's lock is let go.
  bool Receive(const Bytes& piece, const MessageTap& tap = {});
  std::vector<Bytes> Drain();
  // What was dropped since the last call.
  MidiInput::Drops TakeDrops();

  // While disabled, arriving pieces are dropped, and so is a SysEx that began
  // before: only messages that arrived whole while enabled are queued.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }

  // Forgets an unfinished SysEx (the port was closed).
  void Reset();

 private:
  void Queue(Bytes message);

  std::mutex mutex_;
  SysexJoiner joiner_;
  std::deque<Bytes> queue_;
  std::size_t queued_bytes_ = 0;
  MidiInput::Drops drops_;
  std::atomic<bool> enabled_ = true;
};

}  // namespace vexlo
