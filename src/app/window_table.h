#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// Every window of the program: its stable id (the lower-case words of its
// caption joined by hyphens) and its caption in Sound mode.
struct WindowEntry {
  std::string id;
  std::string caption;
};

const std::vector<WindowEntry>& WindowTable();
bool IsWindowId(std::string_view id);

// The id a caption gives: "FILTER 1 & 2" is "filter-1-2".
std::string WindowIdOf(std::string_view caption);

}  // namespace vexlo
