#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

// The joystick window's controller list: entry n names controller n.
inline constexpr int kControllerNameCount = 100;
inline constexpr const char* kControllerNamesFile = "joycnt.ini";
// Only the head of the names file is read: the whole list fits well inside it.
inline constexpr std::size_t kControllerNamesReadLimit = 2000;

std::vector<std::string> BuiltInControllerNames();

// The list from the names file's text: line n renames entry n, so a user can
// name the controllers while each entry still sends its own number. An empty
// line keeps the built-in name; lines past the last entry are ignored, and
// only the first kControllerNamesReadLimit bytes count. Text holding a NUL
// byte is no names file: the built-in list. Latin-1, as the program's other
// names; control characters are dropped.
std::vector<std::string> ControllerNamesFromText(std::string_view text);

// The names file as the program writes it: one entry a line, each ended by CR LF.
Bytes ControllerNamesText(const std::vector<std::string>& names);

struct ControllerNamesLoad {
  std::vector<std::string> names;
  // Empty, or why the file could not be read or written; the list works all the same.
  std::string problem;
};

// Reads the names file in `folder`; a missing or empty one is written with the
// built-in list.
ControllerNamesLoad LoadControllerNames(const std::filesystem::path& folder);

}  // namespace vexlo
