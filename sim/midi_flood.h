#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "core/bytes.h"

class RtMidiOut;

namespace vexlo {

// A misbehaving MIDI line as a JACK port of its own, for the tests and the
// benchmark that show the program survives one: the instrument's parameter
// changes, notes, stray bytes and SysEx that never end, sent raw at a set
// rate. The program's own output refuses such bytes, so this uses RtMidi
// directly.
class MidiFlood {
 public:
  MidiFlood();
  ~MidiFlood();

  // Opens the JACK output `port` of a client named `client`.
  bool Open(const std::string& client, const std::string& port, std::string& error);

  // Message `i` of the flood; the kinds take turns.
  static Bytes Message(std::size_t i);

  struct Sent {
    std::size_t messages = 0;
    double seconds = 0;
  };
  // `rate` messages a second for `duration`, a batch every millisecond.
  Sent Run(int rate, std::chrono::milliseconds duration);

  // A whole SysEx, in pieces at a pace the JACK port takes.
  void SendWhole(const Bytes& sysex);

  // The bytes as they are, as one JACK event.
  void Send(const Bytes& bytes);

 private:
  std::unique_ptr<RtMidiOut> out_;
};

}  // namespace vexlo
