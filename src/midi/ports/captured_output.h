#pragma once

#include <string>
#include <vector>

#include "midi/midi_capture.h"
#include "midi/midi_output.h"

namespace vexlo {

// The output to the instrument with every message it hands over recorded
// for the MIDI monitor. What the port refuses, or sends while closed, did
// not travel and is not recorded.
class CapturedOutput : public MidiOutput {
 public:
  CapturedOutput(MidiOutput& output, MidiCapture& capture);

  std::vector<std::string> ListDevices() override { return output_.ListDevices(); }
  bool Open(int index, std::string& error) override { return output_.Open(index, error); }
  void Close() override { output_.Close(); }
  bool IsOpen() const override { return output_.IsOpen(); }
  void SendSysex(const Bytes& message) override;
  void SendChannel(int status, int data1, int data2) override;
  const Bytes& LastMessage() const override { return output_.LastMessage(); }

 private:
  MidiOutput& output_;
  MidiCapture& capture_;
};

}  // namespace vexlo
