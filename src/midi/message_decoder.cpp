/*
 * Turns one message, as the ports take it, into a MessageClass and a line of text for the MIDI
 * monitor. DecodeMessage sorts by the first byte into garbage, SysEx, channel and system messages.
 * SysEx passes the identity checks and then InstrumentSysex, which switches on the id at index 4.
 * Most cases go through Fixed, which checks only the length, or Dump, which checks the length and
 * the checksum. Either one turns a mismatch into kError while keeping the description. No state is
 * kept between calls.
 */
#include "midi/message_decoder.h"

#include <algorithm>
#include <cstdio>

#include "core/parameter_table.h"
#include "core/sound_record.h"
#include "core/sysex_checksum.h"
#include "core/texts.h"
#include "midi/messages.h"
#include "multi/multi_ops.h"
#include "multi/multi_record.h"

namespace vexlo {

namespace {

using enum MessageClass;

// Message framing bytes; a SysEx whose bytes 1 and 2 hold kWaldorf and kMicroWave is decoded as
// the instrument's own.
constexpr unsigned char kSysexStart = 0xF0;
constexpr unsigned char kSysexEnd = 0xF7;
constexpr unsigned char kUniversalNonRealtime = 0x7E;
constexpr unsigned char kWaldorf = 0x3E;
constexpr unsigned char kMicroWave = 0x0E;

// A dump's data lie between the seven header bytes and the checksum.
constexpr std::size_t kSingleDumpLength = msg::kDumpHeaderLength + kRecordSize + 2;
// Whole-message lengths, F0 and F7 included; a request is 5 header bytes, location, number, one
// more byte and F7, so 9.
constexpr std::size_t kWaveDumpLength = 137;
constexpr std::size_t kGlobalDumpLength = 39;
constexpr std::size_t kDisplayTextLength = 88;
constexpr std::size_t kRequestLength = 9;

// Reads a byte as unsigned, so bytes from 80 up compare as 0x80..0xFF rather than as negative
// chars; there is no bounds check, so every index passed must lie below the size.
int At(std::string_view m, std::size_t i) { return static_cast<unsigned char>(m[i]); }

// Count(1) gives "1 byte" and Count(265) gives "265 bytes".
std::string Count(std::size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Masked to one byte, so the result is always two upper-case digits.
std::string Hex2(int value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}

// The labels of the wave lists: R-0005, X-0700, U-1000.
std::string WaveLabel(int wave) {
  // Wave numbers come from two seven-bit bytes, so at most 16383; "U-16383" still fits the buffer.
  char text[16];
  const char* kind = wave <= 505 ? "R" : wave < 1000 ? "X" : "U";
  std::snprintf(text, sizeof text, "%s-%04d", kind, wave);
  return text;
}

std::string Quoted(std::string_view name) { return "'" + StatusName(std::string(name)) + "'"; }

// A message of a fixed length: the text with a note of the length when it
// is another.
DecodedMessage Fixed(MessageClass kind, std::string text, std::size_t length, std::size_t expected) {
  // For example, a 7-byte ModeRequest becomes kError "ModeRequest (7 bytes, should be 6)".
  if (length == expected) return {kind, std::move(text)};
  return {kError, std::move(text) + " (" + Count(length) + ", should be " + std::to_string(expected) + ")"};
}

// A dump: its length and checksum, checked over the data between `data_from`
// and the checksum byte before the F7.
DecodedMessage Dump(std::string text, std::string_view m, std::size_t expected, std::size_t data_from) {
  const std::size_t n = m.size();
  // The length is checked first, so the checksum at n - 2 is known to exist.
  if (n != expected) {
    return {kError, std::move(text) + " (" + Count(n) + ", should be " + std::to_string(expected) + ")"};
  }
  const int sent = At(m, n - 2);
  // Only the data between data_from and the checksum byte are summed; the location and number
  // bytes before them are not.
  const int sum = SysexChecksum(m.substr(data_from, n - 2 - data_from));
  if (sent != sum) {
    return {kError, std::move(text) + " (" + Count(n) + ", checksum " + Hex2(sent) + " should be " + Hex2(sum) + ")"};
  }
  return {kDump, std::move(text) + " (" + Count(n) + ", checksum ok)"};
}

// The name of one record in a dump of the right length.
std::string RecordNameOf(std::string_view m, std::size_t name_offset) {
  // The name is read only from a single dump of exact length, so the offset is always within the
  // message.
  if (m.size() != kSingleDumpLength) return {};
  return " " + Quoted(m.substr(msg::kDumpHeaderLength + name_offset, kNameLength));
}

DecodedMessage SoundDump(std::string_view m) {
  const int loc = At(m, 5);
  const int num = At(m, 6);
  // A location of kAll means a dump of both banks, which has its own length and carries no single
  // name.
  if (loc == msg::kAll) return Dump("SoundDump both banks", m, msg::kSoundBanksDumpLength, msg::kDumpHeaderLength);
  std::string where;
  // A bank location with a sound number past the bank falls through to the unknown-location error.
  if ((loc == msg::kBankA || loc == msg::kBankB) && num < kSoundsPerBank) {
    where = BankRowText(loc, num);
  } else if (loc == msg::kEditBuffer) {
    where = "edit buffer";
  } else if (loc == msg::kInstrument) {
    where = "Inst " + std::to_string(num + 1);
  } else {
    return {kError, "SoundDump to an unknown location " + Hex2(loc) + " " + Hex2(num) + " (" + Count(m.size()) + ")"};
  }
  return Dump("SoundDump " + where + RecordNameOf(m, kNameOffset), m, kSingleDumpLength, msg::kDumpHeaderLength);
}

DecodedMessage MultiDump(std::string_view m) {
  const int loc = At(m, 5);
  const int num = At(m, 6);
  if (loc == msg::kAll) return Dump("MultiDump all multis", m, msg::kMultiBankDumpLength, msg::kDumpHeaderLength);
  std::string where;
  // num < 128 keeps the index within NumberTexts.
  if (loc == msg::kMultiLocation && num < 128) {
    where = NumberTexts()[num];
  } else if (loc == msg::kEditBuffer) {
    where = "edit buffer";
  } else {
    return {kError, "MultiDump to an unknown location " + Hex2(loc) + " " + Hex2(num) + " (" + Count(m.size()) + ")"};
  }
  return Dump("MultiDump " + where + RecordNameOf(m, kMultiNameOffset), m, kSingleDumpLength,
              msg::kDumpHeaderLength);
}

std::string RequestedSounds(int loc, int num) {
  // An unknown location is only described; the request keeps kRequest unless its length is wrong.
  if ((loc == msg::kBankA || loc == msg::kBankB) && num < kSoundsPerBank) return BankRowText(loc, num);
  if (loc == msg::kAll) return "both banks";
  if (loc == msg::kEditBuffer) return "edit buffer";
  return "unknown location " + Hex2(loc) + " " + Hex2(num);
}

std::string RequestedMultis(int loc, int num) {
  if (loc == msg::kMultiLocation && num < 128) return NumberTexts()[num];
  if (loc == msg::kAll) return "all multis";
  if (loc == msg::kEditBuffer) return "edit buffer";
  return "unknown location " + Hex2(loc) + " " + Hex2(num);
}

DecodedMessage WaveRequest(std::string_view m) {
  if (m.size() != kRequestLength) return Fixed(kRequest, "WaveRequest", m.size(), kRequestLength);
  const int hi = At(m, 5);
  const int lo = At(m, 6);
  // The wave number is split into two seven-bit bytes: wave 700 is hi 5, lo 60.
  std::string text = "WaveRequest " + WaveLabel(hi * 128 + lo);
  // The checksum is the sum of the halves kept to seven bits: 5 + 60 gives 0x41 for wave 700.
  const int sum = (hi + lo) & 0x7F;
  if (At(m, 7) != sum) return {kError, text + " (checksum " + Hex2(At(m, 7)) + " should be " + Hex2(sum) + ")"};
  return {kRequest, text};
}

DecodedMessage SoundParameterChange(std::string_view m) {
  // Five header bytes, then instrument, parameter high, parameter low, value and F7.
  const std::size_t expected = 10;
  if (m.size() != expected) return Fixed(kParameterChange, "SoundParameterChange", m.size(), expected);
  // High byte 1 and low byte 2 give parameter 130.
  const int p = At(m, 6) * 128 + At(m, 7);
  const std::string inst = "SoundParameterChange Inst " + std::to_string(At(m, 5) + 1);
  if (p >= ParameterTable::kParameterCount) {
    return {kError, inst + " parameter " + std::to_string(p) + " does not exist"};
  }
  return {kParameterChange, inst + ParameterStatusText(SharedParameterTable(), p, At(m, 8))};
}

DecodedMessage MultiParameterChange(std::string_view m) {
  if (m.size() != kRequestLength) return Fixed(kParameterChange, "MultiParameterChange", m.size(), kRequestLength);
  const int where = At(m, 5);
  // Only instrument numbers below kInstrumentCount or the multi's common location are accepted.
  if (where >= kInstrumentCount && where != kMultiCommonLocation) {
    return {kError, "MultiParameterChange for an unknown location " + Hex2(where)};
  }
  return {kParameterChange, "MultiParameterChange" + MultiParameterStatusText(where, At(m, 6), At(m, 7))};
}

std::string ModeText(int mode) {
  if (mode == 0) return "Sound";
  if (mode == 1) return "Multi";
  return "unknown mode " + Hex2(mode);
}

// The program's own identity reply has no device byte, so the manufacturer
// lands in byte 5, where the program recognises it.
DecodedMessage IdentityReply(std::string_view m) {
  static constexpr const char* kModels[] = {"MW II", "MW IIXT", "MW XT"};
  // 14 bytes is F0 7E 06 02, manufacturer, model, 00, model byte, 00, four version characters and
  // F7; the model sits at index 7 and the version at 9..12.
  if (m.size() < 14) return {kOther, "IdentityReply (" + Count(m.size()) + ", too short for a version)"};
  const int model = At(m, 7);
  // Models beyond the three named ones are shown by their hex number.
  const std::string model_text = model < 3 ? kModels[model] : "model " + Hex2(model);
  return {kOther, "IdentityReply " + model_text + " version " + PrintableName(m.substr(9, 4))};
}

DecodedMessage InstrumentSysex(std::string_view m) {
  const std::size_t n = m.size();
  const int id = At(m, 4);
  // Location and number are read only where they are not the closing F7, else 0, so short messages
  // still get a description.
  const int loc = n > 6 ? At(m, 5) : 0;
  const int num = n > 7 ? At(m, 6) : 0;
  DecodedMessage decoded;
  switch (id) {
    case 0x00:
      decoded = Fixed(kRequest, "SoundRequest " + RequestedSounds(loc, num), n, kRequestLength);
      break;
    case 0x01:
      decoded = Fixed(kRequest, "MultiRequest " + RequestedMultis(loc, num), n, kRequestLength);
      break;
    case 0x02:
      decoded = WaveRequest(m);
      break;
    case 0x03:
      // Masking to seven bits keeps the index within NumberTexts whatever the byte holds.
      decoded = Fixed(kRequest, "WavetableRequest " + NumberTexts()[num & 0x7F], n, kRequestLength);
      break;
    case 0x04:
      decoded = Fixed(kRequest, "GlobalRequest", n, 7);
      break;
    case 0x07:
      decoded = Fixed(kRequest, "ModeRequest", n, 6);
      break;
    case msg::kSoundDumpId:
      // Too short for a location and number to read, so only the wrong length against a single
      // dump is reported.
      decoded = n < kRequestLength ? Fixed(kDump, "SoundDump", n, kSingleDumpLength) : SoundDump(m);
      break;
    case msg::kMultiDumpId:
      decoded = n < kRequestLength ? Fixed(kDump, "MultiDump", n, kSingleDumpLength) : MultiDump(m);
      break;
    case msg::kWaveDumpId:
      // The wave number is rebuilt from the location and number bytes as loc * 128 + num.
      decoded = Dump("WaveDump " + WaveLabel(loc * 128 + num), m, kWaveDumpLength, msg::kDumpHeaderLength);
      break;
    case msg::kWavetableDumpId:
      decoded = Dump("WavetableDump " + NumberTexts()[num & 0x7F], m, kSingleDumpLength, msg::kDumpHeaderLength);
      break;
    case msg::kGlobalDumpId:
      // A global dump has no location or number: 5 header bytes, 32 values, checksum and F7 give
      // 39, with data summed from index 5.
      decoded = Dump("GlobalDump", m, kGlobalDumpLength, 5);
      break;
    case 0x15: {
      std::string text = "DisplayText";
      // 88 bytes is 5 header bytes, 81 characters, a 7F byte and F7; the text is quoted only at
      // that exact length.
      if (n == kDisplayTextLength) text += " " + Quoted(m.substr(5, 81));
      decoded = Fixed(kOther, text, n, kDisplayTextLength);
      break;
    }
    case msg::kModeChangeId:
      decoded = Fixed(kOther, "ModeChange " + ModeText(loc), n, 7);
      break;
    case msg::kSoundParameterChangeId:
      decoded = SoundParameterChange(m);
      break;
    case 0x21:
      decoded = MultiParameterChange(m);
      break;
    case 0x24:
      // 5 header bytes, index, value and F7 make 8.
      decoded = Fixed(kParameterChange,
                      "GlobalParameterChange [" + std::to_string(loc) + "] = " + std::to_string(num), n, 8);
      break;
    case 0x45:
      decoded = Fixed(kOther, "DisplayEnd", n, 7);
      break;
    case msg::kIdentityReplyId:
      decoded = IdentityReply(m);
      break;
    default:
      decoded = {kError, "unknown message " + Hex2(id) + " (" + Count(n) + ")"};
      break;
  }
  // Appended to every decoded instrument message, errors included, so any non-zero device byte
  // stays visible.
  const int dev = At(m, 3);
  if (dev != 0) decoded.text += " [device " + std::to_string(dev) + "]";
  return decoded;
}

DecodedMessage Sysex(std::string_view m) {
  const std::size_t n = m.size();
  // The message is never empty here, so n - 1 is a valid index.
  if (At(m, n - 1) != kSysexEnd) return {kError, "SysEx cut off: " + Count(n) + " without its F7"};
  // Recognised by byte 5 whatever the other header bytes, as the input does.
  if (n > 5 && At(m, 4) == msg::kIdentityReplyId) return IdentityReply(m);
  // Universal non-realtime with 06 01 at indices 3 and 4 is an identity request, 06 02 a reply;
  // the device byte at index 2 is not looked at.
  if (n >= 6 && At(m, 1) == kUniversalNonRealtime && At(m, 3) == 0x06 && At(m, 4) == 0x01) {
    return {kRequest, "IdentityRequest"};
  }
  if (n >= 6 && At(m, 1) == kUniversalNonRealtime && At(m, 3) == 0x06 && At(m, 4) == 0x02) {
    return {kOther, "IdentityReply (" + Count(n) + ")"};
  }
  // Only messages that pass the identity checks above reach the instrument's own decoding.
  if (n >= 6 && At(m, 1) == kWaldorf && At(m, 2) == kMicroWave) return InstrumentSysex(m);
  // Anything of five bytes or fewer lands here, since every earlier branch needs at least six.
  if (n <= 5) return {kError, "SysEx too short (" + Count(n) + ")"};
  return {kOther, "SysEx for another instrument (manufacturer " + Hex2(At(m, 1)) + ", " + Count(n) + ")"};
}

// Names start with a blank so they append directly; controllers without a name add nothing.
std::string ControllerName(int controller) {
  switch (controller) {
    case 0: return " Bank Select MSB";
    case 1: return " Modulation";
    case 7: return " Volume";
    case 10: return " Pan";
    case 32: return " Bank Select";
    case 64: return " Sustain";
    case 120: return " All Sound Off";
    case 121: return " Reset All Controllers";
    case 123: return " All Notes Off";
    default: return {};
  }
}

// The first message under the status byte.
DecodedMessage ChannelFirst(const std::string& name, int type, int d1, int d2) {
  switch (type) {
    case 0x80:
    case 0x90:
      return {kChannel, name + " " + NoteNames()[d1] + " vel " + std::to_string(d2)};
    case 0xA0:
      return {kChannel, name + " " + NoteNames()[d1] + " = " + std::to_string(d2)};
    case 0xB0:
      return {kChannel, name + " #" + std::to_string(d1) + ControllerName(d1) + " = " + std::to_string(d2)};
    case 0xE0: {
      // The 14-bit value is centred on 8192: data 00 40 give 0, and 7F 7F give "+8191".
      const int bend = (d2 << 7 | d1) - 8192;
      return {kChannel, name + " = " + (bend > 0 ? "+" : "") + std::to_string(bend)};
    }
    default:
      // Program change and channel pressure have a single data byte, which is shown as the value.
      return {kChannel, name + " = " + std::to_string(d1)};
  }
}

DecodedMessage Channel(std::string_view m) {
  const int status = At(m, 0);
  const int type = status & 0xF0;
  const std::size_t data_count = type == 0xC0 || type == 0xD0 ? 1 : 2;
  const std::string ch = " ch " + std::to_string((status & 0x0F) + 1);
  static constexpr const char* kNames[] = {"Note Off",      "Note On",        "Poly Pressure", "Control Change",
                                           "Program Change", "Channel Pressure", "Pitch Bend"};
  // Status is below F0 here, so the index is 0..6: 0x90 gives 1, "Note On".
  const std::string name = kNames[(type - 0x80) >> 4];
  const std::size_t data = m.size() - 1;
  bool data_bytes = true;
  // Every byte after the status must be a data byte, so NoteNames and ControllerName are indexed
  // only below 128.
  for (std::size_t i = 1; i < m.size(); ++i) data_bytes = data_bytes && At(m, i) < 0x80;
  if (!data_bytes) return {kError, name + ch + " with a status byte among its data"};
  // The data must be a non-zero multiple of one message's data count.
  if (data == 0 || data % data_count != 0) {
    return {kError, name + ch + " with " + Count(data) + " of data, should be " + Count(data_count)};
  }
  DecodedMessage decoded = ChannelFirst(name + ch, type, At(m, 1), data_count == 2 ? At(m, 2) : 0);
  // A keyboard may send further notes under the same status byte.
  if (data > data_count) decoded.text += " + " + std::to_string(data / data_count - 1) + " more (running status)";
  return decoded;
}

DecodedMessage System(std::string_view m) {
  const int status = At(m, 0);
  const std::size_t n = m.size();
  switch (status) {
    case 0xF1:
      return Fixed(kOther, "MTC Quarter Frame", n, 2);
    case 0xF2:
      // The position is sent low seven bits first, then high.
      return Fixed(kOther, "Song Position" + (n == 3 ? " " + std::to_string(At(m, 2) << 7 | At(m, 1)) : ""), n, 3);
    case 0xF3:
      return Fixed(kOther, "Song Select" + (n == 2 ? " " + std::to_string(At(m, 1)) : ""), n, 2);
    case 0xF6:
      return Fixed(kOther, "Tune Request", n, 1);
    case 0xF8:
      return Fixed(kRealtime, "Timing Clock", n, 1);
    case 0xFA:
      return Fixed(kRealtime, "Start", n, 1);
    case 0xFB:
      return Fixed(kRealtime, "Continue", n, 1);
    case 0xFC:
      return Fixed(kRealtime, "Stop", n, 1);
    case 0xFE:
      return Fixed(kRealtime, "Active Sensing", n, 1);
    case 0xFF:
      return Fixed(kRealtime, "Reset", n, 1);
    default:
      // Undefined status bytes keep the class of their range: F8 and above count as realtime.
      return {status >= 0xF8 ? kRealtime : kOther, "undefined status " + Hex2(status) + " (" + Count(n) + ")"};
  }
}

}  // namespace

DecodedMessage DecodeMessage(std::string_view message) {
  if (message.empty()) return {kError, "garbage: 0 bytes outside a message"};
  const int first = At(message, 0);
  // Data bytes without a status, or the end of a SysEx whose start never came.
  if (first < 0x80 || first == kSysexEnd) return {kError, "garbage: " + Count(message.size()) + " outside a message"};
  if (first == kSysexStart) return Sysex(message);
  if (first < 0xF0) return Channel(message);
  return System(message);
}

std::string HexBytes(std::string_view bytes, std::size_t limit) {
  // The default limit of npos shows every byte.
  const std::size_t shown = std::min(bytes.size(), limit);
  std::string text;
  text.reserve(shown * 3 + 24);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i != 0) text += ' ';
    text += Hex2(static_cast<unsigned char>(bytes[i]));
  }
  // For example, 265 bytes with a limit of 16 show 16 pairs followed by " … (265 bytes)".
  if (shown < bytes.size()) text += " … (" + Count(bytes.size()) + ")";
  return text;
}

}  // namespace vexlo
