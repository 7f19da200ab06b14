#pragma once

#include <mutex>

#include "midi/ports/virtual_cable.h"
#include "sim/sim_instrument.h"

namespace vexlo {

// A SimInstrument on the device side of a VirtualCable: what the program
// sends on ProgramOut() reaches the instrument, and its replies arrive at
// ProgramIn(). The cable delivers on the sender's thread, so a reply is queued
// at the program's input before the program's send returns.
class SimulatedDevice {
 public:
  // Opens the cable's device side. The cable must outlive the device.
  explicit SimulatedDevice(VirtualCable& cable);
  ~SimulatedDevice();
  SimulatedDevice(const SimulatedDevice&) = delete;
  SimulatedDevice& operator=(const SimulatedDevice&) = delete;

  // The instrument's memory; touch it only while no message is under way.
  SimInstrument& Instrument() { return instrument_; }

 private:
  void Answer();

  VirtualCable& cable_;
  SimInstrument instrument_;
  std::mutex mutex_;
  bool answering_ = false;
};

}  // namespace vexlo
