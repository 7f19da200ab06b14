/*
 * Tests the breed command of the CLI, run in process through cli::Run. The first test rebuilds the
 * expected kids with BreedKids, using a fresh parameter table, exclusion marks and a generator
 * with the same seed. It requires the written file to match byte for byte. The other tests check
 * --keep, and check that each wrong command exits with an error, writes one exact message, and
 * leaves no output file.
 */
#include <gtest/gtest.h>

#include "cli.h"
#include "cli_fixture.h"
#include "core/parameter_table.h"
#include "genetics/breeding.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

class BreedCommand : public CliTest {
 protected:
  // Prepends the command word and clears both streams, so each call's output can be checked on its
  // own.
  int Breed(std::vector<std::string> args) {
    args.insert(args.begin(), "breed");
    out_.str("");
    err_.str("");
    return cli::Run(args, out_, err_);
  }
  // What the window breeds from the same parents with a fresh generator.
  static Bytes Expected(BreedMode mode, const Bytes& mother, const Bytes& father, std::uint32_t seed, bool chaos) {
    const ParameterTable table;
    const ExclusionMarks marks(table);
    GeneticsRandom random(seed);
    const std::optional<Kids> kids = BreedKids(mode, mother, father, {chaos, &marks}, table, random);
    // The kids are joined in order, one record after another, as the output file is expected to
    // hold them.
    Bytes joined;
    for (const Bytes& kid : *kids) joined += kid;
    return joined;
  }
  std::ostringstream out_, err_;
};

TEST_F(BreedCommand, WritesTheKidsTheWindowBreeds) {
  const Bytes banks = TestSounds(256);
  const std::string bank_file = Write("banks.zsb", banks).string();
  const std::string dump_file = Write("dump.syx", msg::SoundBankDump(3, banks)).string();
  const std::string single = Write("one.zss", msg::SoundDump(0, 0, 0, TestSound(200))).string();
  const auto out = (folder_ / "kids.zsl").string();
  const struct {
    std::vector<std::string> args;
    BreedMode mode;
    Bytes mother, father;
    std::uint32_t seed;
    bool chaos;
  } cases[] = {
      {{"mix", bank_file + ":A001", bank_file + ":B128", out}, BreedMode::kMix, TestSound(0), TestSound(255), 1, false},
      {{"morph", single, dump_file + ":A128", out}, BreedMode::kMorph, TestSound(200), TestSound(127), 1, false},
      {{"mutate", "--seed", "77", single, bank_file + ":B001", out, "--chaos"},
       BreedMode::kMutate, TestSound(200), TestSound(128), 77, true},
      {{"random", out, "--seed", "4294967295"}, BreedMode::kRandom, "", "", 4294967295u, false},
  };
  // FILE:A001 names a sound of both banks by bank letter and 1-based number. A001 is TestSound(0),
  // A128 is TestSound(127), B001 is TestSound(128) and B128 is TestSound(255). Cases without
  // --seed expect seed 1. The random case uses the largest accepted seed, 4294967295, and has no
  // parents.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ASSERT_EQ(Breed(c.args), cli::kExitOk) << err_.str();
    EXPECT_EQ(err_.str(), "");
    const Bytes written = *ReadWholeFile(out);
    // The file holds 64 records of kRecordSize bytes whatever the way of breeding.
    EXPECT_EQ(written.size(), 64 * kRecordSize);
    EXPECT_EQ(written, Expected(c.mode, c.mother, c.father, c.seed, c.chaos));
  }
  // The same command breeds the same kids; another seed others.
  ASSERT_EQ(Breed({"mix", bank_file + ":A001", bank_file + ":A002", out}), cli::kExitOk);
  // Breeding repeats exactly: the same arguments give the same file, and only a different seed
  // changes the kids.
  const Bytes first = *ReadWholeFile(out);
  ASSERT_EQ(Breed({"mix", bank_file + ":A001", bank_file + ":A002", out}), cli::kExitOk);
  EXPECT_EQ(*ReadWholeFile(out), first);
  ASSERT_EQ(Breed({"mix", bank_file + ":A001", bank_file + ":A002", out, "--seed", "2"}), cli::kExitOk);
  EXPECT_NE(*ReadWholeFile(out), first);
}

