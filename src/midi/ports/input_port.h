#pragma once

#include <rtmidi/RtMidi.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midi/ports/jack_client.h"

struct _jack_port;

namespace vexlo::rtmidi {

// The port object of an input, with the part of RtMidiIn's interface that
// Devices uses (hence RtMidi's names): RtMidiIn itself over ALSA, a JACK
// client of its own over JACK. RtMidi's JACK input adds every event that
// follows one starting a SysEx without its F7 to that SysEx until an event
// ends in F7, so a keyboard's notes after a broken SysEx would wait for the
// next whole one. Here each JACK event is handed on as it came; the receiving
// end (ReceiveQueue) ends a broken SysEx at the next status byte.
class InputPort {
 public:
  // Throws RtMidiError where RtMidiIn does (no ALSA sequencer). Over JACK a
  // missing server is told by getPortCount.
  InputPort(RtMidi::Api api, const std::string& client_name);
  ~InputPort();
  InputPort(const InputPort&) = delete;
  InputPort& operator=(const InputPort&) = delete;

  // Called with each message, on the MIDI system's thread. Set before opening.
  void setCallback(RtMidiIn::RtMidiCallback callback, void* user);
  void setErrorCallback(RtMidiErrorCallback callback, void* user);
  RtMidi::Api getCurrentApi() const { return api_; }
  unsigned getPortCount();
  std::string getPortName(unsigned port);
  void openPort(unsigned port, const std::string& port_name);
  void openVirtualPort(const std::string& port_name);
  void closePort();
  bool isPortOpen() const;

  // Called by libjack with a cycle's events.
  void Process(std::uint32_t frames);

 private:
  // The JACK client, opened when first needed; false without a server.
  bool Connect();
  // The JACK ports a MIDI input can listen to, by their full names.
  std::vector<std::string> Sources();
  // Registers the port and starts the client's cycles.
  bool Register(const std::string& port_name);
  void Error(RtMidiError::Type type, const std::string& text);

  RtMidi::Api api_;
  std::string client_name_;
  std::unique_ptr<RtMidiIn> rtmidi_;  // any system but JACK

  std::unique_ptr<JackClient> client_;
  // Set and cleared only while the client is inactive, so never under Process.
  _jack_port* port_ = nullptr;
  std::vector<unsigned char> message_;  // filled on libjack's thread
  RtMidiIn::RtMidiCallback callback_ = nullptr;
  void* callback_user_ = nullptr;
  RtMidiErrorCallback on_error_ = nullptr;
  void* error_user_ = nullptr;
};

}  // namespace vexlo::rtmidi
