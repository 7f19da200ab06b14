#include "editor/editor_windows.h"

#include <QWidget>

#include "editor/dadsr_window.h"
#include "editor/envelope_editor.h"
#include "editor/section_editor.h"
#include "editor/section_table.h"

namespace vexlo {

namespace {

std::vector<EditorWindow> Build() {
  std::vector<EditorWindow> windows;
  for (const SectionTable& section : SectionTables()) {
    windows.push_back({section.id, section.caption, [&section](Session& session) -> std::unique_ptr<QWidget> {
                         return std::make_unique<SectionEditor>(section, session);
                       }});
  }
  for (const EnvelopeTable& envelope : EnvelopeTables()) {
    windows.push_back({envelope.section.id, envelope.section.caption,
                       [&envelope](Session& session) -> std::unique_ptr<QWidget> {
                         return std::make_unique<EnvelopeEditor>(envelope, session);
                       }});
  }
  windows.push_back({"dadsr", "DADSR", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<DadsrWindow>(session);
                     }});
  return windows;
}

}  // namespace

const std::vector<EditorWindow>& EditorWindows() {
  static const std::vector<EditorWindow> windows = Build();
  return windows;
}

const EditorWindow* FindEditorWindow(std::string_view id) {
  for (const EditorWindow& window : EditorWindows()) {
    if (window.id == id) return &window;
  }
  return nullptr;
}

}  // namespace vexlo
