/*
 * Turns raw multi values into the texts of the multi panel, the status line and the history's step
 * names. The per-value formatters each map one byte's range onto words or numbers. MultiValueTexts
 * picks a name and one of those formatters from whether the value is common or belongs to an
 * instrument, and from its index. The two public builders wrap that pair with the location, either
 * as "name = value" or as "name before → after".
 */
#include "multi/multi_ops.h"

#include <algorithm>

#include "core/texts.h"
#include "multi/multi_record.h"

namespace vexlo {

bool IsMultiBankComplete(const MultiBank& bank) {
  return std::all_of(bank.begin(), bank.end(), [](const Bytes& slot) { return IsWholeRecord(slot); });
}

std::string MultiChannelText(int value) {
  // 0 is the global channel and 1 omni; 2..17 are channels 1..16, so 2 gives "1" and 17 gives
  // "16".
  if (value == 0) return "Glob";
  if (value == 1) return "Omni";
  return std::to_string(value - 1);
}

std::string MultiPanningText(int value) {
  // 64 is the centre: 0 gives "L64", 63 "L1", 65 "R1", 127 "R63".
  if (value < 64) return "L" + std::to_string(64 - value);
  if (value == 64) return "CNT";
  return "R" + std::to_string(value - 64);
}

std::string MultiPanModText(int value) {
  switch (value) {
    case 0: return "OFF";
    case 1: return "ON";
    case 2: return "INV";
    // Values outside the three known ones are shown as plain numbers.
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
  // Only 121 reads as GLB; for example which 0 and value 7 give " W:7".
  return value == kMultiUseGlobalController ? head + "GLB" : head + std::to_string(value);
}

std::string MultiTempoText(int value) {
  if (value == 0) return "EXT";
  // 0 is the external clock; otherwise tempo is 2v+46, so 37 gives "120 bpm".
  return std::to_string(2 * value + 46) + " bpm";
}

namespace {

// A multi value's name and its value as the status line shows them.
struct ValueTexts {
  std::string name;
  std::string text;
};

ValueTexts MultiValueTexts(int instrument, int index, int value) {
  // kMultiCommonLocation (0x20) selects the common values; any other instrument number is taken as
  // an instrument block.
  const bool common = instrument == kMultiCommonLocation;
  std::string name;
  std::string text = std::to_string(value);
  if (common) {
    if (index == kMultiVolume) name = "Volume";
    if (index >= kMultiControllerW && index < kMultiControllerW + 4) {
      const int which = index - kMultiControllerW;
      name = std::string("Controller ") + "WXYZ"[which];
      // The three leading characters " W:" are cut off, leaving "GLB" or the number.
      text = MultiControllerText(which, value).substr(3);
    }
    if (index == kMultiArpTempo) {
      name = "Arp Tempo";
      text = MultiTempoText(value);
    }
  } else {
    switch (index) {
      // Bank values other than 0 and 1 stay plain numbers.
      case kInstBank: name = "Bank", text = value == 0 ? "A" : value == 1 ? "B" : text; break;
      // Sounds are stored 0-based and shown 1-based.
      case kInstSound: name = "Sound", text = std::to_string(value + 1); break;
      case kInstChannel: name = "Channel", text = MultiChannelText(value); break;
      case kInstVolume: name = "Volume"; break;
      // Stored around 64: 64 is shown as 0, 60 as -4.
      case kInstTranspose: name = "Transpose", text = std::to_string(value - 64); break;
      case kInstDetune: name = "Detune", text = std::to_string(value - 64); break;
      case kInstOutput: name = "Output", text = MultiOutputText(value); break;
      case kInstStatus: name = "Status", text = value == 0 ? "Off" : "On"; break;
      case kInstPanning: name = "Panning", text = MultiPanningText(value); break;
      case kInstPanModulation: name = "Pan Modulation", text = MultiPanModText(value); break;
      case kInstVelocityLow: name = "Velocity Low"; break;
      case kInstVelocityHigh: name = "Velocity High"; break;
      // Values 128 and above are shown as numbers.
      case kInstKeyLow: name = "Key Low", text = value < 128 ? NoteNames()[value] : text; break;
      case kInstKeyHigh: name = "Key High", text = value < 128 ? NoteNames()[value] : text; break;
      case kInstArpeggiator: name = "Arpeggiator"; break;
      default: break;
    }
  }
  // Indices no case names, such as the unnamed bytes 10, 11 and 17 up, still get a name, e.g.
  // "Value 17".
  if (name.empty()) name = "Value " + std::to_string(index);
  return {name, text};
}

std::string Where(int instrument) {
  // Instruments are 0-based: 2 gives "Inst 3".
  return instrument == kMultiCommonLocation ? "Multi" : "Inst " + std::to_string(instrument + 1);
}

}  // namespace

std::string MultiParameterStatusText(int instrument, int index, int value) {
  const ValueTexts texts = MultiValueTexts(instrument, index, value);
  return " [" + Where(instrument) + "] " + texts.name + " = " + texts.text;
}

std::string MultiValueStepName(int instrument, int index, int before, int after) {
  const ValueTexts from = MultiValueTexts(instrument, index, before);
  const ValueTexts to = MultiValueTexts(instrument, index, after);
  // Only the name of the "before" value is used, since both names are the same, e.g. "Inst 3
  // Volume 100 → 90".
  return Where(instrument) + " " + from.name + " " + from.text + " → " + to.text;
}

}  // namespace vexlo
