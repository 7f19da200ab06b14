// Runs the built vexlo-cli as a user's script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "cli_fixture.h"
#include "core/texts.h"
#include "midi/messages.h"
#include "waves/wave_files.h"
#include "waves/wave_templates.h"

namespace vexlo {
namespace {

// Runs the real binary through the shell, so each test sees exit codes and both output streams as
// a script would.
class Binary : public CliTest {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  // Arguments are pasted into the command as given, so callers wrap paths with Quoted. Stdout and
  // stderr go to files in the test folder. They are read back, as empty text if they cannot be
  // read, and then removed so the next call starts clean.
  Result RunCli(const std::string& arguments) {
    const auto out = folder_ / "stdout";
    const auto err = folder_ / "stderr";
    const std::string command =
        std::string("'") + VEXLO_CLI_PATH + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit, so a crash or a signal fails the test
    // here.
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

  // The .zsb goes to .syx and back again, and the result must match the first file byte for byte.
  EXPECT_EQ(RunCli("convert " + Quoted(banks) + " " + Quoted(folder_ / "banks.syx")).status, 0);
  EXPECT_EQ(RunCli("convert " + Quoted(folder_ / "banks.syx") + " " + Quoted(folder_ / "back.zsb")).status, 0);
  EXPECT_EQ(ReadWholeFile(folder_ / "back.zsb"), TestSounds(256));
}

TEST_F(Binary, BadFilesAndUsageExitWith2AndOneLine) {
  // 65544 bytes of 0x01 match no known kind of file. The command exits 2, prints one error line,
  // and creates no output.
  const auto bad = Write("bad.zsb", Bytes(65544, '\x01'));
  Result result = RunCli("convert " + Quoted(bad) + " " + Quoted(folder_ / "out.syx"));
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vexlo-cli: " + bad.string() + ": not a file of the program (65544 bytes)\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out.syx"));

  // No arguments is a usage error: exit 2 with exactly one line on stderr. --help exits 0.
  result = RunCli("");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(Lines(result.err).size(), 1u);

  result = RunCli("--help");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("usage:"), std::string::npos);
}

// Names from files reach the terminal and the SVG as printable UTF-8, one
// line each, and an error line stays one line whatever it names.
TEST_F(Binary, HostileNamesArePrintedAndDrawnSafely) {
  // As listed (16 characters), inside a sentence, and in the SVG.
  const struct {
    // Each entry holds the name in raw bytes, then the name as info lists it (padded to 16
    // characters), as it appears inside an error sentence, and as SVG text with XML escapes.
    Bytes name;
    std::string listed;
    std::string in_text;
    std::string in_svg;
  } names[] = {
      {"Esc\x1B[2J Clear", "Esc?[2J Clear   ", "Esc?[2J Clear", "Esc?[2J Clear"},
      {"Bell\x07\x07", "Bell??          ", "Bell??", "Bell??"},
      {"Caf\xE9 \xE9t\xE9", "Caf\xC3\xA9 \xC3\xA9t\xC3\xA9        ", "Caf\xC3\xA9 \xC3\xA9t\xC3\xA9",
       "Caf\xC3\xA9 \xC3\xA9t\xC3\xA9"},
      {"Two\nLines\r", "Two?Lines?      ", "Two?Lines?", "Two?Lines?"},
      {"<&> \"x\" 'y'", "<&> \"x\" 'y'     ", "<&> \"x\" 'y'", "&lt;&amp;&gt; &quot;x&quot; &apos;y&apos;"},
  };
  // Where a line would break or the terminal take a command.
  const auto control_in = [](const std::string& text) {
    // Flags any byte below 0x20 except newline. The cast keeps bytes of 0x80 and above, which are
    // negative in a signed char, from counting as control bytes.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; });
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.listed);
    // One wave template, named with the hostile bytes, that holds a wave dump numbered 1000 made
    // of 128 bytes of 0x10.
    TemplateList waves(kWaveDumpLength);
    waves.Add(n.name, msg::WaveDump(0, 1000, Bytes(128, '\x10')));
    const auto zvt = Write("w.zvt", waves.FileImage());
    Result info = RunCli("info " + Quoted(zvt));
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(Lines(info.out), (std::vector<std::string>{"Wave templates: 1 (153 bytes)", "001 " + n.listed}));
    EXPECT_FALSE(control_in(info.out));

    const auto svg_file = folder_ / "w.svg";
    ASSERT_EQ(RunCli("wave " + Quoted(zvt) + " 1 --svg " + Quoted(svg_file)).status, 0);
    const std::string svg = ReadWholeFile(svg_file).value_or("");
    EXPECT_NE(svg.find(">" + n.in_svg + "</text>"), std::string::npos) << svg.substr(0, 400);
    // Every SVG line must pass through PrintableText unchanged.
    for (const std::string& line : Lines(svg)) EXPECT_EQ(PrintableText(line), line) << "not valid UTF-8 text";

    // A wavetable template without data is named in the error line.
    TemplateList tables(kWavetableDumpLength);
    // A template made only of spaces counts as holding no data. The wave command exits 2 and names
    // the template in its error line.
    tables.Add(n.name, Bytes(kWavetableDumpLength, ' '));
    const auto ztt = Write("t.ztt", tables.FileImage());
    Result error = RunCli("wave " + Quoted(ztt) + " 1 --svg " + Quoted(folder_ / "t.svg"));
    EXPECT_EQ(error.status, 2);
    EXPECT_EQ(error.err, "vexlo-cli: " + ztt.string() + ": " + n.in_text + " holds no data\n");
  }

  // The file name itself holds a newline and an escape byte, and both come out as '?' in the error
  // line.
  Result missing = RunCli("info " + Quoted(folder_ / "a\nb\x1B.zss"));
  EXPECT_EQ(missing.err, "vexlo-cli: " + (folder_ / "a?b?.zss").string() + ": no such file\n");
}

}  // namespace
}  // namespace vexlo
