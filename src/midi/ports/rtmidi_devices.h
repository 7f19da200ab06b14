#pragma once

// Shared by the RtMidi input and output: which MIDI systems to use, the device
// list across them, and opening by list entry or as a virtual port.

#include <rtmidi/RtMidi.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "midi/ports/jack_client.h"

namespace vexlo::rtmidi {

// What a port on a JACK server that went away reports.
inline constexpr const char* kJackServerStopped = "The JACK server has stopped: the port is closed.";

// The systems to list devices from: every compiled ALSA and JACK in RtMidi's
// order, or only the one named ("alsa", "jack").
std::vector<RtMidi::Api> ListedApis(const std::string& api_name);
// The systems to try for a virtual port, in order: JACK, then ALSA, or only
// the one named.
std::vector<RtMidi::Api> VirtualApis(const std::string& api_name);

// Whether the MIDI system can be used now: a JACK server answers, the ALSA
// sequencer opens. Asked directly of libjack and ALSA, which stay silent, so
// no RtMidi object is made (and no noise printed) for a system that is missing.
// True for any other system: RtMidi's own errors decide there.
bool ApiPresent(RtMidi::Api api);

// What to tell the user when none of `apis` runs.
std::string NoMidiSystemText(const std::vector<RtMidi::Api>& apis);

struct ListedPort {
  RtMidi::Api api;
  std::string name;
};
// The names to show: a name found under more than one system is prefixed with
// the system's name, and any that still repeats gets a number.
std::vector<std::string> ShownNames(const std::vector<ListedPort>& ports);

// One port object (InputPort or RtMidiOut) per MIDI system. A missing system is
// normal and not reported. So it is probed with ApiPresent before its port
// object is made: RtMidi would print while constructing, before an error
// callback can be set. The answer holds until the list is built again (a JACK
// server may start later). Should a system vanish after the probe, RtMidi
// throws (no ALSA sequencer) or warns (no JACK server), and it is left out.
// A JACK server that stops later is heard by a JackClient of its own, the
// watch: its port objects are made anew once a server answers again, and the
// owner of a port open on it is told (SetOnGone), so it stops sending and
// closes the port.
//
// libjack keeps what it learned of a server for the whole process: a client
// opened while one of a stopped server is still open frees that one (see
// JackLock). So every holder of JACK port objects is known process-wide
// (JackHolder), and none makes a new one while a port object of a stopped
// server lives anywhere in the process. A server that stops while port
// objects are being made may still have some freed: such a port object is
// never used again.
class JackHolder {
 public:
  JackHolder();
  virtual ~JackHolder();
  JackHolder(const JackHolder&) = delete;
  JackHolder& operator=(const JackHolder&) = delete;

 protected:
  // Lets go of the port objects of a stopped server that are not open;
  // returns false when an open one remains (its owner has yet to close it).
  virtual bool ReleaseStopped() = 0;
  // Asks every holder in the process; true when no port object of a stopped
  // server remains, so a new one may be made.
  static bool ReleaseStoppedEverywhere();
};

template <class Midi>
class Devices : public JackHolder {
 public:
  // `setup` prepares each new port object before it is used.
  Devices(std::string client_name, std::string api_name, std::function<void(const std::string&)> report_error,
          std::function<void(Midi&)> setup = {})
      : client_name_(std::move(client_name)),
        report_error_(std::move(report_error)),
        setup_(std::move(setup)),
        listed_apis_(ListedApis(api_name)),
        virtual_apis_(VirtualApis(api_name)) {}

  ~Devices() override {
    JackLock lock;
    Close();
    for (Slot& slot : slots_) Drop(slot.api);
  }

  // Runs once when the JACK server of the open port stops: on libjack's
  // thread, or on the one using the ports (see JackLock). Set before opening.
  void SetOnGone(std::function<void()> gone) { on_gone_ = std::move(gone); }

  std::vector<std::string> List() {
    JackLock lock;
    entries_.clear();
    for (Slot& slot : slots_) slot.present.reset();
    std::vector<ListedPort> ports;
    for (RtMidi::Api api : listed_apis_) {
      Midi* midi = Start(api);
      if (midi == nullptr) continue;
      Capture capture(*this);
      const unsigned count = midi->getPortCount();
      for (unsigned i = 0; i < count; ++i) {
        std::string name = midi->getPortName(i);
        entries_.push_back({api, i, name});
        ports.push_back({api, std::move(name)});
      }
    }
    listed_ = true;
    return ShownNames(ports);
  }

