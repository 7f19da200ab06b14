/*
 * Writes records to the instrument and into the working banks. WriteSound and WriteMulti validate,
 * build the dump and send it, returning the dump, or empty on refusal. WriteSoundUnderEdit and
 * WriteMultiUnderEdit first name and limit the current edit, record a history step, and store the
 * record in the bank. They then send it and refresh the windows: through the received-dump path
 * for the current slot, or by announcing the changed bank otherwise.
 */
#include "midi/write_ops.h"

#include <algorithm>

#include "core/record_name.h"
#include "core/texts.h"
#include "midi/incoming_handler.h"
#include "midi/sound_under_edit.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"

namespace vexlo {

Bytes WriteSound(const Workspace& workspace, MidiOutput& output, const Bytes& record, int bank, int number) {
  // A bad location or a record that is not whole gives an empty result and sends nothing.
  if (!IsWholeRecord(record) || bank < 0 || bank >= kBankCount || number < 0 || number >= kSoundsPerBank) return {};
  Bytes dump = msg::SoundDump(workspace.settings.device_id, bank, number, record);
  output.SendSysex(dump);
  return dump;
}

Bytes WriteMulti(const Workspace& workspace, MidiOutput& output, const Bytes& record, int number) {
  if (!IsWholeRecord(record) || number < 0 || number >= kMultiCount) return {};
  Bytes dump = msg::MultiDump(workspace.settings.device_id, msg::kMultiLocation, number, record);
  output.SendSysex(dump);
  return dump;
}

Bytes WriteSoundUnderEdit(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer,
                          std::string_view name, int bank, int location) {
  if (bank < 0 || bank >= kBankCount || location < 0 || location >= kSoundsPerBank) return {};
  const int instrument = workspace.current_instrument;
  // Packed before renaming and clamping, so every parameter that changes can be reported below.
  const Bytes before = PackEditSound(workspace.edit_sounds, instrument);
  const std::string bytes = RecordName(name);
  for (int i = 0; i < kNameLength; ++i) {
    workspace.edit_sounds[kNameOffset + i][instrument] = static_cast<unsigned char>(bytes[i]);
  }
  // Clamping may move values besides the name, and the stored and sent record holds them as
  // clamped.
  ClampSound(workspace.edit_sounds, instrument, workspace.tables);
  const Bytes record = PackEditSound(workspace.edit_sounds, instrument);
  // Open editors show the new name and every value the clamping moved.
  for (int p = 0; p < kParameterCount; ++p) {
    if (record[p] != before[p]) observer.ParameterChanged(p, instrument);
  }
  const std::string where = BankRowText(bank, location);
  // Recorded before the bank slot is overwritten, so Undo brings back what the slot held.
  workspace.history.Record("Write " + where, workspace, BankHistory::Scope::Sound(bank, location));
  workspace.sound_banks[bank][location] = record;
  Bytes dump = WriteSound(workspace, output, record, bank, location);
  if (bank == workspace.current_bank && location == workspace.current_sound) {
    // The name box and the location label show it as well as the grid.
    StoreReceivedSound(workspace, observer, dump);
  } else {
    observer.BanksInstalled();
    // The sound under edit is stored there now.
    workspace.origins[instrument] = SoundOrigin::Slot(bank, location);
    ShowSoundUnderEdit(workspace, observer, instrument);
  }
  observer.StatusText("Wrote " + StatusName(SoundName(record)) + " to " + where);
  return dump;
}

Bytes WriteMultiUnderEdit(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer,
                          std::string_view name, int location) {
  if (location < 0 || location >= kMultiCount) return {};
  // A record-sized buffer of spaces carries the name, with RecordName's text cut to
  // kMultiNameLength.
  Bytes named(kRecordSize, ' ');
  named.replace(kMultiNameOffset, kMultiNameLength, RecordName(name).substr(0, kMultiNameLength));
  EditMulti values = workspace.edit_multi;
  // Limits each value of a copy to 0..127, so -3 becomes 0 and 200 becomes 127. The workspace's
  // own edit_multi is left as it was.
  for (std::int16_t& value : values) value = static_cast<std::int16_t>(std::clamp<int>(value, 0, 127));
  const Bytes record = PackEditMulti(named, values);
  const std::string where = "multi " + NumberTexts()[location];
  workspace.history.Record("Write Multi " + NumberTexts()[location], workspace, BankHistory::Scope::Multi(location));
  workspace.multi_bank[location] = record;
  Bytes dump = WriteMulti(workspace, output, record, location);
  // Only the current multi goes through StoreReceivedMulti. For any other location, announcing the
  // changed multi bank is enough.
  if (location == workspace.current_multi) {
    // As written, not as the dump that keeps a Latin-1 name to seven bits.
    StoreReceivedMulti(workspace, observer, "OFFLINE" + record);
  } else {
    observer.MultiBankInstalled();
  }
  observer.StatusText("Wrote " + StatusName(MultiName(record)) + " to " + where);
  return dump;
}

}  // namespace vexlo
