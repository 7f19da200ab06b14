/*
 * Reads .syx contents in two ways. ParseSysexFile reads strictly and stops at the first offset
 * that breaks the back-to-back F0..F7 sequence. SysexMessagesIn reads loosely, taking each F0..F7
 * span and skipping whatever lies between. SysexFileRefusal turns a strict failure into a sentence
 * naming the file, offset and fault.
 */
#include "midi/sysex_file.h"

#include <cstdio>

namespace vexlo {

namespace {

constexpr unsigned char kSysexStart = 0xF0;
constexpr unsigned char kSysexEnd = 0xF7;

std::string Hex(unsigned value, int digits) {
  char text[16];
  // Pads with zeros to `digits` uppercase hex digits. A wider value prints in full.
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

SysexFileMessages Refused(std::size_t offset, std::string fault) {
  SysexFileMessages parsed;
  parsed.bad_offset = offset;
  parsed.fault = std::move(fault);
  return parsed;
}

}  // namespace

SysexFileMessages ParseSysexFile(std::string_view contents) {
  if (contents.empty()) return Refused(0, "the file is empty");
  SysexFileMessages parsed;
  std::size_t at = 0;
  while (at < contents.size()) {
    const auto first = static_cast<unsigned char>(contents[at]);
    if (first != kSysexStart) return Refused(at, "F0 expected, found " + Hex(first, 2));
    std::size_t end = at + 1;
    for (; end < contents.size(); ++end) {
      const auto byte = static_cast<unsigned char>(contents[end]);
      if (byte == kSysexEnd) break;
      // Any byte of 80 or above inside a message refuses the file at that byte's offset, including
      // a second F0.
      if (byte >= 0x80) return Refused(end, "the message begun at offset " + std::to_string(at) + " holds " +
                                                Hex(byte, 2) + " before its F7");
    }
    if (end == contents.size()) {
      // The offset reported is the unterminated message's F0, not the end of the file.
      return Refused(at, "the message begun here has no F7 before the file ends");
    }
    parsed.messages.emplace_back(contents.substr(at, end + 1 - at));
    at = end + 1;
  }
  return parsed;
}

std::string SysexFileRefusal(const std::string& file_name, const SysexFileMessages& parsed) {
  // A result without a bad offset reports offset 0.
  const std::size_t offset = parsed.bad_offset.value_or(0);
  return file_name + " is not a sequence of whole SysEx messages: at offset " + std::to_string(offset) + " (0x" +
         Hex(static_cast<unsigned>(offset), 4) + "), " + parsed.fault + ".";
}

std::vector<std::string_view> SysexMessagesIn(std::string_view contents) {
  std::vector<std::string_view> messages;
  std::size_t start = contents.find(static_cast<char>(kSysexStart));
  while (start != std::string_view::npos) {
    // Bytes between F0 and the next F7 are not checked, so a second F0 stays inside the span. An
    // F0 with no later F7 ends the search.
    const std::size_t end = contents.find(static_cast<char>(kSysexEnd), start + 1);
    if (end == std::string_view::npos) break;
    messages.push_back(contents.substr(start, end + 1 - start));
    start = contents.find(static_cast<char>(kSysexStart), end + 1);
  }
  return messages;
}

}  // namespace vexlo
