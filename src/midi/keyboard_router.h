#pragma once

#include <vector>

#include "core/bytes.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "midi/controller_to_slider.h"
#include "midi/midi_output.h"

namespace vexlo {

// The keyboard options of the MIDI setup window.
struct KeyboardOptions {
  bool channel_thru = false;  // "Midi Channel Thru": messages keep their channel
  bool show_status = false;   // "Status": each message is shown on the main window
};

// Passes what an external keyboard plays on to the instrument: remapped to
// the channel the instrument listens on, or turned into slider movements.
class KeyboardRouter {
 public:
  KeyboardRouter(Workspace& workspace, WorkspaceObserver& observer, MidiOutput& output, ControllerToSlider& slider);

  KeyboardOptions& Options() { return options_; }

  // Every message drained from the keyboard input, in order. System messages
  // (status F0 and above, SysEx) and malformed ones are dropped.
  void HandleMessages(const std::vector<Bytes>& drained);

 private:
  // False when the message was dropped.
  bool HandleMessage(const Bytes& message);
  int RemapStatus(int status) const;

  Workspace& workspace_;
  WorkspaceObserver& observer_;
  MidiOutput& output_;
  ControllerToSlider& slider_;
  KeyboardOptions options_;
  int last_status_ = 0;
  int last_data1_ = 0;
  int last_data2_ = 0;
};

}  // namespace vexlo
