#include "core/texts.h"

#include <cstdio>

namespace vexlo {

const std::array<std::string, 132>& NoteNames() {
  static const std::array<std::string, 132> names = [] {
    static constexpr const char* kPitches[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    std::array<std::string, 132> list;
    for (int n = 0; n < 132; ++n) list[n] = kPitches[n % 12] + std::to_string(n / 12 - 2);
    return list;
  }();
  return names;
}

const std::array<std::string, 128>& NumberTexts() {
  static const std::array<std::string, 128> texts = [] {
    std::array<std::string, 128> list;
    for (int i = 0; i < 128; ++i) {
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
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      text += '?';
    } else if (code < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

std::string StatusName(const std::string& name) {
  const std::size_t end = name.find_last_not_of(' ');
  return PrintableName(std::string_view(name).substr(0, end == std::string::npos ? 0 : end + 1));
}

}  // namespace vexlo
