#include "editor/editor_windows.h"

#include <QWidget>

#include "editor/section_editor.h"
#include "editor/section_table.h"
#include "editor/sound_parameters_sheet.h"

namespace vexlo {

namespace {

std::vector<EditorWindow> Build() {
  std::vector<EditorWindow> windows;
  // Listed without the blank that ends the sheet's caption.
  windows.push_back({SoundParametersSheet::kId, "Sound Parameters",
                     [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<SoundParametersSheet>(session);
                     }});
  for (const SectionTable& section : SectionTables()) {
    windows.push_back({section.id, section.caption, [&section](Session& session) -> std::unique_ptr<QWidget> {
                         return std::make_unique<SectionEditor>(section, session);
                       }});
  }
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
