/*
 * Sends all notes off on every MIDI channel.
 */
#include "play/all_notes_off.h"

namespace vexlo {

void AllNotesOff(MidiOutput& output) {
  constexpr int kControlChange = 0xB0;
  constexpr int kAllNotesOffController = 123;
  for (int channel = 0; channel < 16; ++channel) {
    // The status byte is 0xB0 plus the channel, 0xB0..0xBF.
    output.SendChannel(kControlChange + channel, kAllNotesOffController, 0);
  }
}

}  // namespace vexlo
