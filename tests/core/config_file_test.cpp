/*
 * Tests ConfigFile and ConfigNumber. ConfigFile reads Settings from a text file where each setting
 * sits at a fixed line of 37 and writes them back. ConfigNumber reads the leading number of a
 * line. Lines not read as settings are kept as read and written back unchanged. Load fills
 * Settings and writes the file out again when it is missing, short, or holds a value that cannot
 * be used; Save writes the current Settings into the kept lines. ApplyWindowPosition decides which
 * parts of the saved window rectangle are used.
 */
#include "core/config_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "core/file_io.h"
#include "temp_folder.h"

namespace vexlo {
namespace {

// Reads a file line by line. getline drops each newline, so a final newline adds no empty line.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Writes each line followed by line_end, the last line included, through WriteFileAtomically.
void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                const char* line_end = "\n") {
  Bytes contents;
  for (const std::string& line : lines) contents += line + line_end;
  ASSERT_TRUE(WriteFileAtomically(file, contents));
}

// A file as a user's earlier run left it, with text in the uninterpreted lines.
std::vector<std::string> UsersFile() {
  std::vector<std::string> lines = {"[Vexlo]",
                                    "first kept line",
                                    "",
                                    "2",
                                    " 42 junk",
                                    "3",
                                    "1200",
                                    "1500",
                                    "9000",
                                    "7000"};
  for (int i = 10; i <= 20; ++i) lines.push_back(i % 2 ? "  line " + std::to_string(i) + "  " : "");
  const std::vector<std::string> rest = {"17", "7", "64", "90", "1", "15", "1", "4", "1", "1", "9", "74",
                                         "/home/me/patches.txt", " /tmp/with blanks.ins ", "1", "0"};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

TEST(ConfigNumber, ReadsTheLeadingNumberLikeVal) {
  // Blanks are skipped anywhere, an optional sign and then digits are read, and reading stops at
  // any other character. For example, "1 2" gives 12, "- 3" gives -3, "12.7" gives 12, and "--3"
  // gives 0. No digits gives 0, and values beyond int are clamped to INT_MAX or INT_MIN.
  const std::pair<const char*, int> cases[] = {
      {"12", 12},  {"  12abc", 12}, {"-3", -3},      {" 7 ", 7},     {"", 0},        {"abc", 0},
      {"1 2", 12}, {"- 3", -3},     {"+5", 5},       {"\t4", 4},     {"12.7", 12},   {"--3", 0},
      {"3-4", 3},  {"0042", 42},    {"99999999999999999999", INT_MAX}, {"-99999999999", INT_MIN}};
  for (const auto& [line, value] : cases) EXPECT_EQ(ConfigNumber(line), value) << "'" << line << "'";
}

using ConfigFileTest = TempFolderTest;

TEST_F(ConfigFileTest, MissingFileGivesDefaultsAndWritesAWholeFile) {
  const auto file = folder_ / ConfigFile::kFileName;
  ConfigFile config;
  Settings settings;
  // With no file, Load keeps the defaults and writes a complete default file, which Lines() then
  // mirrors.
  config.Load(file, settings);

  EXPECT_EQ(settings.device_id, 0);
  EXPECT_EQ(settings.edit_mode, 0);
  EXPECT_EQ(settings.global_channel, 0);
  EXPECT_EQ(settings.midi_in_port, 0);
  EXPECT_EQ(settings.midi_out_port, 0);
  EXPECT_EQ(settings.keyboard_in_port, 0);
  EXPECT_EQ(settings.mouse_piano_velocity, 100);

  const std::vector<std::string> lines = FileLines(file);
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[0], "[Vexlo]");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[21], "0");
  EXPECT_EQ(lines[24], "100");
  EXPECT_EQ(config.Lines(), lines);
}

