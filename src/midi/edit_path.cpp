#include "midi/edit_path.h"

#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "multi/multi_ops.h"

namespace vexlo {

EditPath::EditPath(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer)
    : workspace_(workspace), output_(output), observer_(observer) {}

std::string EditPath::SendParameter(int p, int v) {
  const int instrument = workspace_.current_instrument;
  workspace_.edit_sounds[p][instrument] = static_cast<std::int16_t>(v);
  workspace_.last_parameter = p;
  std::string status = ParameterStatusText(workspace_.tables, p, v);
  observer_.StatusText(status);
  observer_.StatusTextB("");
  output_.SendSysex(msg::SoundParameterChange(workspace_.settings.device_id, instrument, p, v));
  observer_.ParameterChanged(p, instrument);
  return status;
}

void EditPath::SendMultiValue(int instrument, int index, int v) {
  const bool common = instrument == kMultiCommonLocation;
  workspace_.edit_multi[common ? index : MultiInstrumentByte(instrument, index)] = static_cast<std::int16_t>(v);
  observer_.StatusText(MultiParameterStatusText(instrument, index, v));
  observer_.StatusTextB("");
  SendMultiParameter(workspace_, output_, instrument, index, v);
  observer_.MultiParameterChanged(instrument, index);
}

bool EditPath::SendSoundToEditBuffer(const Bytes& record) {
  if (!IsWholeRecord(record)) return false;
  const int dev = workspace_.settings.device_id;
  const Bytes dump = workspace_.EditMode() == 1
                         ? msg::SoundDump(dev, msg::kInstrument, workspace_.current_instrument, record)
                         : msg::SoundDump(dev, msg::kEditBuffer, 0, record);
  output_.SendSysex(dump);
  // Taken in as given, not as the dump that limits it to its ranges.
  StoreReceivedSound(workspace_, observer_, "OFFLINE" + record);
  return true;
}

void EditPath::SelectSound(int bank, int row) {
  if (workspace_.refreshing || bank < 0 || bank >= kBankCount || row < 0 || row >= kSoundsPerBank) return;
  const int channel = workspace_.settings.global_channel;
  const bool multi_mode = workspace_.EditMode() == 1;
  const bool off_line = workspace_.off_line;

  if (!multi_mode && !off_line) {
    output_.SendChannel(0xB0 + channel, 0x20, bank);
    output_.SendChannel(0xC0 + channel, row, 0);
  }
  workspace_.current_sound = row;
  workspace_.current_bank = bank;
  if (off_line) {
    // Taken as if the instrument had sent the stored record.
    StoreReceivedSound(workspace_, observer_, "OFFLINE" + workspace_.sound_banks[bank][row]);
  } else {
    output_.SendSysex(msg::SoundRequest(workspace_.settings.device_id, bank, row));
  }

  if (!multi_mode) return;
  const int instrument = workspace_.current_instrument;
  workspace_.edit_multi[MultiInstrumentByte(instrument, kInstBank)] = static_cast<std::int16_t>(bank);
  workspace_.edit_multi[MultiInstrumentByte(instrument, kInstSound)] = static_cast<std::int16_t>(row);
  const std::string panel = InstrumentPanelText(bank, row, SoundName(workspace_.sound_banks[bank][row]));
  observer_.InstrumentSoundChosen(instrument, panel, InstrumentMenuText(instrument, panel));
  if (off_line) return;
  const int dev = workspace_.settings.device_id;
  output_.SendSysex(msg::MultiParameterChange(dev, instrument, kInstBank, bank));
  output_.SendSysex(msg::MultiParameterChange(dev, instrument, kInstSound, row));
}

Bytes EditPath::InitSoundDump(bool store_into_current_location) {
  Bytes dump = msg::SoundDump(0, msg::kEditBuffer, 0, InitSound());
  if (store_into_current_location) StoreReceivedSound(workspace_, observer_, dump);
  return dump;
}

void SendMultiParameter(const Workspace& workspace, MidiOutput& output, int instrument, int index, int value) {
  output.SendSysex(msg::MultiParameterChange(workspace.settings.device_id, instrument, index, value));
}

bool SendMultiToEditBuffer(const Workspace& workspace, MidiOutput& output, const Bytes& record) {
  if (!IsWholeRecord(record)) return false;
  output.SendSysex(msg::MultiDump(workspace.settings.device_id, msg::kEditBuffer, 0, record));
  return true;
}

}  // namespace vexlo
