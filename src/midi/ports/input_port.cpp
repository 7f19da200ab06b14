/*
 * Implements InputPort by forwarding each call to an RtMidiIn when one was made, and otherwise by
 * running a JACK client of its own. Connect opens that client lazily and hooks OnProcess, Sources
 * lists JACK MIDI output ports, and Register makes and activates the input port that openPort then
 * wires a source to. Process, run by libjack each cycle, hands every event to the callback with a
 * zero timestamp.
 */
#include "midi/ports/input_port.h"

#include <jack/jack.h>
#include <jack/midiport.h>

namespace vexlo::rtmidi {

namespace {

// Trampoline for jack_set_process_callback, where `port` is the InputPort given in Connect;
// returning 0 keeps the client in the server's graph.
int OnProcess(jack_nframes_t frames, void* port) {
  static_cast<InputPort*>(port)->Process(frames);
  return 0;
}

}  // namespace

InputPort::InputPort(RtMidi::Api api, const std::string& client_name) : api_(api), client_name_(client_name) {
  // Over JACK no RtMidiIn is made; that null rtmidi_ is what every method tests to take the JACK
  // path.
  if (api_ == RtMidi::UNIX_JACK) return;
  rtmidi_ = std::make_unique<RtMidiIn>(api, client_name);
  // SysEx wanted; timing clock, MTC and active sensing not.
  rtmidi_->ignoreTypes(false, true, true);
}

InputPort::~InputPort() { closePort(); }

void InputPort::setCallback(RtMidiIn::RtMidiCallback callback, void* user) {
  if (rtmidi_ != nullptr) {
    rtmidi_->setCallback(callback, user);
    return;
  }
  callback_ = callback;
  callback_user_ = user;
}

void InputPort::setErrorCallback(RtMidiErrorCallback callback, void* user) {
  if (rtmidi_ != nullptr) {
    rtmidi_->setErrorCallback(callback, user);
    return;
  }
  on_error_ = callback;
  error_user_ = user;
}

unsigned InputPort::getPortCount() {
  if (rtmidi_ != nullptr) return rtmidi_->getPortCount();
  // Only here is a missing server noticed before opening: it is reported as a warning and counted
  // as zero ports.
  if (!Connect()) {
    Error(RtMidiError::WARNING, "The JACK server is not running");
    return 0;
  }
  return static_cast<unsigned>(Sources().size());
}

std::string InputPort::getPortName(unsigned port) {
  if (rtmidi_ != nullptr) return rtmidi_->getPortName(port);
  // Without a connected client Sources is empty, so any index gives an empty name.
  const std::vector<std::string> sources = Sources();
  return port < sources.size() ? sources[port] : std::string();
}

void InputPort::openPort(unsigned port, const std::string& port_name) {
  if (rtmidi_ != nullptr) {
    rtmidi_->openPort(port, port_name);
    return;
  }
  const std::vector<std::string> sources = Sources();
  if (port >= sources.size()) {
    Error(RtMidiError::INVALID_PARAMETER, "No JACK MIDI port " + std::to_string(port));
    return;
  }
  if (!Register(port_name)) return;
  // Register has already activated the client; if the connection fails, closePort deactivates it
  // and unregisters the port so no half-open port remains.
  if (jack_connect(client_->get(), sources[port].c_str(), jack_port_name(port_)) != 0) {
    Error(RtMidiError::DRIVER_ERROR, "Cannot connect to the JACK port " + sources[port]);
    closePort();
  }
}

void InputPort::openVirtualPort(const std::string& port_name) {
  if (rtmidi_ != nullptr) {
    rtmidi_->openVirtualPort(port_name);
    return;
  }
  Register(port_name);
}

void InputPort::closePort() {
  if (rtmidi_ != nullptr) {
    rtmidi_->closePort();
    return;
  }
  if (port_ == nullptr) return;
  // A server that went takes no more requests; its cycles have ended.
  if (!client_->Gone()) {
    jack_deactivate(client_->get());
    jack_port_unregister(client_->get(), port_);
  }
  port_ = nullptr;
}

bool InputPort::isPortOpen() const { return rtmidi_ != nullptr ? rtmidi_->isPortOpen() : port_ != nullptr; }

void InputPort::Process(std::uint32_t frames) {
  if (port_ == nullptr || callback_ == nullptr) return;
  void* buffer = jack_port_get_buffer(port_, frames);
  const std::uint32_t count = jack_midi_get_event_count(buffer);
  for (std::uint32_t i = 0; i < count; ++i) {
    jack_midi_event_t event;
    // Unreadable or empty events are skipped; message_ is reused, so once its capacity suffices no
    // allocation happens on libjack's thread.
    if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0) continue;
    message_.assign(event.buffer, event.buffer + event.size);
    callback_(0.0, &message_, callback_user_);
  }
}

bool InputPort::Connect() {
  // A client made earlier is reused; if libjack has since freed it, get() is null and this reports
  // false without opening a new one.
  if (client_ != nullptr) return client_->get() != nullptr;
  // Its owner hears of the server's going from a watch of its own.
  auto client = std::make_unique<JackClient>(client_name_, std::function<void()>());
  if (client->get() == nullptr) return false;
  // The process callback is set while the client is still inactive; Register activates it later.
  jack_set_process_callback(client->get(), &OnProcess, this);
  client_ = std::move(client);
  return true;
}

std::vector<std::string> InputPort::Sources() {
  std::vector<std::string> names;
  if (client_ == nullptr || client_->get() == nullptr) return names;
  const char** ports = jack_get_ports(client_->get(), nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
  if (ports == nullptr) return names;
  // jack_get_ports returns a null-terminated array that must be freed with jack_free.
  for (const char** name = ports; *name != nullptr; ++name) names.emplace_back(*name);
  jack_free(ports);
  return names;
}

bool InputPort::Register(const std::string& port_name) {
  if (port_ != nullptr) {
    Error(RtMidiError::WARNING, "A port is open already");
    return false;
  }
  if (!Connect()) {
    Error(RtMidiError::DRIVER_ERROR, "The JACK server is not running");
    return false;
  }
  jack_client_t* client = client_->get();
  jack_port_t* port = jack_port_register(client, port_name.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  if (port == nullptr) {
    Error(RtMidiError::DRIVER_ERROR, "Cannot make the JACK port " + port_name);
    return false;
  }
  port_ = port;
  // port_ is set before activation so the first cycle already sees it; if activation fails it is
  // undone, so isPortOpen stays false.
  if (jack_activate(client) != 0) {
    jack_port_unregister(client, port_);
    port_ = nullptr;
    Error(RtMidiError::DRIVER_ERROR, "Cannot start the JACK client " + client_name_);
    return false;
  }
  return true;
}

void InputPort::Error(RtMidiError::Type type, const std::string& text) {
  if (on_error_ != nullptr) on_error_(type, text, error_user_);
}

}  // namespace vexlo::rtmidi
