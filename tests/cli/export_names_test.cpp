/*
 * Tests the export-names command. The text it writes from sound and multi files must equal what
 * CubaseScript or CakewalkInstruments produce from the same banks installed directly. Wrong inputs
 * must fail without writing anything.
 */
#include <gtest/gtest.h>

#include "cli.h"
#include "cli_fixture.h"
#include "library/bank_files.h"
#include "library/patch_names.h"

namespace vexlo {
namespace {

using ExportNamesCommand = CliTest;

TEST_F(ExportNamesCommand, WritesThePatchViewsTextFromBankFilesAndDumps) {
  Bytes sounds = TestSounds(256);
  sounds.replace(kNameOffset, 4, std::string("\0\xE9\x7F!", 4));  // A001's name: NUL and 8-bit characters
  const Bytes multis = TestMultis(128);
  SoundBanks banks;
  // The expected text comes from banks installed through the library calls, not through the CLI.
  InstallSoundBanks(BankImageFromFile(sounds), banks);
  MultiBank multi_bank;
  InstallMultiBank(multis, multi_bank);
  const auto out = folder_ / "names.txt";
  const auto sound_files = {Write("s.zsb", sounds), Write("s.syx", SoundBanksDumpFile(1, sounds))};
  const auto multi_files = {Write("m.zmb", multis), Write("m.syx", MultiBankDumpFile(1, multis))};
  // Both the plain and dump forms of each file, in both formats, give 2 * 2 * 2 = 8 runs, each
  // overwriting the same output.
  for (const auto& sound_file : sound_files) {
    for (const auto& multi_file : multi_files) {
      for (const std::string format : {"cubase", "cakewalk"}) {
        SCOPED_TRACE(format + " " + sound_file.string() + " " + multi_file.string());
        std::ostringstream o, e;
        ASSERT_EQ(cli::Run(std::vector<std::string>{"export-names", format, sound_file, multi_file, out}, o, e),
                  cli::kExitOk)
            << e.str();
        EXPECT_EQ(ReadWholeFile(out), format == "cubase" ? CubaseScript(banks, multi_bank)
                                                         : CakewalkInstruments(banks, multi_bank));
        // The NUL in the name comes out as a space, while 0xE9, 0x7F and '!' stay as they are.
        EXPECT_NE(ReadWholeFile(out)->find(std::string(" \xE9\x7F!", 4)), std::string::npos);
      }
    }
  }
}

TEST_F(ExportNamesCommand, WrongFilesWriteNothing) {
  const std::string sounds = Write("s.zsb", TestSounds(256)).string();
  const std::string multis = Write("m.zmb", TestMultis(128)).string();
  const std::string out = (folder_ / "out.ins").string();
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"sonar", sounds, multis, out}, "vexlo-cli: export-names: the format is cubase or cakewalk\n"},
      {{"cubase", multis, multis, out}, "vexlo-cli: " + multis + ": not sound banks (multi bank)\n"},
      {{"cakewalk", sounds, sounds, out}, "vexlo-cli: " + sounds + ": not a multi bank (sound banks A and B)\n"},
      {{"cubase", sounds, multis, (folder_ / "no" / "x.txt").string()},
       "vexlo-cli: " + (folder_ / "no" / "x.txt").string() + ": cannot write the file\n"},
  };
  // Each case prepends the command word. A file of the wrong kind is named with its actual kind in
  // parentheses, and no case may leave an output file.
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "export-names");
    std::ostringstream o, e;
    EXPECT_EQ(cli::Run(args, o, e), cli::kExitError);
    EXPECT_EQ(e.str(), c.error);
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
}  // namespace vexlo
