/*
 * Picks a device index: an exact name wins at once; otherwise a case-blind substring search must
 * hit exactly one name, and a second hit gives nothing.
 */
#include "midi/ports/find_device.h"

#include <algorithm>
#include <cctype>

namespace vexlo {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::optional<int> FindDevice(const std::vector<std::string>& devices, const std::string& wanted) {
  for (std::size_t i = 0; i < devices.size(); ++i) {
    if (devices[i] == wanted) return static_cast<int>(i);
  }
  std::optional<int> found;
  const std::string lower_wanted = Lower(wanted);
  for (std::size_t i = 0; i < devices.size(); ++i) {
    // An empty `wanted` never matches as a substring, so it can only be found by an exact empty
    // name.
    if (lower_wanted.empty() || Lower(devices[i]).find(lower_wanted) == std::string::npos) continue;
    if (found) return std::nullopt;
    found = static_cast<int>(i);
  }
  return found;
}

}  // namespace vexlo
