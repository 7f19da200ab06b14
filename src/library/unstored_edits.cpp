/*
 * Finds what is under edit but held by no slot as it stands, and turns that into the exit's
 * question, its first button and rescue files. FindUnstoredEdits builds an UnstoredEdits from the
 * Workspace. The other three functions read only that result and the Workspace, so they agree as
 * long as the Workspace does not change between the calls.
 */
#include "library/unstored_edits.h"

#include "core/edit_mode.h"
#include "core/message_sink.h"
#include "core/sound_origin.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "multi/edit_multi.h"

namespace vexlo {

namespace {

// Gives the slot text, prefixed in Multi mode by the 1-based instrument: instrument 1 in B010
// gives "Inst 2 B010". The same text serves the question line and the rescue file name.
std::string Where(const Workspace& workspace, const UnstoredSound& sound) {
  const std::string slot = BankRowText(sound.bank, sound.sound);
  return InMultiMode(workspace) ? "Inst " + std::to_string(sound.instrument + 1) + " " + slot : slot;
}

// With multi set and no sounds, only the multi is named; otherwise the wording follows whether
// there is one sound or several and whether the multi joins them.
std::string Heading(std::size_t sounds, bool multi) {
  if (!multi) return sounds == 1 ? "This sound under edit is not stored:" : "These sounds under edit are not stored:";
  if (sounds == 0) return "This multi under edit is not stored:";
  return std::string(sounds == 1 ? "The sound" : "The sounds") + " and the multi under edit are not stored:";
}

}  // namespace

UnstoredEdits FindUnstoredEdits(const Workspace& workspace) {
  UnstoredEdits unstored;
  const bool multi = InMultiMode(workspace);
  // Sound mode looks only at instrument 0; Multi mode looks at each of the kInstrumentCount
  // instruments.
  for (int i = 0; i < (multi ? kInstrumentCount : 1); ++i) {
    // An instrument never given a sound has nothing of the user's.
    if (workspace.edit_generations[i] == 0) continue;
    // A sound taken from a slot and left unedited is still held by that slot, so it is not
    // reported.
    if (workspace.origins[i].from_slot && !SoundEdited(workspace, i)) continue;
    UnstoredSound sound{i, workspace.current_bank, workspace.current_sound};
    if (multi) {
      sound.bank = workspace.edit_multi[MultiInstrumentByte(i, kInstBank)];
      sound.sound = workspace.edit_multi[MultiInstrumentByte(i, kInstSound)];
      // In Multi mode the slot comes from the instrument's own bank and sound bytes in the multi
      // under edit; an out-of-range pair leaves that instrument out of the list entirely.
      if (sound.bank < 0 || sound.bank >= kBankCount || sound.sound < 0 || sound.sound >= kSoundsPerBank) continue;
    }
    unstored.sounds.push_back(sound);
  }
  unstored.multi = MultiEdited(workspace);
  return unstored;
}

std::string UnstoredQuestion(const Workspace& workspace, const UnstoredEdits& unstored) {
  std::string text = Heading(unstored.sounds.size(), unstored.multi);
  for (const UnstoredSound& sound : unstored.sounds) {
    const std::string name = StatusName(SoundName(PackEditSound(workspace.edit_sounds, sound.instrument)));
    const SoundOrigin& origin = workspace.origins[sound.instrument];
    text += kLineBreak + Where(workspace, sound) + ": " + name +
            (origin.from_slot ? " (edited)" : " (from " + OriginText(origin) + ")");
  }
  if (unstored.multi) text += kLineBreak + UnstoredMultiLine(workspace);
  return text + kLineBreak + "Store before closing?";
}

std::string StoreChoice(const Workspace& workspace, const UnstoredEdits& unstored) {
  // The multi counts as one entry: two sounds and an edited multi give "Store all 3". A single
  // entry names its own slot instead; a non-empty set is expected.
  const std::size_t count = unstored.sounds.size() + (unstored.multi ? 1 : 0);
  if (count > 1) return "Store all " + std::to_string(count);
  if (unstored.multi) return "Store in " + MultiSlotText(workspace.current_multi);
  return "Store in " + BankRowText(unstored.sounds[0].bank, unstored.sounds[0].sound);
}

std::string UnstoredMultiLine(const Workspace& workspace) {
  return MultiSlotText(workspace.current_multi) + ": " + StatusName(MultiName(MultiUnderEdit(workspace))) +
         " (edited)";
}

// A sound whose file SingleSoundFile declines is left out without a message, so the list can hold
// fewer files than there are edits.
std::vector<RescueFile> UnstoredFiles(const Workspace& workspace, const UnstoredEdits& unstored) {
  std::vector<RescueFile> files;
  for (const UnstoredSound& sound : unstored.sounds) {
    const Bytes record = PackEditSound(workspace.edit_sounds, sound.instrument);
    if (auto file = SingleSoundFile(workspace.settings.device_id, sound.bank, sound.sound, record)) {
      files.push_back({Where(workspace, sound) + ".zss", std::move(*file)});
    }
  }
  if (unstored.multi) {
    const int multi = workspace.current_multi;
    if (auto file = SingleMultiFile(workspace.settings.device_id, multi, MultiUnderEdit(workspace))) {
      files.push_back({MultiSlotText(multi) + ".zsm", std::move(*file)});
    }
  }
  return files;
}

}  // namespace vexlo
