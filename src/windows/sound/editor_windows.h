#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "session/session.h"

class QWidget;

namespace vexlo {

// The sound and multi editor windows the program can open: id, caption in
// Sound mode, and how the window is made (on first use).
struct EditorWindow {
  std::string id;
  std::string caption;
  std::function<std::unique_ptr<QWidget>(Session&)> make;
};

const std::vector<EditorWindow>& EditorWindows();
// Null when no editor window has this id.
const EditorWindow* FindEditorWindow(std::string_view id);

}  // namespace vexlo
