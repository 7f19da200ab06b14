#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_input.h"

namespace vexlo {

// The input over ALSA and JACK: through RtMidi, or a JACK client of its own
// (InputPort). Each calls back on its own thread: the message is joined,
// queued and notified there (ReceiveQueue).
// A port whose JACK server stops is reported once, on libjack's thread, and
// counts as closed from then on.
class RtMidiInput : public MidiInput {
 public:
  // `api_name` limits the input to one MIDI system ("alsa" or "jack"); empty
  // uses every one compiled in.
  explicit RtMidiInput(std::string client_name, std::string api_name = {});
  ~RtMidiInput() override;

  std::vector<std::string> ListDevices() override;
  bool Open(int index, std::string& error) override;
  void Close() override;
  bool IsOpen() const override;
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override;
  std::vector<Bytes> Drain() override;
  Drops TakeDrops() override;

  // A port other programs connect to, on the first running system of JACK
  // and ALSA (or the one chosen in the constructor).
  bool OpenVirtual(const std::string& port_name, std::string& error);

 private:
  struct Impl;
  static void Arrived(double time_stamp, std::vector<unsigned char>* message, void* self);

  std::unique_ptr<Impl> impl_;
};

}  // namespace vexlo
