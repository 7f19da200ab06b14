/*
 * Opens MIDI ports by name, gathers what an input receives, and runs request-and-dump exchanges
 * and paced sends. Answers shares one Arrivals block with the input's notifier through a
 * shared_ptr. The notifier appends under its mutex and signals, Await takes from that queue, and
 * PortClosed ends any wait. RequestDump sends a request, waits for an answer by id, then checks
 * for a timeout, the length and the checksum in that order.
 */
#include "midi_exchange.h"

#include "core/sysex_checksum.h"
#include "midi/ports/find_device.h"
#include "library/sent_check.h"

namespace vexlo::cli {

namespace {

// Zero-based index of the message id, the fifth byte of a SysEx.
constexpr std::size_t kIdByte = 4;

template <class Port>
bool OpenNamed(Port& port, const std::string& name, const char* direction, std::string& error) {
  const std::vector<std::string> devices = port.ListDevices();
  // If FindDevice rejects the name, the devices it accepts one at a time are counted: two or more
  // make the name ambiguous, none means the port is missing.
  const std::optional<int> index = FindDevice(devices, name);
  if (!index) {
    std::size_t matching = 0;
    for (const std::string& device : devices) matching += FindDevice({device}, name).has_value();
    error = matching > 1 ? std::string("the MIDI ") + direction + " name \"" + name + "\" fits several ports"
                         : std::string("no MIDI ") + direction + " port \"" + name + "\"";
    return false;
  }
  std::string why;
  // The port's own reason is appended only when it gave one.
  if (!port.Open(*index, why)) {
    error = std::string("the MIDI ") + direction + " port \"" + devices[*index] + "\" cannot be opened" +
            (why.empty() ? "" : ": " + why);
    return false;
  }
  return true;
}

bool IsSysexWithId(const Bytes& message, int id) {
  // The size is tested first, so byte 4 is read only when it exists.
  return message.size() > kIdByte && ByteAt(message, 0) == 0xF0 && ByteAt(message, kIdByte) == id;
}

}  // namespace

bool OpenPortNamed(MidiOutput& port, const std::string& name, std::string& error) {
  return OpenNamed(port, name, "output", error);
}

bool OpenPortNamed(MidiInput& port, const std::string& name, std::string& error) {
  return OpenNamed(port, name, "input", error);
}

Answers::Answers(MidiInput& input) {
  // The notifier keeps Arrivals alive through its own copy of the shared_ptr, appends the drained
  // messages under the lock, and notifies after releasing it.
  input.SetNotifier([&input, arrivals = arrivals_] {
    std::vector<Bytes> arrived = input.Drain();
    {
      std::lock_guard lock(arrivals->mutex);
      for (Bytes& message : arrived) arrivals->messages.push_back(std::move(message));
    }
    arrivals->arrived.notify_all();
  });
}

std::optional<Bytes> Answers::Await(int id, std::chrono::steady_clock::time_point deadline) {
  Arrivals& arrivals = *arrivals_;
  std::unique_lock lock(arrivals.mutex);
  std::optional<Bytes> found;
  // This runs under the lock at each wake-up. A match is moved out and erased together with every
  // message before it. With no match the queue is cleared, so only later arrivals can answer. For
  // id 0x10, the queue [note, id 0x10, id 0x12] leaves [id 0x12].
  arrivals.arrived.wait_until(lock, deadline, [&] {
    if (arrivals.port_closed) return true;
    std::vector<Bytes>& messages = arrivals.messages;
    for (std::size_t i = 0; i < messages.size(); ++i) {
      if (!IsSysexWithId(messages[i], id)) continue;
      found = std::move(messages[i]);
      messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return true;
    }
    messages.clear();
    return false;
  });
  return found;
}

void Answers::PortClosed() {
  {
    // The flag is set under the lock so that no waiter misses it between testing its predicate and
    // going to sleep.
    std::lock_guard lock(arrivals_->mutex);
    arrivals_->port_closed = true;
  }
  arrivals_->arrived.notify_all();
}

bool Answers::Closed() const {
  std::lock_guard lock(arrivals_->mutex);
  return arrivals_->port_closed;
}

std::optional<Bytes> RequestDump(MidiOutput& output, Answers& answers, const Bytes& request,
                                 const ExpectedDump& expected, std::string& error) {
  const auto timeout = AnswerTimeout(expected.length);
  output.SendSysex(request);
  std::optional<Bytes> dump = answers.Await(expected.id, std::chrono::steady_clock::now() + timeout);
  // A closed port leaves error empty, so the caller adds no line of its own.
  if (!dump && answers.Closed()) {
    error.clear();
    return std::nullopt;
  }
  if (!dump) {
    error = "no answer with " + expected.what + " within " + std::to_string(timeout.count() / 1000) + " seconds";
    return std::nullopt;
  }
  if (dump->size() != expected.length) {
    error = "the answer with " + expected.what + " has " + std::to_string(dump->size()) + " bytes instead of " +
            std::to_string(expected.length);
    return std::nullopt;
  }
  // For the 39-byte global dump with offset 5, bytes 5..36 are summed and compared with byte 37.
  const std::size_t checksum_at = dump->size() - 2;
  const std::string_view data = std::string_view(*dump).substr(expected.data_offset, checksum_at - expected.data_offset);
  if (SysexChecksum(data) != ByteAt(*dump, checksum_at)) {
    error = "the answer with " + expected.what + " has a bad checksum";
    return std::nullopt;
  }
  return dump;
}

std::size_t SendPaced(MidiOutput& output, const std::vector<Bytes>& messages, std::chrono::milliseconds delay,
                      const std::function<void(std::size_t)>& progress, const Wait& wait) {
  // The delay is waited only between messages. A port that closes during the wait before message i
  // stops the loop with i messages sent; for example, three messages and a close during the second
  // wait return 1.
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (i > 0) wait(delay);
    if (!output.IsOpen()) return i;
    output.SendSysex(messages[i]);
    if (progress) progress(i);
  }
  return messages.size();
}

}  // namespace vexlo::cli
