#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings.h"

namespace vexlo {

// The 35-line configuration file "vexlo.ini". Lines that carry no setting are
// kept as read and written back unchanged.
class ConfigFile {
 public:
  static constexpr int kLineCount = 35;
  static constexpr const char* kFileName = "vexlo.ini";

  // Reads the file into settings. A missing or unreadable file is replaced by
  // one written from the current settings (the defaults) and read again.
  void Load(const std::filesystem::path& file, Settings& settings);
  // Writes the 35 lines from settings; returns false when the file could not be written.
  bool Save(const std::filesystem::path& file, const Settings& settings) const;

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;  // as read, kept for the uninterpreted lines
};

// Numeric value of a configuration line: blanks ignored, no number reads as 0.
int ConfigNumber(const std::string& line);

}  // namespace vexlo
