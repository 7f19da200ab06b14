#pragma once

#include <utility>
#include <vector>

#include "core/bytes.h"

namespace vexlo::test {

// The sound parameter changes among messages that reached the port, as
// (parameter, value) in the order sent; other messages are left out.
using Changes = std::vector<std::pair<int, int>>;

inline Changes ParameterChanges(const std::vector<Bytes>& sent) {
  Changes changes;
  for (const Bytes& m : sent) {
    if (m.size() != 10 || static_cast<unsigned char>(m[4]) != 0x20) continue;
    changes.emplace_back(static_cast<unsigned char>(m[6]) * 128 + static_cast<unsigned char>(m[7]),
                         static_cast<unsigned char>(m[8]));
  }
  return changes;
}

}  // namespace vexlo::test
