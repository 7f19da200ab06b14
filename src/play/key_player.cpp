/*
 * Plays notes from the computer keyboard: a row of 13 note keys from the octave base, octave keys,
 * velocity keys and a space bar that silences all channels. Each held note key remembers the
 * channel and note it sent, so its Note Off goes to the same place even after the octave or
 * channel has changed. KeyPlayDown and KeyPlayUp report whether a key was used up; ReleaseHeldKeys
 * sends Note Off for every key still held.
 */
#include "play/key_player.h"

#include <string>
#include <utility>

#include "core/edit_mode.h"
#include "core/texts.h"
#include "multi/multi_record.h"
#include "play/all_notes_off.h"

namespace vexlo {

namespace {

// Offset n of this row plays octave_base_ + n.
constexpr char kNoteKeys[KeyPlayer::kNoteKeyCount + 1] = "XDCFVBHNJMK,.";
// Octave keys Q..O set bases 0, 12, ... 96.
constexpr char kOctaveKeys[] = "QWERTYUIO";
constexpr int kVelocityStep = 5;

int OctaveKeyIndex(int key) {
  for (int i = 0; kOctaveKeys[i] != '\0'; ++i) {
    if (kOctaveKeys[i] == key) return i;
  }
  return -1;
}

std::string NoteName(int note) {
  const auto& names = NoteNames();
  // Notes outside the name table are shown as numbers.
  return note >= 0 && note < static_cast<int>(names.size()) ? names[note] : std::to_string(note);
}

}  // namespace

KeyPlayer::KeyPlayer(Workspace& workspace, WorkspaceObserver& observer, MidiOutput& output)
    : workspace_(workspace), observer_(observer), output_(output) {}

int KeyPlayer::NoteKeyOffset(int key) {
  for (int i = 0; i < kNoteKeyCount; ++i) {
    if (kNoteKeys[i] == key) return i;
  }
  return -1;
}

bool KeyPlayer::Held(int key) const {
  const int offset = NoteKeyOffset(key);
  return offset >= 0 && held_[offset].has_value();
}

int KeyPlayer::NoteChannel() const {
  if (InMultiMode(workspace_)) {
    const int own = workspace_.edit_multi[MultiInstrumentByte(workspace_.current_instrument, kInstChannel)];
    // Only an instrument channel of 2..17 is used, as 0..15; global (0) and omni (1) fall back to
    // the global channel.
    if (own >= 2 && own <= 17) return own - 2;
  }
  return workspace_.settings.global_channel & 0x0F;
}

bool KeyPlayer::KeyPlayDown(int key) {
  if (key == kPlayKeySpace) {
    AllNotesOff(output_);
    return true;
  }
  const int offset = NoteKeyOffset(key);
  if (offset >= 0 && !held_[offset]) {
    const int channel = NoteChannel();
    const int note = octave_base_ + offset;
    output_.SendChannel(0x90 + channel, note, KeyVelocity());
    held_[offset] = SentNote{channel, note};
    observer_.StatusText("Play Chn: " + std::to_string(channel + 1) + " Key: " + NoteName(note) +
                         " Vel: " + std::to_string(KeyVelocity()));
    return true;
  }
  // A held note key repeating is used up too, so it never types.
  if (offset >= 0) return true;
  if (const int octave = OctaveKeyIndex(key); octave >= 0) {
    octave_base_ = 12 * octave;
    // Shown from -2: 'E' (index 2) sets base 24 and shows "Octave 0".
    observer_.StatusText("Octave " + std::to_string(octave - 2));
    observer_.OctaveBaseChanged(octave_base_);
    return true;
  }
  if (key == kPlayKeyPadMinus || key == kPlayKeyPadPlus) {
    StepVelocity(key == kPlayKeyPadMinus ? -kVelocityStep : kVelocityStep);
    return true;
  }
  return false;
}

void KeyPlayer::StepVelocity(int step) {
  int velocity = KeyVelocity();
  // Down only above 4, up only up to 121: 121 becomes 126, and 122 stays 122.
  if (step < 0 && velocity > 4) velocity += step;
  if (step > 0 && velocity <= 121) velocity += step;
  SetKeyVelocity(velocity);
  observer_.StatusText("Note Velocity: " + std::to_string(velocity));
}

bool KeyPlayer::KeyPlayUp(int key) {
  const int offset = NoteKeyOffset(key);
  if (offset < 0) return false;
  // The slot is cleared before sending, so a second release sends nothing; a note key is used up
  // even when it was not held.
  if (const std::optional<SentNote> sent = std::exchange(held_[offset], std::nullopt)) {
    output_.SendChannel(0x80 + sent->channel, sent->note, 0);
  }
  return true;
}

void KeyPlayer::ReleaseHeldKeys() {
  for (int offset = 0; offset < kNoteKeyCount; ++offset) {
    // Goes through KeyPlayUp, which clears each slot as it sends its Note Off.
    if (held_[offset]) KeyPlayUp(kNoteKeys[offset]);
  }
}

}  // namespace vexlo
