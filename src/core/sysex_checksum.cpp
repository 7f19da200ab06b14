/*
 * Computes a 7-bit checksum: bytes 0x40 and 0x50 sum to 0x90, giving 0x10.
 */
#include "core/sysex_checksum.h"

namespace vexlo {

std::uint8_t SysexChecksum(std::string_view data) {
  unsigned sum = 0;
  for (const char c : data) sum += static_cast<std::uint8_t>(c);
  return static_cast<std::uint8_t>(sum & 0x7F);
}

}  // namespace vexlo
