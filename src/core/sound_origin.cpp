/*
 * Resolves where an instrument's sound under edit came from into a caption and a record to compare
 * against, reading the workspace's origins and sound banks.
 */
#include "core/sound_origin.h"

#include "core/sound_record.h"
#include "core/texts.h"
#include "core/workspace.h"

namespace vexlo {

std::string OriginText(const SoundOrigin& origin) {
  return origin.from_slot ? BankRowText(origin.bank, origin.sound) : origin.label;
}

const Bytes& OriginRecord(const Workspace& workspace, int instrument) {
  const SoundOrigin& origin = workspace.origins[instrument];
  if (!origin.from_slot) return origin.record;
  const Bytes& slot = workspace.sound_banks[origin.bank][origin.sound];
  // Both the slot and the static initial sound outlive the call, so returning a reference is
  // sound.
  return IsWholeRecord(slot) ? slot : InitSound();
}

bool SoundEdited(const Workspace& workspace, int instrument) {
  // All 256 bytes are compared, name bytes included.
  return PackEditSound(workspace.edit_sounds, instrument) != OriginRecord(workspace, instrument);
}

}  // namespace vexlo
