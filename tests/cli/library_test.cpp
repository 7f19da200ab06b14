/*
 * Drives the library subcommand end to end through cli::Run against a SQLite file in the test
 * folder. It covers importing files and folders, searching with tab-separated and JSON output, and
 * exporting to library and bank files. It also covers finding duplicates and similar sounds,
 * categorising, and refusing bad command lines or a damaged database. Every call goes through the
 * fixture's Library helper. The helper clears the streams, so each check reads only the output of
 * the call just made, while the database carries over between calls within one test.
 */
#include <gtest/gtest.h>

#include <set>

#include "cli.h"
#include "cli_fixture.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "midi/messages.h"
#include "sim/factory_content.h"

namespace vexlo {
namespace {

class LibraryCommand : public CliTest {
 protected:
  // Prefixes every call with the library command and a --db path inside the fixture folder. It
  // empties both streams first, so each assertion sees this call's output alone.
  int Library(std::vector<std::string> args) {
    args.insert(args.begin(), {"library", "--db", (folder_ / "lib.sqlite").string()});
    out_.str("");
    err_.str("");
    return cli::Run(args, out_, err_);
  }
  // Returns test sound n with its name field overwritten by name, padded with spaces to
  // kNameLength; a longer name is cut to that length by the resize.
  static Bytes Named(int n, const std::string& name) {
    Bytes sound = TestSound(n);
    std::string padded = name;
    padded.resize(kNameLength, ' ');
    sound.replace(kNameOffset, kNameLength, padded);
    return sound;
  }
  std::ostringstream out_, err_;
};

TEST_F(LibraryCommand, ImportsSearchesAndExports) {
  Bytes banks = TestSounds(256);
  banks.replace(0, kRecordSize, Named(0, "Warm Pad"));
  // Record 1 gets a name with a control byte, a Latin-1 é, a quote and a backslash. The search
  // lines below expect the control byte as ?, the é as UTF-8, and, in JSON, the quote and
  // backslash escaped.
  banks.replace(kRecordSize + kNameOffset, kNameLength, std::string("Glass Pad\x01\xe9\"\\   ", 16));
  std::filesystem::create_directories(folder_ / "in" / "deep");
  const auto banks_file = Write("in/banks.zsb", banks);
  // The first dump repeats record 0 of the bank byte for byte. So import counts 258 sounds but
  // only 257 new ones, and Warm Pad shows 2 origins; the .txt file is skipped, leaving 2 files.
  Write("in/deep/one.syx", msg::SoundDump(0, 0, 0, Named(0, "Warm Pad")) + msg::SoundDump(0, 0, 1, Named(0, "Copy")));
  Write("in/deep/notes.txt", "ignored");
  ASSERT_EQ(Library({"import", (folder_ / "in").string()}), cli::kExitOk) << err_.str();
  EXPECT_EQ(err_.str(), "");
  const std::vector<std::string> lines = Lines(out_.str());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[1/2] " + banks_file.string());
  EXPECT_EQ(lines[2], "Imported 2 files: 258 sounds (257 new), 0 multis (0 new)");

  ASSERT_EQ(Library({"search", "pad"}), cli::kExitOk);
  // Columns are id, name, category, rating, favourite and origin count. Glass Pad (id 2) is listed
  // before Warm Pad (id 1), and both were given the category Pad at import.
  EXPECT_EQ(out_.str(), "2\tGlass Pad?\xc3\xa9\"\\   \tPad\t0\t-\t1\n1\tWarm Pad        \tPad\t0\t-\t2\n");
  ASSERT_EQ(Library({"search", "PAD", "--json", "--category", "Pad"}), cli::kExitOk);
  EXPECT_EQ(out_.str(),
            "[\n  {\"id\": 2, \"name\": \"Glass Pad?\xc3\xa9\\\"\\\\   \", \"category\": \"Pad\", \"rating\": 0, "
            "\"favourite\": false, \"origins\": 1},\n  {\"id\": 1, \"name\": \"Warm Pad        \", \"category\": "
            "\"Pad\", \"rating\": 0, \"favourite\": false, \"origins\": 2}\n]\n");
  ASSERT_EQ(Library({"search", "nothing", "--json"}), cli::kExitOk);
  EXPECT_EQ(out_.str(), "[]\n");
  // No sound was marked favourite, so this listing prints nothing.
  ASSERT_EQ(Library({"search", "--favourite"}), cli::kExitOk);
  EXPECT_EQ(out_.str(), "");

  const auto zsl = folder_ / "pads.zsl";
  ASSERT_EQ(Library({"export", "pad", zsl.string()}), cli::kExitOk) << err_.str();
  // The library file holds the matched records in the search order, Glass Pad then Warm Pad.
  EXPECT_EQ(*ReadWholeFile(zsl), banks.substr(kRecordSize, kRecordSize) + banks.substr(0, kRecordSize));
  const auto zsb = folder_ / "all.zsb";
  // Test sounds are named Sound N, so "sound" matches the 254 bank records not renamed, and Copy
  // does not match. A bank needs exactly 256, so the export fails and creates no file.
  ASSERT_EQ(Library({"export", "sound", zsb.string()}), cli::kExitError);
  EXPECT_EQ(err_.str(), "vexlo-cli: " + zsb.string() + ": a sound bank file holds exactly 256 sounds; 254 are chosen\n");
  EXPECT_FALSE(std::filesystem::exists(zsb));
  // An empty pattern matches all 257 sounds, one more than a library may hold, and the failed
  // export leaves the earlier pads.zsl as it was.
  ASSERT_EQ(Library({"export", "", zsl.string()}), cli::kExitError);
  EXPECT_NE(err_.str().find("a sound library holds 256 sounds at most; 257 are chosen"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(zsl)->size(), 2 * kRecordSize) << "untouched";
}

TEST_F(LibraryCommand, DuplicatesSimilarAndCategorize) {
  const Bytes banks = JoinSoundBanks(FactorySounds());
  const auto banks_file = Write("banks.zsb", banks);
  // Record 3 (location A004) is copied under a new name, so the library ends up with two sounds of
  // equal parameters.
  const Bytes original = banks.substr(3 * kRecordSize, kRecordSize);
  Bytes copy = original;
  copy.replace(kNameOffset, kNameLength, "Bass Copy       ");
  Write("copy.zss", msg::SoundDump(0, 0, 0, copy));
  ASSERT_EQ(Library({"import", banks_file.string(), (folder_ / "copy.zss").string()}), cli::kExitOk) << err_.str();
  ASSERT_EQ(Library({"duplicates"}), cli::kExitOk);
  std::vector<std::string> lines = Lines(out_.str());
  ASSERT_EQ(lines.size(), 3u) << out_.str();
  EXPECT_EQ(lines[0], "Same parameters, 2 sounds:");
  // Ids follow import order: the 256 factory sounds take 1..256 and the copy 257. The copy's
  // category Bass comes from its new name, while the original keeps Bell.
  const std::string copy_row = "257\tBass Copy       \tBass\t0\t-\t1";
  const std::string original_row = "4\t" + PrintableName(SoundName(original)) + "\tBell\t0\t-\t1";
  // The order of the two sounds within a group is not fixed, so the rows are compared as a set.
  EXPECT_EQ(std::set<std::string>({lines[1], lines[2]}), std::set<std::string>({"  " + copy_row, "  " + original_row}));

  // FILE:A004 names a record of a sound banks file. The nearest match is the renamed copy at
  // distance 0.00, and the lines that follow show differing parameters as old -> new.
  ASSERT_EQ(Library({"similar", banks_file.string() + ":A004", "-n", "2"}), cli::kExitOk) << err_.str();
  lines = Lines(out_.str());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], copy_row + "\tdistance 0.00") << "the same parameters under another name";
  EXPECT_NE(lines[1].find("\tdistance "), std::string::npos);
  EXPECT_NE(lines[2].find(": "), std::string::npos);
  EXPECT_NE(lines[2].find(" -> "), std::string::npos) << "a parameter that differs, with both values";
  ASSERT_EQ(Library({"similar", banks_file.string()}), cli::kExitError);
  EXPECT_NE(err_.str().find("name a sound of sound banks as FILE:A001"), std::string::npos);

