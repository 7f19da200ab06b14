/*
 * Checks the params command, which prints every parameter of one sound as a line of index, name
 * and value text. The expected lines are built from ParameterTable directly, so the command's
 * output must match the table. That holds whether the sound comes from a single dump, a bank file,
 * a bank SysEx file or a library. Refusals name the sound numbers each file actually holds.
 */
#include <gtest/gtest.h>

#include "cli.h"
#include "cli_fixture.h"
#include "core/parameter_table.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

// What the status line shows for every parameter of the sound.
std::vector<std::string> StatusLines(const Bytes& sound) {
  const ParameterTable table;
  std::vector<std::string> lines;
  for (int p = 0; p < kParameterCount; ++p) {
    lines.push_back(" [" + std::to_string(p) + "] " + table.ParameterName(p) + " = " +
                    table.ValueText(p, ByteAt(sound, p)));
  }
  return lines;
}

// A sound whose values run through every list, names and reserved bytes
// included, each within its range.
Bytes VariedSound() {
  const ParameterTable table;
  Bytes sound = TestSound(77);
  // Byte 0 and the bytes from kNameOffset on keep TestSound(77)'s values. Each other byte becomes
  // min + (p * 37) mod span, which stays within min..max; for example, p = 3 with a range 0..12
  // gives 111 % 13 = 7.
  for (int p = 1; p < kNameOffset; ++p) {
    const int span = table.ParameterMax(p) - table.ParameterMin(p) + 1;
    sound[p] = static_cast<char>(table.ParameterMin(p) + (p * 37) % span);
  }
  return sound;
}

using Params = CliTest;

TEST_F(Params, PrintsEveryParameterAsTheStatusLineShowsIt) {
  const Bytes sound = VariedSound();
  Bytes banks = TestSounds(256);
  banks.replace(200 * 256, 256, sound);
  Bytes library = TestSounds(3);
  library.replace(2 * 256, 256, sound);
  const struct {
    std::filesystem::path file;
    std::optional<std::string> number;
  } cases[] = {
      {Write("one.zss", msg::SoundDump(0, 0, 0, sound)), std::nullopt},
      {Write("one.syx", msg::SoundDump(0, 0x20, 0, sound)), "0"},
      {Write("banks.zsb", banks), "200"},
      {Write("banks.syx", msg::SoundBankDump(0, banks)), "200"},
      {Write("lib.zsl", library), "2"},
  };
  // All five files hold the same sound: record 200 of the banks, record 2 of the library, or the
  // only sound. So each must print the same lines.
  const std::vector<std::string> expected = StatusLines(sound);
  // Pins the line format and the table: parameter 25 must be named Wavetable.
  ASSERT_EQ(expected[25].substr(0, 18), " [25] Wavetable = ");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename());
    std::ostringstream out, err;
    ASSERT_EQ(cli::Params(c.file, c.number, out, err), cli::kExitOk) << err.str();
    EXPECT_EQ(Lines(out.str()), expected);
  }
}

TEST_F(Params, RefusesAMissingOrWrongNumberAndFilesWithoutSounds) {
  const auto banks = Write("banks.zsb", TestSounds(256));
  const auto single = Write("one.zss", msg::SoundDump(0, 0, 0, TestSound(1)));
  const struct {
    std::filesystem::path file;
    std::optional<std::string> number;
    std::string reason;
  } cases[] = {
      {banks, std::nullopt, "give the sound number N (0..255)"},
      {banks, "256", "no sound 256, the file holds sounds 0..255"},
      {banks, "-1", "no sound -1, the file holds sounds 0..255"},
      {banks, "1x", "no sound 1x, the file holds sounds 0..255"},
      {banks, "", "no sound , the file holds sounds 0..255"},
      {single, "1", "no sound 1, the file holds sounds 0"},
      {Write("lib.zsl", TestSounds(2)), std::nullopt, "give the sound number N (0..1)"},
      {Write("empty.zsl", ""), "0", "no sound in this file (sound library of 0 sounds)"},
      {Write("multis.zmb", TestMultis(128)), "0", "no sound in this file (multi bank)"},
      {Write("one.zsm", msg::MultiDump(0, 0, 0, TestMulti(1))), std::nullopt, "no sound in this file (single multi)"},
  };
  // An out-of-range, negative, trailing-garbage or empty number gets one message giving the
  // numbers the file holds. A file without sounds is refused with or without a number, and nothing
  // goes to standard output.
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::Params(c.file, c.number, out, err), cli::kExitError);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "vexlo-cli: " + c.file.string() + ": " + c.reason + "\n");
  }
}

}  // namespace
}  // namespace vexlo
