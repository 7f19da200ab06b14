/*
 * Produces the program's display texts: note and slot-number names built once on first use,
 * Latin-1 and UTF-8 names made printable, and the match of typed text against a list of value
 * texts. PrintableText walks its input with Sequence, which validates one UTF-8 sequence at a
 * time. FindTypedEntry compares each entry through AsTyped and a case-insensitive prefix test.
 */
#include "core/texts.h"

#include <cstdio>

namespace vexlo {

const std::array<std::string, 132>& NoteNames() {
  static const std::array<std::string, 132> names = [] {
    static constexpr const char* kPitches[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    std::array<std::string, 132> list;
    // The octave is n / 12 - 2: n = 0 gives "C-2", n = 60 gives "C3", n = 131 gives "B8".
    for (int n = 0; n < 132; ++n) list[n] = kPitches[n % 12] + std::to_string(n / 12 - 2);
    return list;
  }();
  return names;
}

const std::array<std::string, 128>& NumberTexts() {
  static const std::array<std::string, 128> texts = [] {
    std::array<std::string, 128> list;
    for (int i = 0; i < 128; ++i) {
      // Four bytes hold three digits and the terminator; the largest, i + 1 = 128, fits.
      char text[4];
      std::snprintf(text, sizeof text, "%03d", i + 1);
      list[i] = text;
    }
    return list;
  }();
  return texts;
}

std::string PrintableName(std::string_view latin1) {
  std::string text;
  for (char c : latin1) {
    const auto code = static_cast<unsigned char>(c);
    // The C0 codes, DEL and the C1 codes 0x80..0x9F become '?'.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      text += '?';
    } else if (code < 0x80) {
      text += c;
    } else {
      // Codes 0xA0..0xFF take two UTF-8 bytes: 0xE9 becomes 0xC3 0xA9.
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when
// none starts there (an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t Sequence(std::string_view text, std::size_t at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    lowest = 0x80;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = 0x800;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = 0x10000;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is rejected before any continuation byte is read.
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (!IsContinuation(next)) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // The lowest check catches overlong three- and four-byte forms: E0 80 80 decodes to 0, below
  // 0x800.
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string PrintableText(std::string_view utf8) {
  std::string text;
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t code = 0;
    const std::size_t length = Sequence(utf8, at, code);
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    if (length == 0 || control || code == 0xFFFE || code == 0xFFFF) {
      text += '?';
      at += length == 0 ? 1 : length;
    } else {
      text.append(utf8, at, length);
      at += length;
    }
  }
  return text;
}

std::string StatusName(const std::string& name) {
  const std::size_t end = name.find_last_not_of(' ');
  // A name of blanks only gives npos and is cut to empty.
  return PrintableName(std::string_view(name).substr(0, end == std::string::npos ? 0 : end + 1));
}

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (start.size() > text.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(text[i]) != lower(start[i])) return false;
  }
  return true;
}

// The entry without a "+" the typed text left out.
std::string_view AsTyped(std::string_view entry, std::string_view typed) {
  // The entry keeps its '+' when the typed text begins with one, so "+7" is still compared as
  // typed.
  if (!entry.empty() && entry.front() == '+' && (typed.empty() || typed.front() != '+')) entry.remove_prefix(1);
  return entry;
}

}  // namespace

int FindTypedEntry(const std::vector<std::string>& entries, std::string_view typed) {
  if (typed.empty()) return -1;
  int first_start = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view entry = AsTyped(entries[i], typed);
    if (!StartsWithIgnoringCase(entry, typed)) continue;
    // An exact match wins even after an earlier prefix match: entries "+70", "+7" with typed "7"
    // give 1.
    if (entry.size() == typed.size()) return static_cast<int>(i);
    if (first_start < 0) first_start = static_cast<int>(i);
  }
  return first_start;
}

}  // namespace vexlo