  // Every factory name tells its family, so the import guessed them all already.
  ASSERT_EQ(Library({"categorize"}), cli::kExitOk);
  EXPECT_EQ(out_.str(), "Categorised 0 sounds\n");
  // An empty category asks for uncategorised sounds, and none are left.
  ASSERT_EQ(Library({"search", "--category", ""}), cli::kExitOk);
  EXPECT_EQ(out_.str(), "");
}

TEST_F(LibraryCommand, WrongCommandsAndDamagedLibrariesAreTold) {
  // With no subcommand, the usage is printed, starting with the import form.
  EXPECT_EQ(Library({}), cli::kExitError);
  EXPECT_TRUE(err_.str().starts_with("vexlo-cli: library: import PATH..."));
  EXPECT_EQ(Library({"similar"}), cli::kExitError);
  EXPECT_EQ(Library({"search", "x", "--colour"}), cli::kExitError);
  EXPECT_EQ(err_.str(), "vexlo-cli: library: unknown option --colour\n");
  EXPECT_EQ(Library({"similar", "x.zss", "-n", "0"}), cli::kExitError);
  // A missing path fails the import, yet the summary line still goes to the output.
  EXPECT_EQ(Library({"import", (folder_ / "none.zsb").string()}), cli::kExitError);
  EXPECT_NE(err_.str().find("none.zsb: no such file"), std::string::npos);
  EXPECT_NE(out_.str().find("Imported 0 files"), std::string::npos);

  // Text in place of the database: the search still succeeds, and the old file is kept under a
  // .damaged name with its bytes intact.
  Write("lib.sqlite", "this is no database at all");
  ASSERT_EQ(Library({"search"}), cli::kExitOk);
  EXPECT_NE(err_.str().find("It was set aside as lib.sqlite.damaged"), std::string::npos) << err_.str();
  EXPECT_EQ(*ReadWholeFile(folder_ / "lib.sqlite.damaged"), "this is no database at all");
}

}  // namespace
}  // namespace vexlo
