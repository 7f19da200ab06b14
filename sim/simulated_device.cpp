#include "sim/simulated_device.h"

#include <string>
#include <vector>

namespace vexlo {

SimulatedDevice::SimulatedDevice(VirtualCable& cable) : cable_(cable) {
  cable_.DeviceIn().SetNotifier([this] { Answer(); });
  std::string error;
  cable_.DeviceIn().Open(0, error);
  cable_.DeviceOut().Open(0, error);
}

SimulatedDevice::~SimulatedDevice() {
  cable_.DeviceIn().Close();
  cable_.DeviceOut().Close();
  cable_.DeviceIn().SetNotifier({});
}

// A reply can make the program send again before the reply's send returns
// (a receive sequence asks for the next wave from its handler). That nested
// call finds the loop below running and leaves the message queued; the loop
// takes it on its next pass, so the exchange never recurses and keeps its order.
void SimulatedDevice::Answer() {
  std::unique_lock lock(mutex_);
  if (answering_) return;
  answering_ = true;
  for (;;) {
    const std::vector<Bytes> messages = cable_.DeviceIn().Drain();
    if (messages.empty()) break;
    std::vector<Bytes> replies;
    for (const Bytes& message : messages) {
      for (Bytes& reply : instrument_.Receive(message)) replies.push_back(std::move(reply));
    }
    lock.unlock();
    for (const Bytes& reply : replies) cable_.DeviceOut().SendSysex(reply);
    lock.lock();
  }
  answering_ = false;
}

}  // namespace vexlo
