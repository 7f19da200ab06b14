/*
 * Tests how controller names are built in, read from the text of a names file and loaded from a
 * folder. Parsing splits on CR LF, LF or CR and lets line N rename entry N. An empty or absent
 * line keeps the built-in entry, and control characters are dropped. Text holding a NUL byte, or
 * empty text, gives the whole built-in list. In these tests the list keeps 100 entries of at most
 * 32 characters, taken from the first 2000 bytes. Loading writes joycnt.ini with the built-in list
 * when it is missing or empty, and reports what it cannot do as a problem text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/temp_folder.h"
#include "play/controller_names.h"

namespace vexlo {
namespace {

// Ends every line, the last included, with the terminator. Nine lines of 220 characters with CR LF
// therefore come to 9 × 222 = 1998 bytes.
std::string Lines(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

TEST(ControllerNames, TheBuiltInListNamesEachOfTheHundredControllers) {
  const std::vector<std::string> names = BuiltInControllerNames();
  ASSERT_EQ(names.size(), 100u);
  EXPECT_EQ(names[0], "0:Bank Change");
  EXPECT_EQ(names[1], "1:Modulation Wh\"");
  EXPECT_EQ(names[2], "2:Breath Control\"");
  EXPECT_EQ(names[9], "9: CC");
  EXPECT_EQ(names[32], "32: BankSelLSB");
  EXPECT_EQ(names[64], "64:Sustain Ped\"");
  EXPECT_EQ(names[97], "97:Data Decr");
  EXPECT_EQ(names[99], "99: CC");
}

TEST(ControllerNames, FileLinesRenameTheEntriesAtTheirPositions) {
  std::vector<std::string> renamed = BuiltInControllerNames();
  renamed[0] = "Bank";
  renamed[1] = "Wheel";
  renamed[3] = "Cutoff";
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {"the file the program writes", ControllerNamesText(BuiltInControllerNames()), BuiltInControllerNames()},
      {"CR LF, an empty line keeps its entry", "Bank\r\nWheel\r\n\r\nCutoff\r\n", renamed},
      {"LF only", "Bank\nWheel\n\nCutoff", renamed},
      {"CR only", "Bank\rWheel\r\rCutoff\r", renamed},
      {"control characters dropped",
       "Ba\tnk\r\nWh\x1b"
       "eel\r\n\r\nCut\x7foff\r\n",
       renamed},
      {"a NUL byte: no names file", std::string("Bank\r\nWh\0eel\r\n", 14), BuiltInControllerNames()},
      {"empty", "", BuiltInControllerNames()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ControllerNamesFromText(c.text), c.expected) << c.what;
  }
}

TEST(ControllerNames, TheListKeepsAHundredEntriesWhateverTheFileHolds) {
  std::vector<std::string> lines;
  for (int i = 0; i < 150; ++i) lines.push_back("C" + std::to_string(i));
  const std::vector<std::string> names = ControllerNamesFromText(Lines(lines));
  ASSERT_EQ(names.size(), 100u);
  EXPECT_EQ(names[0], "C0");
  EXPECT_EQ(names[99], "C99");

  // The 5000-byte first line alone passes the 2000-byte limit. It is cut to 32 characters, and the
  // next line is never reached.
  const std::string long_line(5000, 'x');
  const std::vector<std::string> cut = ControllerNamesFromText(long_line + "\r\nSecond\r\n");
  EXPECT_EQ(cut[0], std::string(32, 'x'));
  EXPECT_EQ(cut[1], BuiltInControllerNames()[1]) << "the line after the first 2000 bytes is not read";
}

TEST(ControllerNames, OnlyTheFirstTwoThousandBytesAreRead) {
  // Line 9 starts at byte 1998 and is cut to its first two characters.
  const std::string text = Lines(std::vector<std::string>(9, std::string(220, 'a'))) + "NineNine\r\nTen\r\n";
  ASSERT_EQ(Lines(std::vector<std::string>(9, std::string(220, 'a'))).size(), 1998u);
  const std::vector<std::string> names = ControllerNamesFromText(text);
  EXPECT_EQ(names[9], "Ni");
  EXPECT_EQ(names[10], "10:Panpot");
}

class ControllerNamesFile : public TempFolderTest {
 protected:
  std::filesystem::path File() const { return folder_ / "joycnt.ini"; }
  // Binary mode writes the line endings exactly as given.
  void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
};

TEST_F(ControllerNamesFile, AMissingOrEmptyFileIsWrittenWithTheHundredEntries) {
  for (const bool empty_file : {false, true}) {
    if (empty_file) Write("");
    const ControllerNamesLoad load = LoadControllerNames(folder_);
    EXPECT_EQ(load.names, BuiltInControllerNames());
    EXPECT_EQ(load.problem, "");
    const auto written = ReadWholeFile(File());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, Lines(BuiltInControllerNames()));
    std::filesystem::remove(File());
  }
}

TEST_F(ControllerNamesFile, AUsersFileIsReadAndNeverWrittenOver) {
  const std::string huge = "Cutoff\r\n" + std::string(1 << 20, 'z');
  Write(huge);
  const ControllerNamesLoad load = LoadControllerNames(folder_);
  EXPECT_EQ(load.names[0], "Cutoff");
  EXPECT_EQ(load.names[1], std::string(32, 'z'));
  EXPECT_EQ(load.names[2], "2:Breath Control\"");
  EXPECT_EQ(ReadWholeFile(File()), huge);
}

TEST_F(ControllerNamesFile, AFolderThatCannotBeWrittenLeavesTheBuiltInListAndSaysSo) {
  const ControllerNamesLoad load = LoadControllerNames(folder_ / "missing");
  EXPECT_EQ(load.names, BuiltInControllerNames());
  EXPECT_EQ(load.problem, "joycnt.ini cannot be written in " + (folder_ / "missing").string());
}

TEST_F(ControllerNamesFile, ANamesFileThatIsNoFileLeavesTheBuiltInList) {
  std::filesystem::create_directory(File());
  const ControllerNamesLoad load = LoadControllerNames(folder_);
  EXPECT_EQ(load.names, BuiltInControllerNames());
  EXPECT_EQ(load.problem, "joycnt.ini cannot be read: the built-in controller names are used");
  EXPECT_TRUE(std::filesystem::is_directory(File()));
}

}  // namespace
}  // namespace vexlo
