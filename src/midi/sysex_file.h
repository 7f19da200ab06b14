#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

// A ".syx" file read strictly: nothing but whole messages, each F0, data
// bytes below 80 and F7, back to back.
struct SysexFileMessages {
  std::vector<Bytes> messages;
  // Where the file stops being such a sequence, and what is wrong there
  // ("F0 expected, found 41"); nothing when the whole file is.
  std::optional<std::size_t> bad_offset;
  std::string fault;
};
// A file without any message is refused at offset 0.
SysexFileMessages ParseSysexFile(std::string_view contents);

// The sentence that refuses a file ParseSysexFile found fault with, naming it:
// "pads.syx is not a sequence of whole SysEx messages: at offset 12 (0x0C), F0 expected, found 41."
std::string SysexFileRefusal(const std::string& file_name, const SysexFileMessages& parsed);

// Every F0 .. F7 message of the contents, the bytes between messages passed
// over: how a file of dumps is read whatever else it holds.
std::vector<std::string_view> SysexMessagesIn(std::string_view contents);

}  // namespace vexlo
