#pragma once

#include <string>
#include <vector>

#include "midi/midi_input.h"

namespace vexlo::test {

// An instrument input that is open and never receives anything.
class QuietInput : public MidiInput {
 public:
  std::vector<std::string> ListDevices() override { return {}; }
  bool Open(int, std::string&) override { return true; }
  void Close() override {}
  bool IsOpen() const override { return true; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsEnabled() const override { return enabled_; }
  std::vector<Bytes> Drain() override { return {}; }

 private:
  bool enabled_ = true;
};

}  // namespace vexlo::test