TEST_F(BreedCommand, KeepCopiesTheMothersRange) {
  const std::string bank_file = Write("banks.zsb", TestSounds(256)).string();
  const auto out = folder_ / "kids.zsl";
  // A random breed first leaves a sound library at out, which the next command uses as a father.
  ASSERT_EQ(Breed({"random", out.string()}), cli::kExitOk);
  // A father named inside a library is refused, because FILE:A001 addressing applies only to sound
  // banks.
  ASSERT_EQ(Breed({"mix", bank_file + ":A010", out.string() + ":A001", out.string(), "--keep", "240-255"}),
            cli::kExitError)
      << "a library is no sound banks";
  ASSERT_EQ(Breed({"mutate", bank_file + ":A010", bank_file + ":A011", out.string(), "--keep", "240-255"}),
            cli::kExitOk)
      << err_.str();
  // The mother is A010, that is TestSound(9). Every kid carrying her name shows that --keep
  // 240-255 copied the range that holds the name.
  const Bytes kids = *ReadWholeFile(out);
  for (int k = 0; k < kKidCount; ++k) {
    EXPECT_EQ(SoundName(kids.substr(k * kRecordSize, kRecordSize)), "Sound 9         ");
  }
}

TEST_F(BreedCommand, WrongCommandsWriteNothing) {
  const std::string bank_file = Write("banks.zsb", TestSounds(256)).string();
  const std::string library = Write("lib.zsl", TestSounds(3)).string();
  const std::string out = (folder_ / "kids.zsl").string();
  // A shared, well-formed parent, so each case fails for one reason only.
  const std::string a = bank_file + ":A001";
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"blend", a, a, out}, "vexlo-cli: breed: the way of breeding is mix, morph, mutate or random\n"},
      {{}, "vexlo-cli: breed: the way of breeding is mix, morph, mutate or random\n"},
      {{"mix", a, out}, "vexlo-cli: breed: give MOTHER FATHER OUT\n"},
      {{"random", a, a, out}, "vexlo-cli: breed: random takes no parents, only OUT\n"},
      {{"random", out, "--keep", "1-2"}, "vexlo-cli: breed: --keep copies the mother's values, random has no mother\n"},
      {{"mix", a, a, out, "--keep", "9-3"}, "vexlo-cli: breed: --keep takes FROM-TO, parameters 0..255, not 9-3\n"},
      {{"mix", a, a, out, "--keep", "0-256"}, "vexlo-cli: breed: --keep takes FROM-TO, parameters 0..255, not 0-256\n"},
      {{"mix", a, a, out, "--seed", "-1"}, "vexlo-cli: breed: --seed takes a number 0..4294967295, not -1\n"},
      {{"mix", a, a, out, "--seed"}, "vexlo-cli: breed: --seed needs a value\n"},
      {{"mix", bank_file + ":C001", a, out},
       "vexlo-cli: " + bank_file + ":C001: no such file\n"},
      {{"mix", bank_file + ":A129", a, out}, "vexlo-cli: " + bank_file + ":A129: no such file\n"},
      {{"mix", library, a, out},
       "vexlo-cli: " + library + ": not a single sound (sound library of 3 sounds); name a sound of sound banks as "
                                 "FILE:A001\n"},
      {{"mix", a, library + ":A001", out}, "vexlo-cli: " + library + ": not sound banks (sound library of 3 sounds)\n"},
      {{"morph", a, a, (folder_ / "missing" / "kids.zsl").string()},
       "vexlo-cli: " + (folder_ / "missing" / "kids.zsl").string() + ": cannot write the file\n"},
  };
  // Each failure exits with kExitError, writes exactly its message to stderr and nothing to
  // stdout, and creates no output file. C001 fails on the bank letter and A129 on the number, both
  // reported as no such file.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(Breed(c.args), cli::kExitError);
    EXPECT_EQ(err_.str(), c.error);
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
}  // namespace vexlo
