#include "multi/multi_ops.h"

#include <algorithm>

#include "midi/messages.h"
#include "multi/multi_record.h"

namespace vexlo {

void SendMultiParameter(const Workspace& workspace, MidiOutput& output, int instrument, int index, int value) {
  output.SendSysex(msg::MultiParameterChange(workspace.settings.device_id, instrument, index, value));
}

bool SendMultiToEditBuffer(const Workspace& workspace, MidiOutput& output, const Bytes& record) {
  if (!IsWholeRecord(record)) return false;
  output.SendSysex(msg::MultiDump(workspace.settings.device_id, msg::kEditBuffer, 0, record));
  return true;
}

bool IsMultiBankComplete(const MultiBank& bank) {
  return std::all_of(bank.begin(), bank.end(), [](const Bytes& slot) { return IsWholeRecord(slot); });
}

std::string MultiChannelText(int value) {
  if (value == 0) return "Glob";
  if (value == 1) return "Omni";
  return std::to_string(value - 1);
}

std::string MultiPanningText(int value) {
  if (value < 64) return "L" + std::to_string(64 - value);
  if (value == 64) return "CNT";
  return "R" + std::to_string(value - 64);
}

std::string MultiPanModText(int value) {
  switch (value) {
    case 0: return "OFF";
    case 1: return "ON";
    case 2: return "INV";
    default: return std::to_string(value);
  }
}

std::string MultiOutputText(int value) {
  switch (value) {
    case 0: return "Main";
    case 1: return "Sub";
    default: return std::to_string(value);
  }
}

std::string MultiControllerText(int which, int value) {
  static constexpr char kLetters[] = "WXYZ";
  const std::string head = std::string(" ") + kLetters[which] + ":";
  return value == kMultiUseGlobalController ? head + "GLB" : head + std::to_string(value);
}

std::string MultiTempoText(int value) {
  if (value == 0) return "EXT";
  return std::to_string(2 * value + 46) + " bpm";
}

}  // namespace vexlo
