/*
 * Tests breeding kids from two parent sounds in the mix, mutate, morph and random modes. Each mode
 * draws from a GeneticsRandom passed in by the caller and keeps bred bytes within the ranges of a
 * ParameterTable. Helpers build parents at each end of every range, midway, and far above it, and
 * the checks compare each kid byte with the clamped parent values. Later tests cover seeding, the
 * chaos gene, exclusion marks, the wizard's byte ranges, renaming kids, and the text that says
 * where a kid came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/parameter_table.h"
#include "genetics/breeding.h"
#include "library/test_records.h"

namespace vexlo {
namespace {

const ParameterTable& Table() {
  // Built on the first call and then shared by every test, so all ranges come from one table.
  static const ParameterTable table;
  return table;
}

// Every parameter at value(p), limited to nothing: the caller decides whether it fits.
template <typename Value>
Bytes SoundOf(Value value) {
  // Bytes from kParameterCount up to kRecordSize stay zero.
  Bytes sound(kRecordSize, '\0');
  for (int p = 0; p < kParameterCount; ++p) sound[p] = static_cast<char>(value(p));
  return sound;
}

Bytes AtMinimum() { return SoundOf([](int p) { return Table().ParameterMin(p); }); }
Bytes AtMaximum() { return SoundOf([](int p) { return Table().ParameterMax(p); }); }
// Within range, different from most other values of both ends.
Bytes Midway() {
  // Adding p % 3 before halving varies the value between parameters; for parameter 133 with range
  // 0..127, (0 + 127 + 1) / 2 is 64.
  return SoundOf([](int p) { return (Table().ParameterMin(p) + Table().ParameterMax(p) + p % 3) / 2; });
}
// 127 everywhere: far above the range of many parameters, as a damaged file holds.
Bytes OutOfRange() { return SoundOf([](int) { return 127; }); }

// Breeding limits out-of-range parent bytes, so the expected parent values pass through the same
// limits.
int Clamped(int p, int v) { return std::clamp(v, Table().ParameterMin(p), Table().ParameterMax(p)); }

Kids Bred(BreedMode mode, const Bytes& mother, const Bytes& father, BreedOptions options = {},
          std::uint32_t seed = GeneticsRandom::kDefaultSeed) {
  // A fresh generator per call makes two calls with the same seed draw the same numbers.
  GeneticsRandom random(seed);
  const std::optional<Kids> kids = BreedKids(mode, mother, father, options, Table(), random);
  EXPECT_TRUE(kids.has_value());
  // A failure is recorded by the EXPECT, and a default Kids is returned so the caller goes on.
  return kids.value_or(Kids{});
}

struct ParentPair {
  const char* what;
  Bytes mother;
  Bytes father;
};

std::vector<ParentPair> ParentPairs() {
  // The pairs cover ordinary sounds, both range ends in either order, identical parents, and a
  // mother mostly above its ranges.
  return {
      {"two test sounds", TestSound(1), TestSound(40)},
      {"minimum and maximum", AtMinimum(), AtMaximum()},
      {"maximum and minimum", AtMaximum(), AtMinimum()},
      {"a sound with itself", Midway(), Midway()},
      {"out of range and midway", OutOfRange(), Midway()},
  };
}

void ExpectEveryKidWithinRange(const Kids& kids) {
  for (int k = 0; k < kKidCount; ++k) {
    // ASSERT leaves this helper at the first failure, so a bad kid reports once rather than once
    // per parameter.
    ASSERT_EQ(kids[k].size(), kRecordSize);
    for (int p = 0; p < kParameterCount; ++p) {
      ASSERT_GE(ByteAt(kids[k], p), Table().ParameterMin(p)) << "kid " << k << " parameter " << p;
      ASSERT_LE(ByteAt(kids[k], p), Table().ParameterMax(p)) << "kid " << k << " parameter " << p;
    }
  }
}

TEST(Breeding, EachModeOnEachParentPair) {
  for (const ParentPair& pair : ParentPairs()) {
    SCOPED_TRACE(pair.what);
    const Bytes& m = pair.mother;
    const Bytes& f = pair.father;

    const Kids mix = Bred(BreedMode::kMix, m, f);
    const Kids mutate = Bred(BreedMode::kMutate, m, f);
    const Kids morph = Bred(BreedMode::kMorph, m, f);
    for (const Kids* kids : {&mix, &mutate, &morph}) ExpectEveryKidWithinRange(*kids);

    // These counters only count parameters where the clamped parents differ, so identical parents
    // leave them at 0.
    int from_mother = 0, from_father = 0, strictly_between = 0;
    for (int k = 0; k < kKidCount; ++k) {
      for (int p = 0; p < kParameterCount; ++p) {
        const int mp = Clamped(p, ByteAt(m, p)), fp = Clamped(p, ByteAt(f, p));
        const int mixed = ByteAt(mix[k], p);
        ASSERT_TRUE(mixed == mp || mixed == fp) << "mix kid " << k << " parameter " << p;
        from_mother += mixed == mp && mp != fp;
        from_father += mixed == fp && mp != fp;

        const int mutated = ByteAt(mutate[k], p);
        ASSERT_GE(mutated, std::min(mp, fp)) << "mutate kid " << k << " parameter " << p;
        ASSERT_LE(mutated, std::max(mp, fp)) << "mutate kid " << k << " parameter " << p;
        strictly_between += mutated > std::min(mp, fp) && mutated < std::max(mp, fp);

        // Morph adds floor((father - mother) * k / 63) to the raw mother byte and then clamps the
        // sum. Kid 0 is therefore the clamped mother and kid 63 the clamped father.
        const int blended = ByteAt(m, p) + static_cast<int>(std::floor((ByteAt(f, p) - ByteAt(m, p)) * k / 63.0));
        ASSERT_EQ(ByteAt(morph[k], p), Clamped(p, blended)) << "morph kid " << k << " parameter " << p;
      }
    }
    if (m == f) {
      // Mating a sound with itself breeds 64 copies of it, whatever the way.
      for (const Kids* kids : {&mix, &mutate, &morph}) {
        EXPECT_TRUE(std::all_of(kids->begin(), kids->end(), [&](const Bytes& kid) { return kid == (*kids)[0]; }));
      }
      // Midway() lies within every range, so clamping leaves it unchanged and kid 0 equals it
      // exactly.
      EXPECT_EQ(morph[0], m);
    } else {
      EXPECT_GT(from_mother, 0);
      EXPECT_GT(from_father, 0);
      // Mutate draws from the range between the parents, not just their two values.
      EXPECT_GT(strictly_between, 0);
      // Mix and mutate draw differently, so with distinct parents their kid sets differ.
      EXPECT_NE(mix, mutate);
    }
  }
}

TEST(Breeding, MorphRunsFromMotherToFatherRoundingDown) {
  // Parameter 133 ranges 0..127.
  Bytes mother = Midway(), father = Midway();
  // Every other byte is the same in both parents, so kid 0 and kid 63 must equal the whole mother
  // and father.
  mother[133] = 100;
  father[133] = 0;
  const Kids kids = Bred(BreedMode::kMorph, mother, father);
  EXPECT_EQ(ByteAt(kids[0], 133), 100);
  EXPECT_EQ(ByteAt(kids[1], 133), 98);  // floor(-100 / 63) is -2
  EXPECT_EQ(ByteAt(kids[63], 133), 0);
  EXPECT_EQ(kids[0], mother);
  EXPECT_EQ(kids[63], father);
}

TEST(Breeding, RandomStaysWithinEveryRangeAndIgnoresParents) {
  // Random mode accepts empty parents, which the other modes refuse (see the test further down).
  const Kids kids = Bred(BreedMode::kRandom, "", "");
  ExpectEveryKidWithinRange(kids);
  for (const Bytes& kid : kids) {
    // In every random kid, byte 0 is 1 and each name byte falls within 32..127.
    EXPECT_EQ(ByteAt(kid, 0), 1);
    for (int p = kNameOffset; p < kRecordSize; ++p) {
      EXPECT_GE(ByteAt(kid, p), 32);
      EXPECT_LE(ByteAt(kid, p), 127);
    }
  }
  EXPECT_NE(kids[0], kids[1]);
  // Other parents with the same seed give the same kids, so random breeding ignores the parents.
  EXPECT_EQ(Bred(BreedMode::kRandom, TestSound(1), TestSound(2)), kids);
}

TEST(Breeding, TheSameSeedBreedsTheSameKids) {
  for (BreedMode mode : {BreedMode::kMix, BreedMode::kMutate, BreedMode::kRandom}) {
    const Kids first = Bred(mode, TestSound(3), AtMaximum());
    EXPECT_EQ(Bred(mode, TestSound(3), AtMaximum()), first);
    // Seed 99 differs from the default and must give other kids.
    EXPECT_NE(Bred(mode, TestSound(3), AtMaximum(), {}, 99), first);
  }
  // Breedings one after the other go on drawing: the second differs from the first.
  GeneticsRandom random;
  const auto first = BreedKids(BreedMode::kMix, AtMinimum(), AtMaximum(), {}, Table(), random);
  const auto second = BreedKids(BreedMode::kMix, AtMinimum(), AtMaximum(), {}, Table(), random);
  EXPECT_NE(first, second);
}

TEST(Breeding, ChaosGeneChangesAtMostOneParameterFromEitherParent) {
  const Bytes m = AtMinimum(), f = AtMaximum();
  const Kids plain = Bred(BreedMode::kMorph, m, f);
  // Both breedings use the same seed, so any difference from plain morph comes from the chaos
  // gene.
  const Kids chaos = Bred(BreedMode::kMorph, m, f, {.chaos_gene = true});
  int changed_kids = 0;
  for (int k = 0; k < kKidCount; ++k) {
    std::vector<int> changed;
    for (int p = 0; p < kParameterCount; ++p) {
      if (plain[k][p] != chaos[k][p]) changed.push_back(p);
    }
    ASSERT_LE(changed.size(), 1u) << "kid " << k;
    if (changed.empty()) continue;
    ++changed_kids;
    const int j = changed[0];
    // The changed parameter is never 0, and it holds one parent's raw byte rather than a morph
    // blend.
    EXPECT_NE(j, 0);
    EXPECT_TRUE(chaos[k][j] == m[j] || chaos[k][j] == f[j]);
  }
  // More than 32 of the 64 kids must show a change.
  EXPECT_GT(changed_kids, 32);

  // Without parents the chaos gene takes a value from the all-zero parents, limited to its range.
  const Kids random = Bred(BreedMode::kRandom, "", "", {.chaos_gene = true});
  ExpectEveryKidWithinRange(random);
}

TEST(Breeding, ParentsThatAreNotWholeBreedNothing) {
  GeneticsRandom random;
  // An empty father, or a mother one byte short, makes BreedKids return nullopt.
  EXPECT_FALSE(BreedKids(BreedMode::kMix, TestSound(1), "", {}, Table(), random));
  EXPECT_FALSE(BreedKids(BreedMode::kMorph, TestSound(1).substr(0, 255), TestSound(2), {}, Table(), random));
}

TEST(Breeding, MarkedParametersKeepTheMothersValue) {
  ExclusionMarks marks(Table());
  // " reserved" and " Sound Format" are marked from the start and stay so.
  EXPECT_TRUE(marks.Marked(0) && marks.Fixed(0));
  EXPECT_TRUE(marks.Marked(4) && marks.Fixed(4));
  EXPECT_FALSE(marks.Marked(1));
  // Toggling or clearing a fixed mark leaves it set, while the free marks 1 and 133 follow Toggle
  // and Set.
  marks.Toggle(4);
  marks.Set(0, false);
  EXPECT_TRUE(marks.Marked(4) && marks.Marked(0));
  marks.Toggle(1);
  marks.Set(133, true);
  EXPECT_TRUE(marks.Marked(1) && marks.Marked(133));

  Bytes m = AtMinimum(), f = AtMaximum();
  m[4] = 55;  // a reserved byte of the mother
  const BreedOptions options{.marks = &marks};
  for (BreedMode mode : {BreedMode::kMix, BreedMode::kMorph, BreedMode::kMutate}) {
    const Kids kids = Bred(mode, m, f, options);
    for (const Bytes& kid : kids) {
      // Marked parameters 1, 4 and 133 keep the mother's byte in each of the three parent modes,
      // the 55 set above included.
      for (int p : {1, 4, 133}) EXPECT_EQ(kid[p], m[p]) << "parameter " << p;
    }
  }
  EXPECT_EQ(Bred(BreedMode::kMorph, m, f, options)[63][2], f[2]) << "an unmarked parameter breeds as before";

  // Reset clears the marks set by hand and keeps the fixed ones.
  marks.Reset();
  EXPECT_FALSE(marks.Marked(1) || marks.Marked(133));
  EXPECT_TRUE(marks.Marked(4));
}

TEST(Wizard, RangesAreNormalizedAsTyped) {
  const struct {
    int from, to, want_from, want_to;
  } cases[] = {
      {0, 255, 0, 255}, {10, 5, 5, 5}, {300, 400, 255, 255}, {-5, 10, 0, 10}, {0, -3, 0, 0}, {240, 999, 240, 255},
  };
  // Each end is clamped to 0..255, and a to below from is raised to from. So 10..5 becomes 5..5,
  // and 0..-3 becomes 0..0.
  for (const auto& c : cases) {
    const WizardRange range = NormalizedWizardRange(c.from, c.to);
    EXPECT_EQ(range.from, c.want_from) << c.from << ".." << c.to;
    EXPECT_EQ(range.to, c.want_to) << c.from << ".." << c.to;
  }
}

TEST(Wizard, CopiesTheMothersBytesIntoEveryKidUnlimited) {
  const Bytes mother = TestSound(5);
  Kids kids = Bred(BreedMode::kRandom, "", "");
  const Kids before = kids;
  // Bytes 240..255 of the mother, the name among them, go into each kid; bytes 0..239 stay as
  // bred.
  ApplyWizard(kids, mother, {240, 255});
  for (int k = 0; k < kKidCount; ++k) {
    EXPECT_EQ(SoundName(kids[k]), SoundName(mother));
    EXPECT_EQ(kids[k].substr(0, 240), before[k].substr(0, 240));
  }
  // The range 1..1 copies the single byte 1 unclamped.
  ApplyWizard(kids, OutOfRange(), {1, 1});
  EXPECT_EQ(ByteAt(kids[7], 1), 127) << "the wizard does not limit";
}

TEST(RenameKids, NamesEndInTheKidsNumber) {
  Kids kids = Bred(BreedMode::kMix, TestSound(1), TestSound(2));
  RenameKids(kids, "Pad");
  // The text is padded with spaces to 14 characters and followed by the kid's number from 01 to
  // 64. Longer text is cut to 14 characters, so kid 9 gets "A much too lon10".
  EXPECT_EQ(SoundName(kids[0]), "Pad" + std::string(11, ' ') + "01");
  EXPECT_EQ(SoundName(kids[63]), "Pad" + std::string(11, ' ') + "64");
  RenameKids(kids, "A much too long name");
  EXPECT_EQ(SoundName(kids[9]), "A much too lon10");
}

TEST(BredPlace, NamesTheWayThePrintableParentsAndTheKidFromOne) {
  Bytes mother = Midway();
  mother.replace(kNameOffset, kNameLength, "Warm Pad        ");
  Bytes father = Midway();
  father.replace(kNameOffset, kNameLength, "Bass\x01 1         ");
  const std::pair<BreedMode, const char*> cases[] = {
      {BreedMode::kMix, "Mix of Warm Pad and Bass? 1, kid 12"},
      {BreedMode::kMorph, "Morph of Warm Pad and Bass? 1, kid 12"},
      {BreedMode::kMutate, "Mutate of Warm Pad and Bass? 1, kid 12"},
      {BreedMode::kRandom, "Random, kid 12"},
  };
  // The index counts from 0 but the text counts from 1. A non-printable name byte shows as "?",
  // trailing spaces are dropped, and random mode names no parents.
  for (const auto& [mode, place] : cases) EXPECT_EQ(BredPlace(mode, mother, father, 11), place);
  EXPECT_EQ(BredPlace(BreedMode::kMix, mother, father, 63), "Mix of Warm Pad and Bass? 1, kid 64");
}

}  // namespace
}  // namespace vexlo
