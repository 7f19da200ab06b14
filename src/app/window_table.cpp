/*
 * Builds, once, the list of every window's id and caption (four fixed windows first, then the
 * sound editor windows) and answers whether an id is in it.
 */
#include "app/window_table.h"

#include <cctype>

#include "windows/sound/editor_windows.h"

namespace vexlo {

namespace {

constexpr const char* kMainCaption = "Vexlo";

std::vector<WindowEntry> Build() {
  std::vector<WindowEntry> table;
  for (const char* caption : {kMainCaption, "Midi Setup", "Vexlo Help", "Vexlo Support Information"}) {
    table.push_back({WindowIdOf(caption), caption});
  }
  for (const EditorWindow& window : EditorWindows()) table.push_back({window.id, window.caption});
  return table;
}

}  // namespace

std::string WindowIdOf(std::string_view caption) {
  std::string id;
  bool in_word = false;
  for (const char c : caption) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      // A hyphen goes only before a word that is not the first, so separators at either end or in
      // runs add none: " Vexlo  Help!" gives "vexlo-help".
      if (!in_word && !id.empty()) id += '-';
      id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      in_word = true;
    } else {
      in_word = false;
    }
  }
  return id;
}

const std::vector<WindowEntry>& WindowTable() {
  // The table is built on the first call only; later calls return the same vector.
  static const std::vector<WindowEntry> table = Build();
  return table;
}

bool IsWindowId(std::string_view id) {
  for (const WindowEntry& entry : WindowTable()) {
    if (entry.id == id) return true;
  }
  return false;
}

}  // namespace vexlo
