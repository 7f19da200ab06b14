/*
 * Keeps each instrument's sound under edit in step with the bank slots. TakeSoundUnderEdit
 * replaces a sound and keeps the old one in history when it was edited or still referred to.
 * TakeSlotFromInstrument writes a record sent by the instrument into its slot. Sounds that came
 * unedited from that slot are then reloaded through FollowSlots. FindUneditedSounds must run
 * before the banks change, because FollowsItsSlot judges against the workspace as it stands then.
 * The edit generation counts replacements per instrument, and zero means none was ever given.
 */
#include "midi/sound_under_edit.h"

#include "core/edit_mode.h"
#include "core/texts.h"
#include "multi/edit_multi.h"

namespace vexlo {

namespace {

// A sound under edit that takes its slot's new record along: it came from the
// slot unedited, or the instrument was never given a sound and the slot holds
// none. Edits of the initial sound an empty slot shows are kept.
bool FollowsItsSlot(const Workspace& workspace, int instrument) {
  const SoundOrigin& origin = workspace.origins[instrument];
  if (!origin.from_slot) return false;
  const bool never_given = workspace.edit_generations[instrument] == 0 &&
                           !IsWholeRecord(workspace.sound_banks[origin.bank][origin.sound]);
  return never_given || !SoundEdited(workspace, instrument);
}

}  // namespace

void WriteSlot(Workspace& workspace, WorkspaceObserver& observer, int bank, int sound, const Bytes& record) {
  workspace.sound_banks[bank][sound] = record;
  StoredSound stored;
  stored.bank = bank;
  stored.sound = sound;
  stored.name = SoundName(record);
  stored.location_label = BankRowText(bank, sound) + "  ";
  observer.SoundStored(stored);
}

bool TakeSoundUnderEdit(Workspace& workspace, int instrument, const Bytes& record, const SoundOrigin& origin) {
  if (!IsWholeRecord(record)) return false;
  // An instrument never given a sound holds nothing of the user's.
  const bool held = workspace.edit_generations[instrument] != 0;
  // An unedited sound that no history step refers to is replaced without a step.
  if (held && (SoundEdited(workspace, instrument) || workspace.history.HasStepsOf(workspace, instrument))) {
    workspace.history.RecordSoundUnderEdit("Discard edits of " + OriginText(workspace.origins[instrument]),
                                           workspace, instrument);
  }
  UnpackSound(record, workspace.edit_sounds, instrument);
  workspace.origins[instrument] = origin;
  // The increase tells RestoreMemory and FollowsItsSlot that another sound now stands here.
  ++workspace.edit_generations[instrument];
  return true;
}

void ShowSoundUnderEdit(const Workspace& workspace, WorkspaceObserver& observer, int instrument) {
  const SoundOrigin& origin = workspace.origins[instrument];
  StoredSound shown;
  shown.bank = origin.bank;
  shown.sound = origin.sound;
  shown.name = SoundName(PackEditSound(workspace.edit_sounds, instrument));
  shown.location_label = OriginText(origin) + "  ";
  // Panel and menu texts are set only in Multi mode. Their bank and sound come from the multi
  // under edit, not from the origin.
  if (InMultiMode(workspace)) {
    const int bank = workspace.edit_multi[MultiInstrumentByte(instrument, kInstBank)];
    const int sound = workspace.edit_multi[MultiInstrumentByte(instrument, kInstSound)];
    shown.instrument = instrument;
    shown.instrument_panel = InstrumentPanelText(bank, sound, shown.name);
    shown.instrument_menu = InstrumentMenuText(instrument, shown.instrument_panel);
  }
  observer.SoundUnderEditChanged(shown);
}

bool TakeSlotFromInstrument(Workspace& workspace, WorkspaceObserver& observer, int bank, int sound,
                            const Bytes& record) {
  // A copy, not a reference: the slot is overwritten below, and its old name is still needed for
  // the status.
  const Bytes stored = workspace.sound_banks[bank][sound];
  if (stored == record) return false;
  const std::string where = BankRowText(bank, sound);
  // Recorded before WriteSlot, so Undo restores what the slot held.
  workspace.history.Record("Take " + where + " from the instrument", workspace, BankHistory::Scope::Sound(bank, sound));
  UneditedSounds following{};
  for (int i = 0; i < kInstrumentCount; ++i) {
    // Decided before WriteSlot, so FollowsItsSlot sees the slot as it was.
    following[i] = workspace.origins[i] == SoundOrigin::Slot(bank, sound) && FollowsItsSlot(workspace, i);
  }
  WriteSlot(workspace, observer, bank, sound, record);
  FollowSlots(workspace, observer, following);
  std::string status = where + ": the instrument holds " + StatusName(SoundName(record));
  if (IsWholeRecord(stored)) status += "; Undo brings back " + StatusName(SoundName(stored));
  observer.StatusText(status);
  return true;
}

UneditedSounds FindUneditedSounds(const Workspace& workspace) {
  UneditedSounds unedited{};
  for (int i = 0; i < kInstrumentCount; ++i) unedited[i] = FollowsItsSlot(workspace, i);
  return unedited;
}

void FollowSlots(Workspace& workspace, WorkspaceObserver& observer, const UneditedSounds& unedited) {
  for (int i = 0; i < kInstrumentCount; ++i) {
    const Bytes& slot = OriginRecord(workspace, i);
    // Skips unmarked instruments, slots without a whole record, and sounds already equal to their
    // slot, so only real changes are unpacked and shown.
    if (!unedited[i] || !IsWholeRecord(slot) || PackEditSound(workspace.edit_sounds, i) == slot) continue;
    UnpackSound(slot, workspace.edit_sounds, i);
    ShowSoundUnderEdit(workspace, observer, i);
  }
}

}  // namespace vexlo
