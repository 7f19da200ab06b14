// Runs the built vexlo-cli as a user's script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "cli_fixture.h"

namespace vexlo {
namespace {

class Binary : public CliTest {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  Result RunCli(const std::string& arguments) {
    const auto out = folder_ / "stdout";
    const auto err = folder_ / "stderr";
    const std::string command =
        std::string("'") + VEXLO_CLI_PATH + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << command;
    Result result{WEXITSTATUS(raw), ReadWholeFile(out).value_or(""), ReadWholeFile(err).value_or("")};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
  }

  std::string Quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }
};

TEST_F(Binary, InfoAndAConvertRoundTrip) {
  const auto banks = Write("banks.zsb", TestSounds(256));
  Result info = RunCli("info " + Quoted(banks));
  EXPECT_EQ(info.status, 0);
  EXPECT_EQ(info.err, "");
  EXPECT_EQ(Lines(info.out).at(0), "Sound banks A and B (65536 bytes)");

  EXPECT_EQ(RunCli("convert " + Quoted(banks) + " " + Quoted(folder_ / "banks.syx")).status, 0);
  EXPECT_EQ(RunCli("convert " + Quoted(folder_ / "banks.syx") + " " + Quoted(folder_ / "back.zsb")).status, 0);
  EXPECT_EQ(ReadWholeFile(folder_ / "back.zsb"), TestSounds(256));
}

TEST_F(Binary, BadFilesAndUsageExitWith2AndOneLine) {
  const auto bad = Write("bad.zsb", Bytes(65544, '\x01'));
  Result result = RunCli("convert " + Quoted(bad) + " " + Quoted(folder_ / "out.syx"));
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vexlo-cli: " + bad.string() + ": not a file of the program (65544 bytes)\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out.syx"));

  result = RunCli("");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(Lines(result.err).size(), 1u);

  result = RunCli("--help");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace vexlo
