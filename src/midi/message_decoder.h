#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace vexlo {

// What a message is about, for the MIDI monitor's filters.
enum class MessageClass {
  kParameterChange,  // sound, multi and global parameter changes
  kDump,             // sound, multi, wave, wavetable and global dumps
  kRequest,          // every request, the identity request included
  kChannel,          // notes, controllers, program changes, pitch bend, pressure
  kRealtime,         // clock, start, continue, stop, active sensing, reset
  kError,            // bytes outside a message, cut-off SysEx, wrong lengths and checksums, unknown ids
  kOther,            // mode, display, identity reply, system common, another maker's SysEx
};
inline constexpr std::size_t kMessageClassCount = 7;

struct DecodedMessage {
  MessageClass kind = MessageClass::kOther;
  std::string text;  // UTF-8
};

// One message as the program's ports take it (a whole SysEx, a channel or
// system message, or bytes that belong to no message) in the program's own
// words: "SoundParameterChange Inst 2 [62] Filter 1 Cutoff = 111",
// "SoundDump A017 'Warm Pad 01' (265 bytes, checksum ok)", "Note On ch 1 C3
// vel 100", "garbage: 3 bytes outside a message". Any bytes are safe.
DecodedMessage DecodeMessage(std::string_view message);

// "F0 3E 0E 00 20": upper-case pairs separated by blanks. With a limit, the
// bytes past it are folded into " … (265 bytes)".
std::string HexBytes(std::string_view bytes, std::size_t limit = std::string_view::npos);

}  // namespace vexlo
