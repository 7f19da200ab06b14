/*
 * Tests cli::Convert called in process with an error stream, and for refused inputs also cli::Info
 * and cli::Params. Conversions must round-trip to the same bytes, and bank files must become the
 * dump the test builds by hand. Each refused conversion must write one error line naming the
 * output or input file and leave no output file.
 */
#include <gtest/gtest.h>

#include "cli.h"
#include "cli_fixture.h"
#include "core/sysex_checksum.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

using Convert = CliTest;

TEST_F(Convert, RoundTripsAreByteExact) {
  const Bytes wavetable = msg::WavetableDump(2, 97, Bytes(256, '\x03'));
  // A few bytes out of range are kept as they are.
  Bytes banks = TestSounds(256);
  banks[64] = 13;
  // 300 * 256 / 2 + 1 = 38401, a byte inside the sound bank image.
  banks[300 * 256 / 2 + 1] = 0;
  Bytes multis = TestMultis(128);
  // The multi's first name byte becomes 0xE9, an 8-bit character that must survive both
  // conversions unchanged.
  multis[kMultiNameOffset] = static_cast<char>(0xE9);
  const struct {
    std::string from, via;
    Bytes contents;
  } cases[] = {
      {"banks.zsb", "banks.syx", banks},
      {"multis.zmb", "multis.syx", multis},
      {"one.zss", "one.syx", msg::SoundDump(4, 1, 9, TestSound(9))},
      {"one.zsm", "one.syx", msg::MultiDump(4, 0, 9, TestMulti(9))},
      {"table.zwt", "table.syx", wavetable},
  };
  // Each file goes to its .syx form and back, and the back file must equal the input. The .syx
  // file is removed because the two single-item cases share one.syx.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    const auto from = Write(c.from, c.contents);
    const auto via = folder_ / c.via;
    const auto back = folder_ / ("back-" + c.from);
    std::ostringstream err;
    ASSERT_EQ(cli::Convert(from, via, err), cli::kExitOk) << err.str();
    ASSERT_EQ(cli::Convert(via, back, err), cli::kExitOk) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(ReadWholeFile(back), c.contents);
    std::filesystem::remove(via);
  }
}

TEST_F(Convert, BankFilesBecomeTheBothBanksDumpAndBack) {
  const Bytes banks = TestSounds(256);
  std::ostringstream err;
  ASSERT_EQ(cli::Convert(Write("banks.zsb", banks), folder_ / "banks.SYX", err), cli::kExitOk);
  const Bytes dump = *ReadWholeFile(folder_ / "banks.SYX");
  // The dump is a fixed 7-byte header, then the plain banks, then the SysexChecksum of those
  // banks, then a closing 0xF7. The uppercase .SYX extension is accepted.
  EXPECT_EQ(dump, Bytes("\xF0\x3E\x0E\x00\x10\x10\x00", 7) + banks + static_cast<char>(SysexChecksum(banks)) + '\xF7');

  const Bytes multis = TestMultis(128);
  ASSERT_EQ(cli::Convert(Write("multis.zmb", multis), folder_ / "multis.syx", err), cli::kExitOk);
  // The multi bank dump has the same shape with its own header.
  EXPECT_EQ(ReadWholeFile(folder_ / "multis.syx"),
            Bytes("\xF0\x3E\x0E\x00\x11\x10\x00", 7) + multis + static_cast<char>(SysexChecksum(multis)) + '\xF7');

  // A dump from the instrument, whatever its device byte, gives the plain banks.
  ASSERT_EQ(cli::Convert(Write("in.syx", msg::SoundBankDump(9, banks)), folder_ / "in.zsb", err), cli::kExitOk);
  EXPECT_EQ(ReadWholeFile(folder_ / "in.zsb"), banks);
  EXPECT_EQ(err.str(), "");
}

