#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "midi/midi_input.h"
#include "midi/midi_output.h"

namespace vexlo {

// One device list made of several backends, in the order given: with the
// virtual cable first and RtMidi after it, entry 0 is the simulated
// instrument and the MIDI devices follow. Opening an entry opens it on its
// backend and closes the others.
class CompositeOutput : public MidiOutput {
 public:
  explicit CompositeOutput(std::vector<MidiOutput*> parts);

  std::vector<std::string> ListDevices() override;
  bool Open(int index, std::string& error) override;
  void Close() override;
  bool IsOpen() const override;
  void SendSysex(const Bytes& message) override;
  void SendChannel(int status, int data1, int data2) override;
  const Bytes& LastMessage() const override { return last_; }

 private:
  std::vector<MidiOutput*> parts_;
  std::vector<std::size_t> counts_;
  bool listed_ = false;
  MidiOutput* current_ = nullptr;
  Bytes last_;
};

class CompositeInput : public MidiInput {
 public:
  explicit CompositeInput(std::vector<MidiInput*> parts);

  std::vector<std::string> ListDevices() override;
  bool Open(int index, std::string& error) override;
  void Close() override;
  bool IsOpen() const override;
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override;
  std::vector<Bytes> Drain() override;
  Drops TakeDrops() override;

 private:
  std::vector<MidiInput*> parts_;
  std::vector<std::size_t> counts_;
  bool listed_ = false;
  MidiInput* current_ = nullptr;
  bool enabled_ = true;
};

}  // namespace vexlo
