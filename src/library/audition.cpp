#include "library/audition.h"

#include "core/sound_record.h"
#include "core/texts.h"

namespace vexlo {

bool AuditionSound(Workspace& workspace, EditPath& edit_path, const Bytes& record, const std::string& what) {
  if (!IsWholeRecord(record)) return false;
  const int bank = workspace.current_bank;
  const int sound = workspace.current_sound;
  workspace.history.RecordSoundChange(what + " on " + BankRowText(bank, sound), workspace, bank, sound, record);
  return edit_path.SendSoundToEditBuffer(record);
}

}  // namespace vexlo
