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
  const struct {
    std::string from, via;
    Bytes contents;
  } cases[] = {
      {"banks.zsb", "banks.syx", TestSounds(256)},
      {"multis.zmb", "multis.syx", TestMultis(128)},
      {"one.zss", "one.syx", msg::SoundDump(4, 1, 9, TestSound(9))},
      {"one.zsm", "one.syx", msg::MultiDump(4, 0, 9, TestMulti(9))},
      {"table.zwt", "table.syx", wavetable},
  };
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
  EXPECT_EQ(dump, Bytes("\xF0\x3E\x0E\x00\x10\x10\x00", 7) + banks + static_cast<char>(SysexChecksum(banks)) + '\xF7');

  const Bytes multis = TestMultis(128);
  ASSERT_EQ(cli::Convert(Write("multis.zmb", multis), folder_ / "multis.syx", err), cli::kExitOk);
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
  for (const auto& c : cases) {
    const auto out = folder_ / c.out;
    std::ostringstream err;
    EXPECT_EQ(cli::Convert(c.in, out, err), cli::kExitError);
    EXPECT_EQ(err.str(), "vexlo-cli: " + out.string() + ": " + c.reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(out)) << c.out;
  }
}

TEST_F(Convert, AnUnwritableOutputIsReportedAndTheOldFileStays) {
  const auto banks = Write("banks.zsb", TestSounds(256));
  const auto missing_folder = folder_ / "missing" / "out.syx";
  std::ostringstream err;
  EXPECT_EQ(cli::Convert(banks, missing_folder, err), cli::kExitError);
  EXPECT_EQ(err.str(), "vexlo-cli: " + missing_folder.string() + ": cannot write the file\n");

  // A directory in the way of OUT: nothing is replaced.
  std::filesystem::create_directories(folder_ / "dir.syx" / "inside");
  std::ostringstream err2;
  EXPECT_EQ(cli::Convert(banks, folder_ / "dir.syx", err2), cli::kExitError);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "dir.syx" / "inside"));
}

}  // namespace
}  // namespace vexlo
