/*
 * Feeds each message an RtMidi port object delivers to a ReceiveQueue and keeps track of a JACK
 * server that stops. Devices' setup hook registers Arrived as the callback on every new port
 * object, so messages arrive on that object's thread with `this` as user data. The gone handler
 * raises server_gone. From then on IsOpen is false and ListDevices closes the port, until Open or
 * OpenVirtual clears the flag again after their own Close.
 */
#include "midi/ports/rtmidi_input.h"

#include <atomic>

#include "midi/ports/input_port.h"
#include "midi/ports/receive_queue.h"
#include "midi/ports/rtmidi_devices.h"

namespace vexlo {

struct RtMidiInput::Impl {
  Impl(std::string client_name, std::string api_name, RtMidiInput& owner)
      : devices(
            std::move(client_name), std::move(api_name), [&owner](const std::string& text) { owner.ReportError(text); },
            [&owner](rtmidi::InputPort& port) { port.setCallback(&RtMidiInput::Arrived, &owner); }) {
    // This may run on libjack's thread, so server_gone is atomic and is the only state it changes.
    devices.SetOnGone([this, &owner] {
      server_gone = true;
      owner.ReportError(rtmidi::kJackServerStopped);
    });
  }

  ReceiveQueue queue;
  std::atomic<bool> server_gone = false;
  // Declared last: its port objects, and with them RtMidi's thread, go first.
  rtmidi::Devices<rtmidi::InputPort> devices;
};

RtMidiInput::RtMidiInput(std::string client_name, std::string api_name)
    : impl_(std::make_unique<Impl>(std::move(client_name), std::move(api_name), *this)) {}

RtMidiInput::~RtMidiInput() { Close(); }

void RtMidiInput::Arrived(double, std::vector<unsigned char>* message, void* self) {
  auto& input = *static_cast<RtMidiInput*>(self);
  // Notify runs only when Receive returns true for the message.
  if (input.impl_->queue.Receive(Bytes(message->begin(), message->end()), input.Tap())) input.Notify();
}

std::vector<std::string> RtMidiInput::ListDevices() {
  // A port whose server went is closed before the list is built anew.
  if (impl_->server_gone) Close();
  return impl_->devices.List();
}

bool RtMidiInput::Open(int index, std::string& error) {
  Close();
  // This is cleared after Close, so the stop of the old port no longer makes the new one count as
  // closed.
  impl_->server_gone = false;
  return impl_->devices.Open(index, error);
}

bool RtMidiInput::OpenVirtual(const std::string& port_name, std::string& error) {
  Close();
  impl_->server_gone = false;
  return impl_->devices.OpenVirtual(port_name, error);
}

void RtMidiInput::Close() {
  impl_->devices.Close();
  impl_->queue.Reset();
}

// The port object stays open after its server stops until Close, so the flag decides here.
bool RtMidiInput::IsOpen() const { return impl_->devices.IsOpen() && !impl_->server_gone; }
void RtMidiInput::SetEnabled(bool enabled) { impl_->queue.SetEnabled(enabled); }
bool RtMidiInput::IsEnabled() const { return impl_->queue.IsEnabled(); }
std::vector<Bytes> RtMidiInput::Drain() { return impl_->queue.Drain(); }
MidiInput::Drops RtMidiInput::TakeDrops() { return impl_->queue.TakeDrops(); }

}  // namespace vexlo
