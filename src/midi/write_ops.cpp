#include "midi/write_ops.h"

#include "midi/messages.h"

namespace vexlo {

Bytes WriteSound(const Workspace& workspace, MidiOutput& output, const Bytes& record, int bank, int number) {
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

}  // namespace vexlo
