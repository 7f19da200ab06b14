/*
 * Renames a bank slot and protects that rename against dumps from an instrument that has not taken
 * it. RenameSound records a history step, rewrites the name bytes of the slot and of the current
 * instrument's sound under edit, sends the record unless off line, and reports status.
 * KeepRenamedName later compares an incoming dump with the stored record. When only the name
 * differs, it substitutes a dump built from the stored record.
 */
#include "midi/sound_rename.h"

#include "core/record_name.h"
#include "core/texts.h"
#include "midi/messages.h"
#include "midi/write_ops.h"

namespace vexlo {

namespace {

Bytes WithName(Bytes record, const std::string& name) {
  // The record is taken by value, so the caller's copy is untouched. The name bytes at kNameOffset
  // are replaced.
  record.replace(kNameOffset, kNameLength, name);
  return record;
}

}  // namespace

bool RenameSound(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, int bank, int sound,
                 std::string_view name) {
  if (bank < 0 || bank >= kBankCount || sound < 0 || sound >= kSoundsPerBank) return false;
  Bytes& record = workspace.sound_banks[bank][sound];
  if (!IsWholeRecord(record)) return false;
  const std::string old_name = SoundName(record);
  const std::string new_name = RecordName(name);
  const std::string location = BankRowText(bank, sound);
  // The step is taken before the record changes, so Undo brings back the old name.
  workspace.history.Record("Rename " + location, workspace, BankHistory::Scope::Sound(bank, sound));
  record = WithName(record, new_name);
  for (int i = 0; i < kNameLength; ++i) {
    workspace.edit_sounds[kNameOffset + i][workspace.current_instrument] = static_cast<unsigned char>(new_name[i]);
  }
  if (!workspace.off_line) WriteSound(workspace, output, record, bank, sound);
  observer.BanksInstalled();
  std::string status = "Renamed " + location + " to " + StatusName(new_name);
  if (workspace.off_line && old_name != new_name) {
    status += "; the instrument still holds " + StatusName(old_name) + " (OFF LINE)";
  }
  observer.StatusText(status);
  return true;
}

Bytes KeepRenamedName(const Workspace& workspace, WorkspaceObserver& observer, int bank, int sound,
                      const Bytes& dump) {
  const Bytes& stored = workspace.sound_banks[bank][sound];
  // A slot without a whole record, or a dump too short to hold one, passes through as received.
  if (!IsWholeRecord(stored) || dump.size() < msg::kDumpHeaderLength + kRecordSize) return dump;
  const Bytes received = dump.substr(msg::kDumpHeaderLength, kRecordSize);
  const std::string stored_name = SoundName(stored);
  // Identical records, or differences beyond the name, leave the dump unchanged.
  if (received == stored || WithName(received, stored_name) != stored) return dump;
  observer.StatusText(BankRowText(bank, sound) + " keeps the name " + StatusName(stored_name) +
                      "; the instrument still holds " + StatusName(SoundName(received)));
  // The stored record as it stands, not limited as a sent dump would be.
  return msg::DumpImage(workspace.settings.device_id, msg::kSoundDumpId, bank, sound, stored);
}

}  // namespace vexlo
