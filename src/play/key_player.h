#pragma once

#include <array>
#include <optional>

#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "midi/midi_output.h"

namespace vexlo {

// The computer keyboard's keys as the player knows them: letters, comma,
// period and space as their (upper-case) character, the rest as named here.
// The function keys that open windows are the menus' shortcuts.
enum PlayKey : int {
  kPlayKeyNone = 0,
  kPlayKeySpace = ' ',
  kPlayKeyPadMinus = 0x10100,
  kPlayKeyPadPlus = 0x10101,
};

// A row of the computer keyboard as a music keyboard of thirteen notes, with
// keys for the octave, the velocity and all notes off. Shared by every window
// and by the mouse piano, which moves the same octave and velocity.
class KeyPlayer {
 public:
  static constexpr int kNoteKeyCount = 13;
  static constexpr int kFirstOctaveBase = 48;

  KeyPlayer(Workspace& workspace, WorkspaceObserver& observer, MidiOutput& output);

  // True when the key is the player's (then it is used up, even when a held
  // note key repeats and nothing is sent).
  bool KeyPlayDown(int key);
  // True for a note key. The Note Off goes to the note and channel its press
  // sent, whatever the octave or instrument is now; a key that sent no note
  // sends nothing.
  bool KeyPlayUp(int key);
  // Ends the note of every key still held (the program lost the focus).
  void ReleaseHeldKeys();

  // Offset of a note key above the octave base; -1 for any other key.
  static int NoteKeyOffset(int key);
  bool Held(int key) const;

  int OctaveBase() const { return octave_base_; }
  void SetOctaveBase(int base) { octave_base_ = base; }
  // KeyVelocity lives in the settings, so the configuration keeps it.
  int KeyVelocity() const { return workspace_.settings.mouse_piano_velocity; }
  void SetKeyVelocity(int velocity) { workspace_.settings.mouse_piano_velocity = velocity; }
  // Notes go out on GlobalChannel, or in Multi mode on the current
  // instrument's own channel when it has one.
  int NoteChannel() const;

 private:
  struct SentNote {
    int channel;
    int note;
  };

  void StepVelocity(int step);

  Workspace& workspace_;
  WorkspaceObserver& observer_;
  MidiOutput& output_;
  int octave_base_ = kFirstOctaveBase;
  // The note each held key sent, so its release ends that very note.
  std::array<std::optional<SentNote>, kNoteKeyCount> held_{};
};

}  // namespace vexlo
