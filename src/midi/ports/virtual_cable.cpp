/*
 * Each Sender hands every framed message to its far-end Receiver, and the Receiver queues it and
 * notifies only while it is open. Both endpoints accept list entry 0 alone. Senders check framing
 * first and drop what fails.
 */
#include "midi/ports/virtual_cable.h"

#include "midi/ports/wire_format.h"

namespace vexlo {

namespace {

bool OpenOnlyEntry(int index, const std::string& name, std::string& error) {
  if (index == 0) return true;
  error = "No MIDI device at list entry " + std::to_string(index) + " (only " + name + ")";
  return false;
}

}  // namespace

VirtualCable::VirtualCable(std::string device_name) : name_(std::move(device_name)) {}

bool VirtualCable::Receiver::Open(int index, std::string& error) {
  open_ = OpenOnlyEntry(index, name_, error);
  return open_;
}

void VirtualCable::Receiver::Close() {
  open_ = false;
  queue_.Reset();
}

void VirtualCable::Receiver::Deliver(const Bytes& message) {
  // A closed receiver drops the message. Notify runs only when the queue reports that it took the
  // message.
  if (open_ && queue_.Receive(message, Tap())) Notify();
}

bool VirtualCable::Sender::Open(int index, std::string& error) {
  open_ = OpenOnlyEntry(index, name_, error);
  return open_;
}

void VirtualCable::Sender::SendSysex(const Bytes& message) {
  if (IsWholeSysex(message)) Send(message);
}

void VirtualCable::Sender::SendChannel(int status, int data1, int data2) {
  const Bytes message = ChannelMessageBytes(status, data1, data2);
  if (!message.empty()) Send(message);
}

void VirtualCable::Sender::Send(const Bytes& message) {
  // Kept even while closed, so LastMessage shows every send that passed the framing check.
  last_ = message;
  if (open_) far_end_.Deliver(message);
}

}  // namespace vexlo