TEST_F(Convert, ImpossibleConversionsWriteNothing) {
  const auto single = Write("one.zss", msg::SoundDump(0, 0, 0, TestSound(1)));
  const auto banks = Write("banks.zsb", TestSounds(256));
  const auto multi_dump = Write("multis.syx", msg::MultiBankDump(0, TestMultis(128)));
  const auto library = Write("lib.zsl", TestSounds(4));
  const struct {
    std::filesystem::path in;
    std::string out;
    std::string reason;
  } cases[] = {
      {single, "out.zsb", "cannot convert single sound to .zsb"},
      {single, "out.zsm", "cannot convert single sound to .zsm"},
      {banks, "out.zss", "cannot convert sound banks A and B to .zss"},
      {banks, "out.zmb", "cannot convert sound banks A and B to .zmb"},
      {banks, "out.txt", "cannot convert sound banks A and B to .txt"},
      {banks, "out", "cannot convert sound banks A and B to a file without extension"},
      {multi_dump, "out.zsb", "cannot convert multi bank dump to .zsb"},
      {library, "out.syx", "cannot convert sound library of 4 sounds to .syx"},
  };
  // The error names the output path and the reason, and out must not exist afterwards.
  for (const auto& c : cases) {
    const auto out = folder_ / c.out;
    std::ostringstream err;
    EXPECT_EQ(cli::Convert(c.in, out, err), cli::kExitError);
    EXPECT_EQ(err.str(), "vexlo-cli: " + out.string() + ": " + c.reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(out)) << c.out;
  }
}

// A file of a dump's length that holds no dump of its kind is refused by
// every command, as the program's loads refuse it, and nothing is written.
TEST_F(Convert, FilesOfADumpsLengthMustHoldThatDump) {
  Bytes banks_to_one = msg::SoundBankDump(0, TestSounds(256));
  // Byte 5 of the dump of both banks is overwritten with msg::kBankA. The file keeps its length
  // but is refused as a sound bank dump.
  banks_to_one[5] = msg::kBankA;
  const struct {
    std::string name;
    Bytes contents;
    std::string reason;
  } cases[] = {
      {"multi.zss", msg::MultiDump(0, 0, 3, TestMulti(3)), "holds no single sound"},
      {"sound.zsm", msg::SoundDump(0, 0, 3, TestSound(3)), "holds no single multi"},
      {"zeros.zwt", Bytes(265, '\0'), "holds no single wavetable"},
      {"banks.syx", banks_to_one, "holds no sound bank dump"},
      {"multis.zmb", Bytes(32777, '\x11'), "holds no multi bank dump"},
  };
  // Info, Params and Convert each refuse the same file with the same message, and Convert writes
  // nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto in = Write(c.name, c.contents);
    const std::string expected = "vexlo-cli: " + in.string() + ": " + c.reason + "\n";
    const auto out = folder_ / "out.syx";
    std::ostringstream info_out, info_err, params_out, params_err, convert_err;
    EXPECT_EQ(cli::Info(in, info_out, info_err), cli::kExitError);
    EXPECT_EQ(info_err.str(), expected);
    EXPECT_EQ(cli::Params(in, "0", params_out, params_err), cli::kExitError);
    EXPECT_EQ(params_err.str(), expected);
    EXPECT_EQ(cli::Convert(in, out, convert_err), cli::kExitError);
    EXPECT_EQ(convert_err.str(), expected);
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST_F(Convert, AnUnwritableOutputIsReportedAndTheOldFileStays) {
  const auto banks = Write("banks.zsb", TestSounds(256));
  const auto missing_folder = folder_ / "missing" / "out.syx";
  std::ostringstream err;
  // A missing parent folder is not created: the write fails with one line naming OUT.
  EXPECT_EQ(cli::Convert(banks, missing_folder, err), cli::kExitError);
  EXPECT_EQ(err.str(), "vexlo-cli: " + missing_folder.string() + ": cannot write the file\n");

  // A directory in the way of OUT: nothing is replaced.
  std::filesystem::create_directories(folder_ / "dir.syx" / "inside");
  std::ostringstream err2;
  // The directory and its contents are still in place after the failed write.
  EXPECT_EQ(cli::Convert(banks, folder_ / "dir.syx", err2), cli::kExitError);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "dir.syx" / "inside"));
}

}  // namespace
}  // namespace vexlo
