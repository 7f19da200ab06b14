#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_output.h"

namespace vexlo {

// The output through RtMidi, over ALSA and JACK alike. Sends are handed to a
// sending thread, so the caller never waits: it sends them in order, a long
// SysEx in pieces, at a pace a JACK port does not drop. Close lets everything
// already handed over go out first. Errors while sending are reported on that
// thread. A port whose JACK server stops is reported once, on libjack's
// thread, and counts as closed from then on: what it is handed is dropped.
class RtMidiOutput : public MidiOutput {
 public:
  // `api_name` limits the output to one MIDI system ("alsa" or "jack"); empty
  // uses every one compiled in.
  explicit RtMidiOutput(std::string client_name, std::string api_name = {});
  ~RtMidiOutput() override;

  std::vector<std::string> ListDevices() override;
  bool Open(int index, std::string& error) override;
  void Close() override;
  bool IsOpen() const override;

  // Only a SysEx from F0 to F7, or a channel message, is taken (and becomes
  // LastMessage): an unfinished SysEx would leave the instrument waiting.
  void SendSysex(const Bytes& message) override;
  void SendChannel(int status, int data1, int data2) override;
  const Bytes& LastMessage() const override { return last_; }

  // A port other programs connect to, on the first running system of JACK
  // and ALSA (or the one chosen in the constructor).
  bool OpenVirtual(const std::string& port_name, std::string& error);

 private:
  struct Impl;
  void Send(Bytes message);

  std::unique_ptr<Impl> impl_;
  Bytes last_;
};

}  // namespace vexlo
