#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/message_sink.h"
#include "core/settings.h"
#include "midi/midi_input.h"
#include "midi/midi_output.h"

namespace vexlo {

// The tags that begin every message about a port.
inline constexpr const char* kOutputTag = "MIDI OUT - MW Sysex";
inline constexpr const char* kInputTag = "MIDI IN - MW Sysex";
inline constexpr const char* kKeyboardTag = "MIDI IN - Keyboard Contr.";

inline constexpr const char* kInterfaceNotSet = "Interface could not be set!";
inline constexpr const char* kMidiInDefault = "Midi IN Interface not set! Default to ";
inline constexpr const char* kMidiOutDefault = "Midi OUT Interface not set! Default to ";

// What the three lists of the MIDI setup window select once they are filled.
struct DeviceChoice {
  int input_entry = -1;     // instrument input; -1 when the list is empty
  int keyboard_entry = -1;  // keyboard input; -1 when KeyboardInPort is not in the list
  int output_entry = -1;    // output; -1 when the list is empty
  std::vector<std::string> messages;  // to be shown, in order
};

// Checks the saved port choices against the device lists (the keyboard list is
// the input list): an instrument input or output that is not in its list falls
// back to entry 0 with a message; a keyboard input that is not in the list
// clears "Activate" without a word. Corrects `settings` accordingly.
DeviceChoice ChooseDevices(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                           Settings& settings);

struct DeviceLists {
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  DeviceChoice choice;
};

// Runs a task on the user-interface thread. Ports report errors on their own
// threads; the message window may only be shown from there.
using UiPoster = std::function<void(std::function<void()>)>;

// The output to the instrument, the input from it and the keyboard-controller
// input. The port objects belong to the caller, so any backend can stand in;
// the keyboard input must list the same devices as the instrument input. A
// port that cannot be opened is reported and left closed; the others go on.
class PortSet {
 public:
  // Without a poster, error reports are shown at once on the reporting thread.
  PortSet(MidiOutput& output, MidiInput& input, MidiInput& keyboard, MessageSink& sink, UiPoster post = {});

  // Start-up: lists the devices, corrects the saved choices (showing the
  // messages) and opens the ports.
  DeviceLists Start(Settings& settings);

  // The device lists as they are now (a JACK server may have gone or come
  // back since); the keyboard input is listed too, so its entries stay those
  // of the instrument input. A port that failed is closed first. `choice` is
  // left empty.
  DeviceLists ListDevices();

  // Closes all three, then opens the instrument input on MidiInPort, the
  // keyboard input on KeyboardInPort when "Activate" is on and the two differ
  // (otherwise "Activate" is cleared), and the output on MidiOutPort.
  void Open(Settings& settings);
  // The instrument input, the keyboard input, then the output.
  void Close();

  MidiOutput& Output() { return output_; }
  // How many errors the output has reported so far, on any thread; a sequence
  // of sends compares it before and after to learn that the port failed.
  unsigned OutputErrors() const { return *output_errors_; }
  MidiInput& Input() { return input_; }
  MidiInput& Keyboard() { return keyboard_; }

 private:
  void Show(const char* tag, const std::string& text);

  MidiOutput& output_;
  MidiInput& input_;
  std::shared_ptr<std::atomic<unsigned>> output_errors_ = std::make_shared<std::atomic<unsigned>>(0);
  MidiInput& keyboard_;
  MessageSink& sink_;
};

}  // namespace vexlo
