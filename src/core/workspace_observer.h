#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/seen_record.h"

namespace vexlo {

// The texts the windows show after a sound landed in a slot, or became the
// sound under edit of an instrument.
struct StoredSound {
  int bank = 0;
  int sound = 0;
  std::string name;            // SoundName: grid row column 1 and CurSndT
  std::string location_label;  // CurSndN: the slot ("A001  ") or where the sound under edit came from
  // The sound under edit in Multi mode only (empty otherwise): InsNam of the
  // instrument and its entry in the instrument-switch menu.
  int instrument = 0;
  std::string instrument_panel;  // " A001  " + name
  std::string instrument_menu;   // "Inst (1) " + panel
};

// The texts the windows show after a multi landed in MultiBank[multi]; the
// window then shows EditMulti, which already holds the multi.
struct StoredMulti {
  int multi = 0;
  std::string name;          // bytes 16..31: grid row column 1
  std::string number_label;  // CurMltN, e.g. "005  "
};

// What the windows must show after the data changed underneath them. The
// model code calls these once the data are in place; windows override what
// they show and ignore the rest.
class WorkspaceObserver {
 public:
  virtual ~WorkspaceObserver() = default;

  // A slot of the working banks holds another record: its grid row and lists.
  virtual void SoundStored(const StoredSound&) {}
  // The sound under edit of an instrument is another, or changed as a whole:
  // CurSndN, CurSndT, the mark, in Multi mode the instrument panel and menu
  // entry; then the sound panel is refreshed when it is shown.
  virtual void SoundUnderEditChanged(const StoredSound&) {}
  // Both bank grids show the names of SoundBanks again.
  virtual void BanksInstalled() {}
  // EditSounds[p][instrument] has a new value, from an editor or from the instrument.
  virtual void ParameterChanged(int /*p*/, int /*instrument*/) {}
  // EditMulti has a new value: index of instrument 0..7, or of the common values
  // when instrument is kMultiCommonLocation.
  virtual void MultiParameterChanged(int /*instrument*/, int /*index*/) {}
  // In Multi mode a grid click gave the current instrument another sound.
  virtual void InstrumentSoundChosen(int /*instrument*/, const std::string& /*panel*/,
                                     const std::string& /*menu*/) {}
  // Multi grid row, CurMltN, and ShowMulti of EditMulti.
  virtual void MultiStored(const StoredMulti&) {}
  // The multi grid shows the names of MultiBank again.
  virtual void MultiBankInstalled() {}
  // ShowMulti of a record that is not stored (a Phantom bank's): EditMulti
  // already holds its values; the multi panel shows them under its name.
  virtual void MultiShown(const Bytes& /*record*/) {}
  // Phantom bank `bank` (0..14) of the sounds or the multis changed, its
  // name perhaps too: a step of the history was made, undone or redone.
  virtual void PhantomBankChanged(bool /*multis*/, int /*bank*/) {}
  // The sound library's file changed under the windows (a step undone or redone).
  virtual void LibraryChanged() {}
  // A snapshot was put at the front of Workspace::snapshots.
  virtual void SnapshotAdded() {}
  // The global settings window shows the dump (DeviceId and GlobalChannel are
  // already taken).
  virtual void GlobalDumpReceived(const Bytes& /*message*/) {}
  // The main window runs SwitchMode(mode) without sending a ModeChange back.
  virtual void ModeChangeReceived(int /*mode*/) {}
  // The MIDI setup window's caption.
  virtual void IdentityCaption(const std::string& /*text*/) {}
  // The status line fields StatA and StatB. UTF-8, like the value texts they
  // carry ("23º"); record names elsewhere in these notices are Latin-1.
  virtual void StatusText(const std::string& /*text*/) {}
  virtual void StatusTextB(const std::string& /*text*/) {}
  // The main window's progress bar on a scale of 127 ("Status" keyboard option).
  virtual void KeyboardLevel(int /*value*/) {}
  // After a keyboard batch: the last message was a note on GlobalChannel; the
  // key- and velocity-zone windows take it while they are learning.
  virtual void KeyboardZoneNote(int /*note*/, int /*velocity*/) {}
  // After a keyboard batch: data 2 of its last message, for the joystick
  // window's input indicator while it is active.
  virtual void KeyboardIndicator(int /*value*/) {}
  // The computer keyboard's octave keys moved the first note key, which the
  // mouse piano's octave follows.
  virtual void OctaveBaseChanged(int /*base*/) {}
  // Records came in from beyond the working data: received from the
  // instrument, put into a Phantom bank, kept in Genetics. The sound library
  // records them.
  virtual void RecordsSeen(const std::vector<SeenRecord>& /*seen*/) {}
  // The user opened a file and its records were taken: the sound library
  // records what it holds, each record with the file and its slot.
  virtual void FileLoaded(const std::filesystem::path& /*file*/, const Bytes& /*contents*/) {}
  // New records are in the sound library: a list of it shows them.
  virtual void LibraryRecorded() {}
};

}  // namespace vexlo