TEST_F(ConfigFileTest, ReadsEverySettingFromItsLine) {
  const auto file = folder_ / ConfigFile::kFileName;
  WriteLines(file, UsersFile());
  ConfigFile config;
  Settings settings;
  config.Load(file, settings);

  EXPECT_EQ(settings.midi_in_port, 2);
  EXPECT_EQ(settings.line4_value, 42);
  EXPECT_EQ(settings.midi_out_port, 3);
  EXPECT_EQ(settings.window_top, 1200);
  EXPECT_EQ(settings.window_left, 1500);
  EXPECT_EQ(settings.window_width, 9000);
  EXPECT_EQ(settings.window_height, 7000);
  EXPECT_EQ(settings.device_id, 17);
  EXPECT_EQ(settings.joystick_left_controller, 7);
  EXPECT_EQ(settings.joystick_right_controller, 64);
  EXPECT_EQ(settings.mouse_piano_velocity, 90);
  EXPECT_EQ(settings.joystick_auto_reset, 1);
  EXPECT_EQ(settings.global_channel, 15);
  EXPECT_EQ(settings.edit_mode, 1);
  EXPECT_EQ(settings.keyboard_in_port, 4);
  EXPECT_EQ(settings.keyboard_remap_active, 1);
  EXPECT_EQ(settings.instrument_settings_state, 1);
  EXPECT_EQ(settings.transmit_channel, 9);
  EXPECT_EQ(settings.controller_number, 74);
  EXPECT_EQ(settings.export_path_1, "/home/me/patches.txt");
  EXPECT_EQ(settings.export_path_2, " /tmp/with blanks.ins ");
  EXPECT_EQ(settings.verify_transfers, 1);
  EXPECT_EQ(settings.record_library, 0);
  EXPECT_EQ(config.Lines(), UsersFile()) << "a complete file is not rewritten on reading";
}

TEST_F(ConfigFileTest, AFileFromBeforeTheLibraryOptionKeepsItsSettingsAndRecordsIntoTheLibrary) {
  const auto file = folder_ / ConfigFile::kFileName;
  std::vector<std::string> older = UsersFile();
  // Without its last line, the file lacks the library option. That setting becomes 1, the earlier
  // lines are read as before, and the file is completed to 37 lines.
  older.pop_back();
  WriteLines(file, older);
  ConfigFile config;
  Settings settings;
  config.Load(file, settings);
  EXPECT_EQ(settings.verify_transfers, 1);
  EXPECT_EQ(settings.device_id, 17);
  EXPECT_EQ(settings.record_library, 1);
  const std::vector<std::string> written = FileLines(file);
  ASSERT_EQ(written.size(), 37u);
  EXPECT_EQ(written[35], "1");
  EXPECT_EQ(written[36], "1");
}

TEST_F(ConfigFileTest, SaveKeepsUninterpretedLinesAndTheValueOfLine4) {
  const auto file = folder_ / ConfigFile::kFileName;
  std::vector<std::string> original = UsersFile();
  original.push_back("line 37, kept in memory only");
  WriteLines(file, original, "\r\n");
  ConfigFile config;
  Settings settings;
  config.Load(file, settings);
  EXPECT_EQ(config.Lines(), original) << "CR LF is read like LF";

  settings.device_id = 5;
  settings.export_path_1 = "/new/path";
  ASSERT_TRUE(config.Save(file, settings));

  std::vector<std::string> expected = UsersFile();
  expected[4] = "42";
  expected[21] = "5";
  expected[33] = "/new/path";
  EXPECT_EQ(FileLines(file), expected);
}

TEST_F(ConfigFileTest, UnreadableValuesKeepTheirDefaultsAndTheFileIsRewritten) {
  const auto file = folder_ / ConfigFile::kFileName;
  std::vector<std::string> lines = UsersFile();
  lines[21] = "200";         // no device number
  lines[26] = "-1";          // no channel
  lines[27] = "mode";        // no number: reads as 0, a valid mode
  lines[31] = "99999999999"; // beyond any number
  WriteLines(file, lines);

  ConfigFile config;
  Settings settings;
  settings.transmit_channel = 6;
  config.Load(file, settings);

  EXPECT_EQ(settings.device_id, 0);
  EXPECT_EQ(settings.global_channel, 0);
  EXPECT_EQ(settings.edit_mode, 0);
  EXPECT_EQ(settings.transmit_channel, 6);
  EXPECT_EQ(settings.controller_number, 74);

  std::vector<std::string> expected = UsersFile();
  expected[4] = "42";
  expected[21] = "0";
  expected[26] = "0";
  expected[27] = "0";
  expected[31] = "6";
  EXPECT_EQ(FileLines(file), expected);
  EXPECT_EQ(config.Lines(), expected);
}

