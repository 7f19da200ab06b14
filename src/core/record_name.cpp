#include "core/record_name.h"

#include "core/sound_record.h"

namespace vexlo {

std::string RecordName(std::string_view utf8) {
  std::string name;
  std::size_t i = 0;
  while (i < utf8.size() && name.size() < static_cast<std::size_t>(kNameLength)) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // A sequence is its lead byte and the continuation bytes (10xxxxxx) after it.
    std::size_t length = 1;
    while (i + length < utf8.size() && (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80) ++length;
    name += lead >= 32 && lead <= 126 && length == 1 ? static_cast<char>(lead) : '?';
    i += length;
  }
  name.resize(kNameLength, ' ');
  return name;
}

}  // namespace vexlo