  bool Open(int index, std::string& error) {
    JackLock lock;
    Close();
    if (!listed_) List();
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
      error = "No MIDI device at list entry " + std::to_string(index);
      return false;
    }
    const Entry& entry = entries_[index];
    Midi* midi = Start(entry.api);
    if (midi == nullptr) {
      error = RtMidi::getApiDisplayName(entry.api) + " is no longer available";
      return false;
    }
    Capture capture(*this);
    unsigned port = entry.port;
    if (midi->getPortName(port) != entry.name && !Find(*midi, entry.name, port)) {
      error = "The MIDI device " + entry.name + " is no longer present";
      return false;
    }
    midi->openPort(port, client_name_);
    if (!capture.text().empty() || !midi->isPortOpen()) {
      error = capture.text().empty() ? "The MIDI device " + entry.name + " could not be opened" : capture.text();
      midi->closePort();
      return false;
    }
    current_ = midi;
    open_api_ = entry.api;
    // JACK makes a new connection live at the start of a later cycle: what
    // travels before then is lost, such as the first notes of a keyboard.
    AwaitJackCycles();
    return true;
  }

  bool OpenVirtual(const std::string& port_name, std::string& error) {
    JackLock lock;
    Close();
    error = NoMidiSystemText(virtual_apis_);
    for (RtMidi::Api api : virtual_apis_) {
      Midi* midi = Start(api);
      if (midi == nullptr) continue;
      Capture capture(*this);
      midi->openVirtualPort(port_name);
      if (capture.text().empty()) {
        current_ = midi;
        virtual_ = true;
        open_api_ = api;
        return true;
      }
      error = capture.text();
      Drop(api);
    }
    return false;
  }

  void Close() {
    JackLock lock;
    if (current_ == nullptr) return;
    open_api_ = RtMidi::UNSPECIFIED;
    const RtMidi::Api api = current_->getCurrentApi();
    const Slot& slot = SlotOf(api);
    if (!Freed(slot)) current_->closePort();
    // A virtual ALSA port lives as long as its port object; one of a stopped
    // JACK server goes at once, so that new ones can be made.
    const bool stopped = Stopped(slot);
    current_ = nullptr;
    if (virtual_ || stopped) Drop(api);
    virtual_ = false;
  }

  // A JACK port's last messages have left RtMidi's ring (see JackClient::AwaitCycles).
  void AwaitSent() { AwaitJackCycles(); }

  bool IsOpen() const { return current_ != nullptr; }
  // The open port object, or null.
  Midi* Current() const { return current_; }

 private:
  struct Entry {
    RtMidi::Api api;
    unsigned port;
    std::string name;
  };
  struct Slot {
    RtMidi::Api api;
    std::unique_ptr<Midi> midi;
    // The probe's answer, until the list is built again.
    std::optional<bool> present;
    // JACK only: whether the server of `midi` is still there.
    std::unique_ptr<JackClient> watch;
    // JACK only: the era in which `midi` got its client.
    unsigned era = 0;
  };

  // Two cycles of the server of an open JACK port.
  void AwaitJackCycles() {
    JackLock lock;
    if (current_ == nullptr || open_api_ != RtMidi::UNIX_JACK) return;
    if (const Slot& slot = SlotOf(RtMidi::UNIX_JACK); slot.watch != nullptr) {
      slot.watch->AwaitCycles(2, std::chrono::seconds(5));
    }
  }

  // While alive, RtMidi's errors on this thread's calls are collected instead
  // of reported: they answer the call being made.
  class Capture {
   public:
    explicit Capture(Devices& owner) : owner_(owner) {
      std::lock_guard lock(owner_.error_mutex_);
      owner_.capturing_ = true;
      owner_.captured_.clear();
    }
    ~Capture() {
      std::lock_guard lock(owner_.error_mutex_);
      owner_.capturing_ = false;
    }
    std::string text() const {
      std::lock_guard lock(owner_.error_mutex_);
      return owner_.captured_;
    }

