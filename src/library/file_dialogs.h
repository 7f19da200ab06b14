#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vexlo {

// One open, save or folder dialog. The filter is written as the program's dialogs
// list it: "Sound Banks(*.zsb)|*.zsb|Sysex (*.syx)|*.syx|".
struct FileDialogRequest {
  enum class Kind { kOpen, kSave, kFolder };
  Kind kind = Kind::kOpen;
  std::string title;
  std::string filter;
  std::string default_extension;  // without the dot
  std::filesystem::path initial_directory;
};

// Shows a dialog modally. Open dialogs accept only an existing file, folder
// dialogs only an existing folder (they have no filter); save dialogs ask
// before overwriting. Returns nothing when the user cancels.
// Production shows the Qt dialog; tests answer from a script.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<std::filesystem::path> Ask(const FileDialogRequest& request) = 0;
};

}  // namespace vexlo
