#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "midi/midi_input.h"
#include "midi/midi_output.h"
#include "midi/ports/receive_queue.h"

namespace vexlo {

// Two MIDI cables inside the process: what the program sends arrives at the
// device's input, and what the device sends arrives at the program's input,
// each through the same queue-and-notify path as a real input. Each endpoint
// lists one device, the cable's name, and is opened as entry 0; a message
// passes only from an open output to an open input, as between two programs.
//
// A message is delivered before the send returns, on the sender's thread.
// The device side of a simulator can therefore answer from the notifier of
// DeviceIn(): drain it and send the replies on DeviceOut().
class VirtualCable {
 public:
  explicit VirtualCable(std::string device_name);

  MidiOutput& ProgramOut() { return program_out_; }
  MidiInput& ProgramIn() { return program_in_; }
  MidiOutput& DeviceOut() { return device_out_; }
  MidiInput& DeviceIn() { return device_in_; }

  const std::string& DeviceName() const { return name_; }

 private:
  class Receiver : public MidiInput {
   public:
    explicit Receiver(const std::string& name) : name_(name) {}
    std::vector<std::string> ListDevices() override { return {name_}; }
    bool Open(int index, std::string& error) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    void SetEnabled(bool enabled) override { queue_.SetEnabled(enabled); }
    bool IsEnabled() const override { return queue_.IsEnabled(); }
    std::vector<Bytes> Drain() override { return queue_.Drain(); }
    Drops TakeDrops() override { return queue_.TakeDrops(); }

    void Deliver(const Bytes& message);

   private:
    const std::string& name_;
    ReceiveQueue queue_;
    std::atomic<bool> open_ = false;
  };

  class Sender : public MidiOutput {
   public:
    Sender(const std::string& name, Receiver& far_end) : name_(name), far_end_(far_end) {}
    std::vector<std::string> ListDevices() override { return {name_}; }
    bool Open(int index, std::string& error) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void SendSysex(const Bytes& message) override;
    void SendChannel(int status, int data1, int data2) override;
    const Bytes& LastMessage() const override { return last_; }

   private:
    void Send(const Bytes& message);

    const std::string& name_;
    Receiver& far_end_;
    Bytes last_;
    std::atomic<bool> open_ = false;
  };

  std::string name_;
  Receiver program_in_{name_};
  Receiver device_in_{name_};
  Sender program_out_{name_, device_in_};
  Sender device_out_{name_, program_in_};
};

}  // namespace vexlo
