#pragma once

#include <string>

#include <QStringList>

#include "library/file_dialogs.h"

namespace vexlo {

// The open and save dialogs as Qt's file dialog, shown modally over the active window.
class QtFileDialogs : public FileDialogs {
 public:
  std::optional<std::filesystem::path> Ask(const FileDialogRequest& request) override;
};

// The program's filter form "Sound Banks(*.zsb)|*.zsb|Sysex (*.syx)|*.syx|" as
// Qt's name filters {"Sound Banks (*.zsb)", "Sysex (*.syx)"}: each description
// with the patterns of its pair; several patterns ("*.zsb;*.syx") are listed
// with blanks, and "*.*" as "*" (every file). A description without a pattern
// is left out.
QStringList QtNameFilters(const std::string& filter);

}  // namespace vexlo
