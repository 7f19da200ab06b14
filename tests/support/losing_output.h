#pragma once

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "midi/midi_output.h"

namespace vexlo::test {

// A loaded connection that loses records without a word: forwards to the
// port it wraps, except the dumps of the records it was told to lose, each
// lost once (sent again, it arrives).
class LosingOutput : public MidiOutput {
 public:
  explicit LosingOutput(MidiOutput& inner) : inner_(inner) {}

  // The next dump with this message id, location and number goes nowhere.
  void Lose(int id, int location, int number) {
    std::lock_guard lock(mutex_);
    to_lose_.push_back({id, location, number});
  }

  std::vector<std::string> ListDevices() override { return inner_.ListDevices(); }
  bool Open(int index, std::string& error) override { return inner_.Open(index, error); }
  void Close() override { inner_.Close(); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  void SendSysex(const Bytes& m) override {
    if (!Lost(m)) inner_.SendSysex(m);
  }
  void SendChannel(int s, int d1, int d2) override { inner_.SendChannel(s, d1, d2); }
  const Bytes& LastMessage() const override { return inner_.LastMessage(); }

 private:
  bool Lost(const Bytes& m) {
    if (m.size() < 8) return false;
    const std::array<int, 3> key{ByteAt(m, 4), ByteAt(m, 5), ByteAt(m, 6)};
    std::lock_guard lock(mutex_);
    const auto lost = std::find(to_lose_.begin(), to_lose_.end(), key);
    if (lost == to_lose_.end()) return false;
    to_lose_.erase(lost);
    return true;
  }

  MidiOutput& inner_;
  std::mutex mutex_;
  std::vector<std::array<int, 3>> to_lose_;
};

}  // namespace vexlo::test