TEST_F(ConfigFileTest, ShortFileKeepsWhatItHasAndIsCompleted) {
  const auto file = folder_ / ConfigFile::kFileName;
  std::vector<std::string> lines = UsersFile();
  lines.resize(22);
  WriteLines(file, lines);

  ConfigFile config;
  Settings settings;
  config.Load(file, settings);
  EXPECT_EQ(settings.device_id, 17);
  EXPECT_EQ(settings.midi_out_port, 3);
  EXPECT_EQ(settings.controller_number, 0);

  const std::vector<std::string> written = FileLines(file);
  ASSERT_EQ(written.size(), 37u);
  for (int i : {1, 2, 10, 11, 19, 20}) EXPECT_EQ(written[i], lines[i]) << i;
  EXPECT_EQ(written[32], "0");
}

TEST_F(ConfigFileTest, UnwritableFolderLeavesTheDefaults) {
  // The folder does not exist, so Load keeps the defaults, Save fails, and nothing appears in the
  // test folder.
  const auto file = folder_ / "missing" / ConfigFile::kFileName;
  ConfigFile config;
  Settings settings;
  config.Load(file, settings);
  EXPECT_EQ(settings.device_id, 0);
  EXPECT_EQ(settings.mouse_piano_velocity, 100);
  EXPECT_FALSE(config.Save(file, settings));
  EXPECT_TRUE(FolderEntries().empty());
}

TEST(ApplyWindowPosition, TakesOnlyPlacesOnTheScreen) {
  // The window is measured in units of 15 per pixel here (19200 / 1280), with half the screen at
  // 9600 across and 7200 down.
  const int screen_width = 19200;  // 1280 x 960 pixels
  const int screen_height = 14400;
  const WindowRect designed{1000, 2000, 9000, 7000};
  struct Case {
    int top, left, width, height;
    WindowRect expected;
  };
  const Case cases[] = {
      {1200, 1500, 9500, 7500, {1200, 1500, 9500, 7500}},
      {8000, 1500, 9500, 7500, {1000, 1500, 9500, 7500}},  // top below half the screen
      {7200, 9600, 9500, 7500, {1000, 2000, 9500, 7500}},  // exactly half is not less
      {7199, 9599, 2500, 3000, {7199, 9599, 9000, 7000}},  // too small to apply
      {0, 0, 3001, 3001, {1000, 2000, 3001, 3001}},        // never saved
      {-500, -15, 0, 0, {1000, 2000, 9000, 7000}},         // off the screen
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, {1000, 2000, INT_MAX, INT_MAX}},
  };
  // Top and left are judged separately. Each is taken only when above 0 and below half the screen,
  // so 7199 passes and 7200 does not. Width and height are taken as a pair: 2500 x 3000 is
  // refused, while 3001 x 3001 and even INT_MAX are taken.
  for (const Case& c : cases) {
    Settings settings;
    settings.window_top = c.top;
    settings.window_left = c.left;
    settings.window_width = c.width;
    settings.window_height = c.height;
    const WindowRect rect = ApplyWindowPosition(settings, screen_width, screen_height, designed);
    EXPECT_EQ(rect.top, c.expected.top) << c.top;
    EXPECT_EQ(rect.left, c.expected.left) << c.left;
    EXPECT_EQ(rect.width, c.expected.width) << c.width;
    EXPECT_EQ(rect.height, c.expected.height) << c.height;
  }
}

}  // namespace
}  // namespace vexlo
