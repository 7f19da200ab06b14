#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vexlo {

// "C-2" .. : 132 note names, note n has entry n ("C3" = 60, "G8" = 127).
const std::array<std::string, 132>& NoteNames();
// "001" .. "128": entry i is i + 1 with three digits.
const std::array<std::string, 128>& NumberTexts();

// Record names are Latin-1; a terminal or a status line gets UTF-8, control
// codes as '?'.
std::string PrintableName(std::string_view latin1);
// A record name as the status line shows it inside a sentence: printable,
// trailing blanks cut.
std::string StatusName(const std::string& name);

}  // namespace vexlo
