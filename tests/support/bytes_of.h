#pragma once

#include <initializer_list>

#include "core/bytes.h"

namespace vexlo::test {

// A message written out byte by byte, as the tests spell them: {0xF0, 0x3E, ...}.
inline Bytes BytesOf(std::initializer_list<int> values) {
  Bytes bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

}  // namespace vexlo::test
