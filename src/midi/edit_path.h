#pragma once

#include <string>

#include "core/bytes.h"
#include "core/workspace.h"
#include "midi/ports/midi_output.h"
#include "midi/workspace_observer.h"

namespace vexlo {

// The road from an edit or a grid click to the instrument. Every editor
// window goes through these; none sends sound data by itself.
class EditPath {
 public:
  EditPath(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer);

  // Stores v as parameter p of the current instrument's sound, shows it in the
  // status line and sends the parameter change. Returns the status text.
  std::string SendParameter(int p, int v);

  // The same road for a multi value: stores v as value `index` of instrument
  // 0..7 (or of the common values, instrument kMultiCommonLocation) in
  // EditMulti, shows it in the status line, sends the MultiParameterChange
  // and tells the observers.
  void SendMultiValue(int instrument, int index, int v);

  // Sends a whole record to the sound the instrument is playing and makes it
  // the sound of the current location. A record that is not whole is refused
  // (nothing sent, nothing stored; returns false).
  bool SendSoundToEditBuffer(const Bytes& record);

  // A click on row `row` of bank grid `bank`; ignored while Refreshing is
  // raised, when no row is selected (row < 0) and for a bank or row that does
  // not exist (it would become the current location).
  void SelectSound(int bank, int row);

  // The dump of InitSound to the edit buffer (device 00, checksum 02). Stored
  // into the current location unless the caller fills a whole bank.
  Bytes InitSoundDump(bool store_into_current_location);

 private:
  Workspace& workspace_;
  MidiOutput& output_;
  WorkspaceObserver& observer_;
};

// MultiParameterChange F0 3E 0E DeviceId 21 instrument index value F7; it
// stores nothing: callers write EditMulti first. Instrument kMultiCommonLocation
// (20 hex) addresses the multi's common values.
void SendMultiParameter(const Workspace& workspace, MidiOutput& output, int instrument, int index, int value);

// The MultiDump to the instrument's multi edit buffer. A record that is not
// whole is refused (nothing sent; returns false).
bool SendMultiToEditBuffer(const Workspace& workspace, MidiOutput& output, const Bytes& record);

}  // namespace vexlo
