#pragma once

#include "core/config_file.h"
#include "core/message_sink.h"
#include "core/workspace.h"
#include "library/file_dialogs.h"
#include "midi/edit_path.h"
#include "midi/incoming_handler.h"
#include "midi/keyboard_router.h"
#include "midi/observer_list.h"
#include "midi/ports/port_set.h"

namespace vexlo {

// What every window reaches: the program-wide data and the services around
// them. Owned by the Application; windows keep a reference.
struct AppContext {
  Workspace& workspace;
  PortSet& ports;              // Output() goes to the instrument
  EditPath& edit_path;
  IncomingHandler& incoming;
  ObserverList& observers;     // windows Add() themselves to hear about data changes
  MessageSink& messages;       // ShowMessage and the message box
  FileDialogs& file_dialogs;
  KeyboardRouter& keyboard;    // the keyboard-controller options and path
  ConfigFile& config;          // written at exit and when the MIDI setup window takes new ports

  std::filesystem::path ConfigPath() const { return workspace.data_dir / ConfigFile::kFileName; }
};

}  // namespace vexlo
