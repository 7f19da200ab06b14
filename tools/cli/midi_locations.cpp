/*
 * Turns location text typed on the command line into zero-based numbers.
 */
#include "midi_locations.h"

#include <cctype>

namespace vexlo::cli {

std::optional<int> ParseMultiLocation(const std::string& text) {
  if (text.size() != 3) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 128) return std::nullopt;
  // The text must be exactly three digits from 1 to 128 and is made zero-based: "007" gives 6,
  // while "000", "129" and "12" fail.
  return number - 1;
}

std::optional<SoundLocation> ParseSoundLocation(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // The bank letter may be either case, so "b128" gives bank 1, number 127.
  const char bank = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (bank != 'A' && bank != 'B') return std::nullopt;
  const std::optional<int> number = ParseMultiLocation(text.substr(1));
  if (!number) return std::nullopt;
  return SoundLocation{bank == 'A' ? 0 : 1, *number};
}

}  // namespace vexlo::cli
