#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

// Sees bytes as an input takes them (see MidiInput::SetTap).
using MessageTap = std::function<void(const Bytes&)>;

// An input (from the instrument, or from a keyboard controller). Messages are
// queued on the MIDI thread; the notifier is called once per batch from that
// thread and must only hand over to the user-interface thread, where Drain()
// takes the whole queue. Timing clock, active sensing and MTC quarter frames
// are filtered out.
class MidiInput {
 public:
  virtual ~MidiInput() = default;

  virtual std::vector<std::string> ListDevices() = 0;
  virtual bool Open(int index, std::string& error) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // While disabled, arriving messages are discarded (file dialogs switch it off).
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;

  // Every queued message, oldest first: a SysEx whole from F0 to F7, or a
  // channel message with its status byte and data bytes.
  virtual std::vector<Bytes> Drain() = 0;

  // What an input dropped rather than queue, counted since the last call: a
  // SysEx longer than any the instrument sends, a SysEx another status byte
  // ended before its F7, and messages the queue had no room for while the
  // user-interface thread was busy.
  struct Drops {
    std::size_t overlong_sysex = 0;
    std::size_t unfinished_sysex = 0;
    std::size_t overflowed = 0;
    bool Any() const { return overlong_sysex != 0 || unfinished_sysex != 0 || overflowed != 0; }
  };
  // An input that never drops keeps this.
  virtual Drops TakeDrops() { return {}; }

  // Called (possibly on another thread) when messages have been queued; errors
  // too may be reported on that thread. Set both before opening.
  void SetNotifier(std::function<void()> notifier) { notifier_ = std::move(notifier); }
  void SetErrorHandler(std::function<void(const std::string&)> handler) { on_error_ = std::move(handler); }
  // Called on the MIDI thread with every message the input takes while
  // enabled, before anything is filtered or dropped for room, and with every
  // run of bytes it throws away outside a message; in the order of the bytes.
  // It must only hand over, as the notifier does. Set before opening.
  void SetTap(MessageTap tap) { tap_ = std::move(tap); }

 protected:
  void Notify() const {
    if (notifier_) notifier_();
  }
  // What a backend passes to its ReceiveQueue: empty when nobody listens.
  const MessageTap& Tap() const { return tap_; }
  void ReportError(const std::string& text) const {
    if (on_error_) on_error_(text);
  }

 private:
  std::function<void()> notifier_;
  std::function<void(const std::string&)> on_error_;
  MessageTap tap_;
};

}  // namespace vexlo
