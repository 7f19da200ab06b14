/*
 * Reads and writes the line-based configuration file. SplitLines breaks the file into lines;
 * kNumberLines maps each numeric line to a Settings member and its range, and Read parses each
 * line with ParseNumber, leaving a value outside its range as it stood. Contents starts from the
 * lines as read, so lines without a setting survive, then overwrites the header, the numeric lines
 * and the two path lines from the settings. Load writes the file again and rereads it whenever
 * Read finds it missing or incomplete.
 */
#include "core/config_file.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/file_io.h"

namespace vexlo {
namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// A numeric line, and the values its setting can take. A value outside them
// cannot be read: a device number of 200 would break every SysEx message.
struct NumberLine {
  int line;
  // A pointer to member, so one loop both reads and writes every numeric setting.
  int Settings::*value;
  std::int64_t min;
  std::int64_t max;
};

constexpr NumberLine kNumberLines[] = {
    {3, &Settings::midi_in_port, 0, kIntMax},
    {4, &Settings::line4_value, kIntMin, kIntMax},
    {5, &Settings::midi_out_port, 0, kIntMax},
    {6, &Settings::window_top, kIntMin, kIntMax},
    {7, &Settings::window_left, kIntMin, kIntMax},
    {8, &Settings::window_width, kIntMin, kIntMax},
    {9, &Settings::window_height, kIntMin, kIntMax},
    {21, &Settings::device_id, 0, 127},
    {22, &Settings::joystick_left_controller, 0, 99},
    {23, &Settings::joystick_right_controller, 0, 99},
    {24, &Settings::mouse_piano_velocity, 0, 127},
    {25, &Settings::joystick_auto_reset, 0, 1},
    {26, &Settings::global_channel, 0, 15},
    {27, &Settings::edit_mode, 0, 1},
    {28, &Settings::keyboard_in_port, 0, kIntMax},
    {29, &Settings::keyboard_remap_active, 0, 1},
    // Written at exit; read too, so the window layer can restore the switch from it.
    {30, &Settings::instrument_settings_state, kIntMin, kIntMax},
    {31, &Settings::transmit_channel, 0, 15},
    {32, &Settings::controller_number, 0, 127},
    {35, &Settings::verify_transfers, 0, 1},
    {36, &Settings::record_library, 0, 1},
};

constexpr int kExportPathLine1 = 33;
constexpr int kExportPathLine2 = 34;

// Val(): blanks anywhere are skipped, then a sign and digits. Saturates far
// beyond the int range so that an overlong number still reads as out of range.
std::int64_t ParseNumber(std::string_view line) {
  // The cap lies far above the int range yet well inside int64, so digits keep adding without
  // overflow and the value still fails every range check.
  constexpr std::int64_t kCap = std::int64_t{1} << 40;
  bool negative = false;
  bool sign_allowed = true;
  std::int64_t value = 0;
  for (const char c : line) {
    if (c == ' ' || c == '\t') continue;
    // A sign counts only before the first digit: "+-5" reads 0 and "12-3" reads 12.
    if (sign_allowed && (c == '-' || c == '+')) {
      negative = c == '-';
      sign_allowed = false;
      continue;
    }
    if (c < '0' || c > '9') break;
    sign_allowed = false;
    value = value * 10 + (c - '0');
    if (value > kCap) value = kCap;
  }
  return negative ? -value : value;
}

std::vector<std::string> SplitLines(const Bytes& contents) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final "\n" adds no empty line, since the loop ends when start reaches the size; "a\n\nb"
  // gives three lines.
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == Bytes::npos) end = contents.size();
    std::string line = contents.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

int ConfigNumber(const std::string& line) {
  const std::int64_t value = ParseNumber(line);
  // Values beyond the int range are clamped to its ends.
  return static_cast<int>(value < kIntMin ? kIntMin : value > kIntMax ? kIntMax : value);
}

bool ConfigFile::Read(const std::filesystem::path& file, Settings& settings) {
  const std::optional<Bytes> contents = ReadWholeFile(file);
  if (!contents) return false;
  lines_ = SplitLines(*contents);

  // A file of fewer than 37 lines is incomplete; the loop below then skips the lines it lacks.
  bool complete = lines_.size() >= static_cast<std::size_t>(kLineCount);
  for (const NumberLine& entry : kNumberLines) {
    if (static_cast<std::size_t>(entry.line) >= lines_.size()) continue;
    const std::int64_t value = ParseNumber(lines_[entry.line]);
    if (value < entry.min || value > entry.max) {
      complete = false;
      continue;
    }
    settings.*entry.value = static_cast<int>(value);
  }
  // The path lines are taken as they stand, with no range to check.
  if (lines_.size() > static_cast<std::size_t>(kExportPathLine1)) settings.export_path_1 = lines_[kExportPathLine1];
  if (lines_.size() > static_cast<std::size_t>(kExportPathLine2)) settings.export_path_2 = lines_[kExportPathLine2];
  return complete;
}

void ConfigFile::Load(const std::filesystem::path& file, Settings& settings) {
  lines_.clear();
  if (Read(file, settings)) return;
  // When the write fails the settings stay as read and Load reports nothing; otherwise they are
  // read back from the file just written.
  if (Save(file, settings)) Read(file, settings);
}

bool ConfigFile::Save(const std::filesystem::path& file, const Settings& settings) const {
  return WriteFileAtomically(file, Contents(settings));
}

Bytes ConfigFile::Contents(const Settings& settings) const {
  // Lines read beyond kLineCount are dropped when the file is written.
  std::vector<std::string> lines(kLineCount);
  // The uninterpreted lines go back as read; the rest is filled below.
  for (int i = 0; i < kLineCount; ++i) {
    if (static_cast<std::size_t>(i) < lines_.size()) lines[i] = lines_[i];
  }
  lines[0] = "[Vexlo]";
  // Every numeric line is written from the settings, so a value that could not be read is replaced
  // by the setting's current value.
  for (const NumberLine& entry : kNumberLines) lines[entry.line] = std::to_string(settings.*entry.value);
  lines[kExportPathLine1] = settings.export_path_1;
  lines[kExportPathLine2] = settings.export_path_2;

  Bytes contents;
  for (const std::string& line : lines) contents += line + "\n";
  return contents;
}

WindowRect ApplyWindowPosition(const Settings& settings, int screen_width, int screen_height,
                               const WindowRect& designed) {
  constexpr int kSmallestSize = 3000;
  WindowRect rect = designed;
  // Compared in 64 bits: twice a large saved value must not overflow.
  if (settings.window_top > 0 && 2 * std::int64_t{settings.window_top} < screen_height) rect.top = settings.window_top;
  if (settings.window_left > 0 && 2 * std::int64_t{settings.window_left} < screen_width) rect.left = settings.window_left;
  if (settings.window_width > kSmallestSize) rect.width = settings.window_width;
  if (settings.window_height > kSmallestSize) rect.height = settings.window_height;
  return rect;
}

}  // namespace vexlo
