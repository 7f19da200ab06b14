#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "midi/midi_input.h"
#include "midi/midi_output.h"

// The plumbing of vexlo-cli's MIDI commands: ports found by name, requests
// answered by dumps that are checked before anything is kept, and records
// sent one by one at a delay.
namespace vexlo::cli {

// Opens the output or input whose name is NAME, or the one name that contains
// it (case ignored). On failure `error` says why in one line.
bool OpenPortNamed(MidiOutput& port, const std::string& name, std::string& error);
bool OpenPortNamed(MidiInput& port, const std::string& name, std::string& error);

// What answers a request: a SysEx with this message id (byte 5) of exactly
// `length` bytes whose checksum (over the bytes from `data_offset` to the one
// before it) is right.
struct ExpectedDump {
  int id = 0;
  std::size_t length = 0;
  std::size_t data_offset = 7;
  std::string what;  // "the sound banks", in messages
};

// Collects what arrives on an input, and waits for it. Made before the input
// is opened (its notifier is set then); what arrives after it is gone goes
// nowhere.
class Answers {
 public:
  explicit Answers(MidiInput& input);

  // The first SysEx of the expected id that arrives before `deadline`,
  // whatever its length; other messages are passed over. Nothing at once
  // once a port has closed.
  std::optional<Bytes> Await(int id, std::chrono::steady_clock::time_point deadline);

  // A port of the exchange closed (its MIDI system went away): no answer can
  // come. Called on any thread.
  void PortClosed();
  bool Closed() const;

 private:
  // Shared with the input's notifier, which may outlive this object.
  struct Arrivals {
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Bytes> messages;
    bool port_closed = false;
  };
  std::shared_ptr<Arrivals> arrivals_ = std::make_shared<Arrivals>();
};

// Sends `request` and waits for the dump that answers it. Nothing (and one
// line in `error`) when none comes in time or it has the wrong length or a
// bad checksum; nothing, and `error` empty, when a port closed: the port
// has said so itself.
std::optional<Bytes> RequestDump(MidiOutput& output, Answers& answers, const Bytes& request,
                                 const ExpectedDump& expected, std::string& error);

// Hands each message to the port in order, waiting `delay` before each one
// after the first; `progress(i)` is called after message i is handed over.
// Waits between are made by `wait` (tests pass one that does not sleep).
// Stops when the port closes (its MIDI system went away); returns how many
// were handed over.
using Wait = std::function<void(std::chrono::milliseconds)>;
std::size_t SendPaced(MidiOutput& output, const std::vector<Bytes>& messages, std::chrono::milliseconds delay,
               const std::function<void(std::size_t)>& progress, const Wait& wait);

}  // namespace vexlo::cli
