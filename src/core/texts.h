#pragma once

#include <array>
#include <string>

namespace vexlo {

// "C-2" .. : 132 note names, note n has entry n ("C3" = 60, "G8" = 127).
const std::array<std::string, 132>& NoteNames();
// "001" .. "128": entry i is i + 1 with three digits.
const std::array<std::string, 128>& NumberTexts();

// A record name (Latin-1) as the status line shows it: UTF-8, trailing blanks cut.
std::string StatusName(const std::string& name);

}  // namespace vexlo
