#pragma once

#include <filesystem>

#include <QObject>

#include "core/config_file.h"
#include "core/message_sink.h"
#include "core/workspace.h"
#include "library/db/library_recording.h"
#include "library/file_dialogs.h"
#include "library/working_banks.h"
#include "midi/controller_to_slider.h"
#include "midi/edit_path.h"
#include "midi/incoming_handler.h"
#include "midi/keyboard_router.h"
#include "midi/midi_capture.h"
#include "midi/observer_list.h"
#include "midi/ports/captured_output.h"
#include "midi/ports/port_set.h"
#include "play/key_player.h"
#include "session/qt_reply_timer.h"
#include "session/window_requests.h"
#include "waves/wave_library.h"

namespace vexlo {

// The program-wide data and the services around them, wired once: what every
// window works through. The application, the window tests and the benchmarks
// build it from their own ports and modal-window stand-ins; windows keep a
// reference. Received messages reach the dispatch on the thread that built it.
class Session {
  // First in, last out: the ports post to it until they are gone.
  QObject receiver_;

 public:
  Session(MidiOutput& output, MidiInput& instrument_in, MidiInput& keyboard_in, MessageSink& messages,
          FileDialogs& file_dialogs);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  std::filesystem::path ConfigPath() const { return workspace.data_dir / ConfigFile::kFileName; }

  // Every message in and out on the three ports, for the MIDI monitor.
  MidiCapture capture;

 private:
  // What everything below sends through: the output given, recorded.
  CapturedOutput captured_output_;

 public:
  Workspace workspace;
  ObserverList observers;      // windows Add() themselves to hear about data changes
  MessageSink& messages;       // ShowMessage and the message box
  FileDialogs& file_dialogs;
  ConfigFile config;           // written at exit and when the MIDI setup window takes new ports
  PortSet ports;               // Output() goes to the instrument; port errors wait for this thread
  WorkingBankDumps bank_dumps; // received bank dumps into the working banks and their files
  QtReplyTimer wave_timer;     // how long a wave receive sequence waits for each reply
  QtReplyTimer answer_timer;   // how long a selection waits for the instrument's own record
  WaveLibrary waves;           // the wave and wavetable stores and their transfers
  IncomingHandler incoming;
  EditPath edit_path;
  ControllerToSlider slider;   // the focused slider a controller moves
  KeyboardRouter keyboard;     // the keyboard-controller options and path
  KeyPlayer key_player;        // the computer keyboard as a music keyboard
  WindowRequests windows;      // where windows ask for other windows and for the instrument menus
  // Writes what the program sees into the sound library, once started; last,
  // so its thread stops before the rest goes.
  LibraryRecording library;
};

}  // namespace vexlo
