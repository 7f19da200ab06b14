#pragma once

#include <cstdint>
#include <string>

namespace vexlo {

// Records, messages and slots are byte strings, one char per byte, so a record
// keeps its exact bytes through memory, wire and file.
using Bytes = std::string;

inline std::uint8_t ByteAt(const Bytes& b, std::size_t i) { return static_cast<std::uint8_t>(b[i]); }

}  // namespace vexlo
