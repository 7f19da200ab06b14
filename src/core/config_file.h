#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/settings.h"

namespace vexlo {

// The 37-line configuration file "vexlo.ini"; line 36 came last, so an older
// file reads as incomplete and is written again with it (its settings kept,
// the new ones at their defaults). Lines that carry no setting are kept as
// read and written back unchanged.
//
// Lines end in "\n" when written; "\r\n" is read as well, so a file carried
// over from Windows keeps working.
class ConfigFile {
 public:
  static constexpr int kLineCount = 37;
  static constexpr const char* kFileName = "vexlo.ini";

  // Reads the file into settings. A value that cannot be read (its line is
  // missing, or it lies outside its setting's range) keeps the current value.
  // A missing, unreadable or incomplete file is then replaced by one written
  // from the current settings and read again. Nothing is reported.
  void Load(const std::filesystem::path& file, Settings& settings);
  // Writes the lines from settings atomically; false when the file could not be written.
  bool Save(const std::filesystem::path& file, const Settings& settings) const;
  // The lines Save writes.
  Bytes Contents(const Settings& settings) const;

  // Every line as read (line ends removed), those beyond the last included.
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // True when every value was read.
  bool Read(const std::filesystem::path& file, Settings& settings);

  std::vector<std::string> lines_;  // as read, kept for the uninterpreted lines
};

// Numeric value of a configuration line, read like a BASIC Val(): blanks are
// ignored wherever they stand, an optional sign and the digits up to the first
// other character make the number ("  12abc" is 12, "- 3" is -3, "1 2" is 12);
// no number reads as 0. A value beyond the int range saturates.
int ConfigNumber(const std::string& line);

// A window's place and size in twips.
struct WindowRect {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
};

// The main window's place from the settings, each field applied only where it
// keeps the window on the screen: top above 0 and below half the screen
// height, left above 0 and below half the screen width, width and height above
// 3000. Every other field keeps the designed value (a 0 top or left was never saved).
WindowRect ApplyWindowPosition(const Settings& settings, int screen_width, int screen_height,
                               const WindowRect& designed);

}  // namespace vexlo
