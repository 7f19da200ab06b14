/*
 * Lists the sounds under edit that no slot holds as they stand, and builds from that list the
 * exit's question, its first button and the rescue files. Multi mode is recognised by EditMode()
 * == 1. UnstoredSounds runs first; the other functions only read its result together with the
 * Workspace.
 */
#include "library/unstored_sounds.h"

#include "core/message_sink.h"
#include "core/sound_origin.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "multi/edit_multi.h"

namespace vexlo {

namespace {

// Used for the question line and the rescue file name: instrument 0 in A003 in Multi mode gives
// "Inst 1 A003".
std::string Where(const Workspace& workspace, const UnstoredSound& sound) {
  const std::string slot = BankRowText(sound.bank, sound.sound);
  return workspace.EditMode() == 1 ? "Inst " + std::to_string(sound.instrument + 1) + " " + slot : slot;
}

}  // namespace

std::vector<UnstoredSound> UnstoredSounds(const Workspace& workspace) {
  std::vector<UnstoredSound> unstored;
  const bool multi = workspace.EditMode() == 1;
  for (int i = 0; i < (multi ? kInstrumentCount : 1); ++i) {
    // An instrument never given a sound has nothing of the user's.
    if (workspace.edit_generations[i] == 0) continue;
    // Skipped while the slot it came from still holds it unchanged.
    if (workspace.origins[i].from_slot && !SoundEdited(workspace, i)) continue;
    UnstoredSound sound{i, workspace.current_bank, workspace.current_sound};
    if (multi) {
      sound.bank = workspace.edit_multi[MultiInstrumentByte(i, kInstBank)];
      sound.sound = workspace.edit_multi[MultiInstrumentByte(i, kInstSound)];
      // A multi pointing at a bank or sound outside the ranges drops that instrument silently.
      if (sound.bank < 0 || sound.bank >= kBankCount || sound.sound < 0 || sound.sound >= kSoundsPerBank) continue;
    }
    unstored.push_back(sound);
  }
  return unstored;
}

std::string UnstoredQuestion(const Workspace& workspace, const std::vector<UnstoredSound>& unstored) {
  std::string text = unstored.size() == 1 ? "This sound under edit is not stored:" : "These sounds under edit are not stored:";
  for (const UnstoredSound& sound : unstored) {
    const std::string name = StatusName(SoundName(PackEditSound(workspace.edit_sounds, sound.instrument)));
    const SoundOrigin& origin = workspace.origins[sound.instrument];
    text += kLineBreak + Where(workspace, sound) + ": " + name +
            (origin.from_slot ? " (edited)" : " (from " + OriginText(origin) + ")");
  }
  return text + kLineBreak + "Store before closing?";
}

// One sound names its slot; any other count gives "Store all N", e.g. three sounds give "Store all
// 3".
std::string StoreChoice(const std::vector<UnstoredSound>& unstored) {
  if (unstored.size() == 1) return "Store in " + BankRowText(unstored[0].bank, unstored[0].sound);
  return "Store all " + std::to_string(unstored.size());
}

// Files that SingleSoundFile declines are dropped without notice, so there can be fewer files than
// sounds.
std::vector<RescueFile> UnstoredSoundFiles(const Workspace& workspace, const std::vector<UnstoredSound>& unstored) {
  std::vector<RescueFile> files;
  for (const UnstoredSound& sound : unstored) {
    const Bytes record = PackEditSound(workspace.edit_sounds, sound.instrument);
    if (auto file = SingleSoundFile(workspace.settings.device_id, sound.bank, sound.sound, record)) {
      files.push_back({Where(workspace, sound) + ".zss", std::move(*file)});
    }
  }
  return files;
}

}  // namespace vexlo
