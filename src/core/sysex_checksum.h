#pragma once

#include <cstdint>
#include <string_view>

namespace vexlo {

// Sum of the data bytes, AND 7F.
std::uint8_t SysexChecksum(std::string_view data);

}  // namespace vexlo
