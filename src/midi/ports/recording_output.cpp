/*
 * Records each message a real port would accept, under the mutex, into messages_ and last_ whether
 * open or not; only list entry 0 opens.
 */
#include "midi/ports/recording_output.h"

#include "midi/ports/wire_format.h"

namespace vexlo {

RecordingOutput::RecordingOutput(std::string device_name) : device_name_(std::move(device_name)) {}

bool RecordingOutput::Open(int index, std::string& error) {
  open_ = index == 0;
  if (!open_) error = "No MIDI device at list entry " + std::to_string(index);
  return open_;
}

void RecordingOutput::SendSysex(const Bytes& message) {
  // Anything IsWholeSysex rejects is dropped without a word.
  if (IsWholeSysex(message)) Record(message);
}

void RecordingOutput::SendChannel(int status, int data1, int data2) {
  Bytes message = ChannelMessageBytes(status, data1, data2);
  // An empty result from ChannelMessageBytes means the values were refused, and nothing is
  // recorded.
  if (!message.empty()) Record(std::move(message));
}

std::vector<Bytes> RecordingOutput::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

void RecordingOutput::Clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

void RecordingOutput::Record(Bytes message) {
  std::lock_guard lock(mutex_);
  last_ = message;
  messages_.push_back(std::move(message));
}

}  // namespace vexlo
