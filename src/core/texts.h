#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// "C-2" .. : 132 note names, note n has entry n ("C3" = 60, "G8" = 127).
const std::array<std::string, 132>& NoteNames();
// "001" .. "128": entry i is i + 1 with three digits.
const std::array<std::string, 128>& NumberTexts();
// Column 0 of a bank grid row: "A001" .. "A128", "B001" .. "B128".
inline std::string BankRowText(int bank, int row) { return (bank == 0 ? "A" : "B") + NumberTexts()[row]; }
// A slot of the multi bank in step names and questions: "Multi 005".
inline std::string MultiSlotText(int multi) { return "Multi " + NumberTexts()[multi]; }

// "1 sound", "3 sounds": a count with its noun.
inline std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Record names are Latin-1; a terminal or a status line gets UTF-8, control
// codes as '?'.
std::string PrintableName(std::string_view latin1);
// Text meant to be UTF-8 (a file or port name, a Phantom bank's name, a word
// from the command line) as a terminal or an XML file may take it: the
// characters of valid UTF-8 kept, control codes, the two non-characters
// U+FFFE and U+FFFF, and every byte of a broken sequence as '?'.
std::string PrintableText(std::string_view utf8);
// A record name as the status line shows it inside a sentence: printable,
// trailing blanks cut.
std::string StatusName(const std::string& name);

// The entry of a list of value texts that typed text picks, read as the list
// shows them: one equal to it, else the first that starts with it; letters in
// either case, and the "+" before a positive value need not be typed ("7"
// picks "+7", not "70"). -1 when none fits.
int FindTypedEntry(const std::vector<std::string>& entries, std::string_view typed);

}  // namespace vexlo