   private:
    Devices& owner_;
  };

  static void OnError(RtMidiError::Type type, const std::string& text, void* user) {
    auto* self = static_cast<Devices*>(user);
    {
      std::lock_guard lock(self->error_mutex_);
      if (self->capturing_) {
        if (self->captured_.empty()) self->captured_ = text;
        return;
      }
    }
    if (type != RtMidiError::DEBUG_WARNING && self->report_error_) self->report_error_(text);
  }

  Slot& SlotOf(RtMidi::Api api) {
    for (Slot& slot : slots_)
      if (slot.api == api) return slot;
    slots_.push_back({api, nullptr, std::nullopt, nullptr, 0});
    return slots_.back();
  }

  // The working port object of `api`, made on first use; null when the system
  // is not running.
  Midi* Start(RtMidi::Api api) {
    Slot& slot = SlotOf(api);
    // A port object of a server that went knows only that server's ports.
    const bool stopped = Stopped(slot);
    if (api == RtMidi::UNIX_JACK && (slot.midi == nullptr || stopped)) {
      if (!ReleaseStoppedEverywhere()) return nullptr;
      if (stopped) slot.present.reset();
    }
    if (slot.midi == nullptr) {
      if (!slot.present) slot.present = ApiPresent(api);
      if (!*slot.present) return nullptr;
      // The watch first: the opening of a client may free those opened
      // before it, and the port object's own must be the last one.
      if (api == RtMidi::UNIX_JACK) slot.watch = std::make_unique<JackClient>(client_name_ + " Watch", [this, api] {
        if (open_api_ == api && on_gone_) on_gone_();
      });
      try {
        slot.midi = std::make_unique<Midi>(api, client_name_);
      } catch (const RtMidiError&) {
        slot.present = false;
        slot.watch.reset();
        return nullptr;
      }
      slot.midi->setErrorCallback(&Devices::OnError, this);
      if (setup_) setup_(*slot.midi);
    }
    // JACK only warns when its server is missing, and tries again here.
    Capture capture(*this);
    slot.midi->getPortCount();
    slot.era = JackEra();
    if (!capture.text().empty()) {
      // The open port object stays until it is closed.
      if (slot.midi.get() != current_) Drop(api);
      slot.present = false;
      return nullptr;
    }
    return slot.midi.get();
  }

  // Whether the JACK server of the slot's port objects has stopped.
  static bool Stopped(const Slot& slot) { return slot.watch != nullptr && slot.watch->Gone(); }
  // Whether libjack freed the client of the slot's port object: nothing of it may be used.
  static bool Freed(const Slot& slot) {
    return slot.api == RtMidi::UNIX_JACK && slot.midi != nullptr && slot.era != JackEra();
  }

  void Drop(RtMidi::Api api) {
    Slot& slot = SlotOf(api);
    // RtMidi's port object closes its client as it goes, freed or not: one
    // whose client libjack freed is let go without that.
    if constexpr (std::is_same_v<Midi, RtMidiOut>) {
      if (Freed(slot)) static_cast<void>(slot.midi.release());
    }
    slot.midi.reset();
    slot.watch.reset();
  }

  bool ReleaseStopped() override {
    for (Slot& slot : slots_) {
      if (!Stopped(slot)) continue;
      if (slot.midi.get() == current_) return false;
      Drop(slot.api);
    }
    return true;
  }

  static bool Find(Midi& midi, const std::string& name, unsigned& port) {
    const unsigned count = midi.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
      if (midi.getPortName(i) == name) {
        port = i;
        return true;
      }
    }
    return false;
  }

  std::string client_name_;
  std::function<void(const std::string&)> report_error_;
  std::function<void(Midi&)> setup_;
  std::function<void()> on_gone_;
  // The system of the open port; read on libjack's thread.
  std::atomic<RtMidi::Api> open_api_ = RtMidi::UNSPECIFIED;
  std::vector<RtMidi::Api> listed_apis_;
  std::vector<RtMidi::Api> virtual_apis_;
  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
  bool listed_ = false;
  Midi* current_ = nullptr;
  bool virtual_ = false;

  mutable std::mutex error_mutex_;
  bool capturing_ = false;
  std::string captured_;
};

}  // namespace vexlo::rtmidi
