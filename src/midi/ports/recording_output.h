#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "midi/midi_output.h"

namespace vexlo {

// An output that keeps every message handed to it, in order, whether or not
// it is open, as the bytes a real port would send; it refuses what a real port
// refuses. For tests and benchmarks.
class RecordingOutput : public MidiOutput {
 public:
  explicit RecordingOutput(std::string device_name = "Recording");

  std::vector<std::string> ListDevices() override { return {device_name_}; }
  bool Open(int index, std::string& error) override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  void SendSysex(const Bytes& message) override;
  void SendChannel(int status, int data1, int data2) override;
  const Bytes& LastMessage() const override { return last_; }

  std::vector<Bytes> Messages() const;
  void Clear();

 private:
  void Record(Bytes message);

  std::string device_name_;
  bool open_ = false;
  mutable std::mutex mutex_;
  std::vector<Bytes> messages_;
  Bytes last_;
};

}  // namespace vexlo
