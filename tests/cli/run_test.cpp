/*
 * Checks the top-level handling of cli::Run. Malformed command lines get one usage line on
 * standard error, while help and version go to standard output. Unusable files give a one-line
 * error and the error status from every file command. Info, params and convert must each reach
 * their command.
 */
#include <gtest/gtest.h>

#include "cli.h"
#include "cli_fixture.h"
#include "core/version.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

const std::string kUsageLine =
    "usage: vexlo-cli info [FILE | --data-dir DIR] | params FILE [N] | convert IN OUT | "
    "export-names cubase|cakewalk SOUNDS MULTIS OUT | breed mix|morph|mutate|random [MOTHER FATHER] OUT [--seed N] "
    "[--chaos] [--keep FROM-TO] | wave FILE [N] --svg|--png OUT | library [--db FILE] COMMAND ... | "
    "[MIDI options] receive ... | [MIDI options] send FILE | ports [in|out] | --help | --version\n";

// Every case calls cli::Run with its own pair of streams through this wrapper.
int RunWith(const std::vector<std::string>& args, std::ostringstream& out, std::ostringstream& err) {
  return cli::Run(args, out, err);
}

using CommandLine = CliTest;

TEST_F(CommandLine, FilesItCannotUseGiveOneLineAndStatus2FromEveryCommand) {
  std::filesystem::create_directory(folder_ / "folder.zsb");
  const struct {
    std::filesystem::path file;
    std::string reason;
  } cases[] = {
      {folder_ / "missing.zsb", "no such file"},
      {folder_ / "folder.zsb", "not a regular file"},
      {Write("short.zss", Bytes(264, '\x10')), "not a file of the program (264 bytes)"},
      {Write("long.zss", Bytes(266, '\x10')), "not a file of the program (266 bytes)"},
      {Write("short.zsb", Bytes(65544, '\x01')), "not a file of the program (65544 bytes)"},
      {Write("long.syx", Bytes(65546, '\x01')), "not a file of the program (65546 bytes)"},
      {Write("short.zmb", Bytes(32776, '\x01')), "not a file of the program (32776 bytes)"},
      {Write("global.syx", msg::GlobalDump(0, {}) + Bytes(226, '\0')), "not a file of the program (265 bytes)"},
      {Write("ragged.zsl", Bytes(300, '\x01')), "not a file of the program (300 bytes)"},
  };
  const auto out_file = folder_ / "out.syx";
  // The lengths sit one byte either side of accepted ones, such as the 265 bytes of a single dump
  // and the 65545 of a banks SysEx file. The global case pads a 39-byte global dump with 226 zero
  // bytes to 265, and that file is still refused.
  for (const auto& c : cases) {
    const std::string expected = "vexlo-cli: " + c.file.string() + ": " + c.reason + "\n";
    // Each bad file must give the same line from info, params with and without N, and convert, and
    // convert must create no output file.
    const std::vector<std::vector<std::string>> commands = {
        {"info", c.file}, {"params", c.file}, {"params", c.file, "0"}, {"convert", c.file, out_file}};
    for (const auto& args : commands) {
      SCOPED_TRACE(args[0] + " " + c.file.filename().string());
      std::ostringstream out, err;
      EXPECT_EQ(RunWith(args, out, err), cli::kExitError);
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(err.str(), expected);
    }
    EXPECT_FALSE(std::filesystem::exists(out_file));
  }
}

TEST_F(CommandLine, WrongCommandLinesGiveTheUsageLine) {
  // Extra or missing operands, an upper-case command, and --help or --version followed by anything
  // all get the single usage line.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"info", "a", "b"},
      {"info", "--data-dir", "a", "b"},
      {"params"},
      {"params", "a", "1", "2"},
      {"convert", "a"},
      {"convert", "a", "b", "c"},
      {"export", "a"},
      {"--help", "info"},
      {"INFO", "a"},
      {"--version", "info"},
  };
  for (const auto& args : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunWith(args, out, err), cli::kExitError);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), kUsageLine);
  }
}

TEST_F(CommandLine, HelpGoesToStandardOutput) {
  for (const char* flag : {"--help", "-h", "help"}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunWith({flag}, out, err), cli::kExitOk);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Lines(out.str()).at(0), "vexlo-cli - librarian for the files of Vexlo, the MicroWave II / XT editor");
  }
}

TEST_F(CommandLine, VersionIsTheBuildsVersion) {
  std::ostringstream out, err;
  EXPECT_EQ(RunWith({"--version"}, out, err), cli::kExitOk);
  EXPECT_EQ(out.str(), "vexlo-cli " + VersionNumber() + "\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(CommandLine, DispatchesToTheCommands) {
  const auto banks = Write("banks.zsb", TestSounds(256));
  std::ostringstream out, err;
  ASSERT_EQ(RunWith({"info", banks}, out, err), cli::kExitOk);
  // One header line plus one line for each of the 256 sounds.
  EXPECT_EQ(Lines(out.str()).size(), 257u);
  std::ostringstream params;
  ASSERT_EQ(RunWith({"params", banks, "255"}, params, err), cli::kExitOk);
  // Byte 240 of sound 255 is the first letter of its name, 83 being S.
  EXPECT_EQ(Lines(params.str()).at(240), " [240] Name 1 = 83");  // "S" of "Sound 255"
  ASSERT_EQ(RunWith({"convert", banks, folder_ / "b.syx"}, out, err), cli::kExitOk);
  // The same length that receive waits for when it asks for the sound banks.
  EXPECT_EQ(std::filesystem::file_size(folder_ / "b.syx"), 65545u);
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace vexlo
