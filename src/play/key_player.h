#pragma once

#include <array>

#include "core/workspace.h"
#include "midi/ports/midi_output.h"
#include "midi/workspace_observer.h"

namespace vexlo {

// The computer keyboard's keys as the player knows them: letters, comma,
// period and space as their (upper-case) character, the rest as named here.
enum PlayKey : int {
  kPlayKeyNone = 0,
  kPlayKeySpace = ' ',
  kPlayKeyF2 = 0x10002,
  kPlayKeyF3 = 0x10003,
  kPlayKeyF7 = 0x10007,
  kPlayKeyF8 = 0x10008,
  kPlayKeyPadMinus = 0x10100,
  kPlayKeyPadPlus = 0x10101,
};

// What a key press did, and what it asks of the windows.
enum class KeyOutcome {
  kIgnored,        // not a key of the player
  kPlayed,         // notes, octave, velocity or all notes off: the key is used up
  kAddSnapshot,    // F7
  kShowSnapshots,  // F8
  kOpenJoystick,   // F2
  kOpenPiano,      // F3
};

// A row of the computer keyboard as a music keyboard of thirteen notes, with
// keys for the octave, the velocity and all notes off. Shared by every window
// and by the mouse piano, which moves the same octave and velocity.
class KeyPlayer {
 public:
  static constexpr int kNoteKeyCount = 13;
  static constexpr int kFirstOctaveBase = 48;

  KeyPlayer(Workspace& workspace, WorkspaceObserver& observer, MidiOutput& output);

  KeyOutcome KeyPlayDown(int key);
  // True for a note key: its Note Off went out, at the octave current now.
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
  void StepVelocity(int step);

  Workspace& workspace_;
  WorkspaceObserver& observer_;
  MidiOutput& output_;
  int octave_base_ = kFirstOctaveBase;
  std::array<bool, kNoteKeyCount> held_{};
};

}  // namespace vexlo
