#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexlo {

// Index of a device by name: the exact name, else the one name that contains
// `wanted` (case ignored). Nothing when no name or several names match.
std::optional<int> FindDevice(const std::vector<std::string>& devices, const std::string& wanted);

}  // namespace vexlo
