/*
 * Joins several MIDI backends into one device list, for output and for input alike. ListParts puts
 * the backends' names one after another and records how many each gave. OpenPart maps a combined
 * index back to a backend and a local index using those counts. Each composite holds at most one
 * opened backend in current_ and closes it before opening another. Its parts' error, notify and
 * tap callbacks are routed to the composite's own.
 */
#include "midi/ports/composite_ports.h"

#include "midi/ports/wire_format.h"

namespace vexlo {

namespace {

template <class Port>
std::vector<std::string> ListParts(const std::vector<Port*>& parts, std::vector<std::size_t>& counts) {
  std::vector<std::string> names;
  // The counts are rebuilt at every listing, so Open maps indices against the list from the latest
  // call.
  counts.clear();
  for (Port* part : parts) {
    std::vector<std::string> part_names = part->ListDevices();
    counts.push_back(part_names.size());
    names.insert(names.end(), part_names.begin(), part_names.end());
  }
  return names;
}

// Opens list entry `index` on the backend that holds it, using the counts of
// the last listing.
template <class Port>
Port* OpenPart(const std::vector<Port*>& parts, const std::vector<std::size_t>& counts, int index,
               std::string& error) {
  if (index >= 0) {
    std::size_t local = static_cast<std::size_t>(index);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // With counts 1 and 3, entry 2 skips the first backend and opens local entry 1 of the
      // second.
      if (local < counts[i]) return parts[i]->Open(static_cast<int>(local), error) ? parts[i] : nullptr;
      local -= counts[i];
    }
  }
  // Reached for a negative index or one at or past the total of the last listing.
  error = "No MIDI device at list entry " + std::to_string(index);
  return nullptr;
}

}  // namespace

CompositeOutput::CompositeOutput(std::vector<MidiOutput*> parts) : parts_(std::move(parts)) {
  // ReportError reads the composite's handler when it is called, so a handler set after
  // construction still receives the parts' errors.
  for (MidiOutput* part : parts_) part->SetErrorHandler([this](const std::string& text) { ReportError(text); });
}

std::vector<std::string> CompositeOutput::ListDevices() {
  listed_ = true;
  return ListParts(parts_, counts_);
}

bool CompositeOutput::Open(int index, std::string& error) {
  Close();
  // Before any listing counts_ is empty and every index would fail, so the list is taken first.
  if (!listed_) ListDevices();
  current_ = OpenPart(parts_, counts_, index, error);
  return current_ != nullptr;
}

void CompositeOutput::Close() {
  if (current_ != nullptr) current_->Close();
  current_ = nullptr;
}

bool CompositeOutput::IsOpen() const { return current_ != nullptr && current_->IsOpen(); }

void CompositeOutput::SendSysex(const Bytes& message) {
  // A refused message leaves last_ unchanged; an accepted one is stored even when no backend is
  // open.
  if (!IsWholeSysex(message)) return;
  last_ = message;
  if (current_ != nullptr) current_->SendSysex(message);
}

void CompositeOutput::SendChannel(int status, int data1, int data2) {
  Bytes message = ChannelMessageBytes(status, data1, data2);
  if (message.empty()) return;
  last_ = std::move(message);
  if (current_ != nullptr) current_->SendChannel(status, data1, data2);
}

CompositeInput::CompositeInput(std::vector<MidiInput*> parts) : parts_(std::move(parts)) {
  for (MidiInput* part : parts_) {
    // Every part forwards its notices, not only the open one, because Drain reads all of the
    // parts.
    part->SetNotifier([this] { Notify(); });
    part->SetErrorHandler([this](const std::string& text) { ReportError(text); });
    part->SetTap([this](const Bytes& bytes) {
      if (Tap()) Tap()(bytes);
    });
  }
}

std::vector<std::string> CompositeInput::ListDevices() {
  listed_ = true;
  return ListParts(parts_, counts_);
}

bool CompositeInput::Open(int index, std::string& error) {
  Close();
  if (!listed_) ListDevices();
  current_ = OpenPart(parts_, counts_, index, error);
  return current_ != nullptr;
}

void CompositeInput::Close() {
  if (current_ != nullptr) current_->Close();
  current_ = nullptr;
}

bool CompositeInput::IsOpen() const { return current_ != nullptr && current_->IsOpen(); }

void CompositeInput::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // The setting goes to every part, not only the open one.
  for (MidiInput* part : parts_) part->SetEnabled(enabled);
}

bool CompositeInput::IsEnabled() const { return enabled_; }

std::vector<Bytes> CompositeInput::Drain() {
  // A backend closed a moment ago may still hold messages that arrived before.
  std::vector<Bytes> all;
  for (MidiInput* part : parts_) {
    std::vector<Bytes> taken = part->Drain();
    all.insert(all.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
  }
  return all;
}

MidiInput::Drops CompositeInput::TakeDrops() {
  Drops all;
  for (MidiInput* part : parts_) {
    // The counts of all parts are summed; a part that never drops adds zeros.
    const Drops taken = part->TakeDrops();
    all.overlong_sysex += taken.overlong_sysex;
    all.unfinished_sysex += taken.unfinished_sysex;
    all.overflowed += taken.overflowed;
  }
  return all;
}

}  // namespace vexlo
