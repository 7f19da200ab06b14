#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/parameter_table.h"
#include "core/sound_record.h"

namespace vexlo {

constexpr int kKidCount = 64;
using Kids = std::array<Bytes, kKidCount>;

enum class BreedMode { kMix, kMorph, kMutate, kRandom };

// "mix", "morph", "mutate", "random"; nothing for any other word.
std::optional<BreedMode> BreedModeNamed(std::string_view word);

// The uniform numbers in [0, 1) every breeding draws from. Seeded with a fixed
// number, so two runs of the program breed the same kids from the same parents.
class GeneticsRandom {
 public:
  static constexpr std::uint32_t kDefaultSeed = 1;
  explicit GeneticsRandom(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}
  double Next() { return static_cast<double>(engine_()) * (1.0 / 4294967296.0); }

 private:
  std::mt19937 engine_;
};

// One flag per parameter. Parameters whose name begins with a blank are marked
// from the start and stay marked whatever the user does.
class ExclusionMarks {
 public:
  explicit ExclusionMarks(const ParameterTable& table);
  bool Marked(int p) const { return marks_[p]; }
  bool Fixed(int p) const { return fixed_[p]; }
  // Toggling a fixed parameter changes nothing.
  void Toggle(int p);
  void Set(int p, bool marked);
  // Every mark cleared except the fixed ones.
  void Reset();

 private:
  std::bitset<kParameterCount> marks_;
  std::bitset<kParameterCount> fixed_;
};

// A section check box of the exclusion grid: its parameters and the grid row
// scrolled to the top.
struct ExclusionSection {
  const char* caption;
  std::vector<int> parameters;
  int top_row;
};
const std::vector<ExclusionSection>& ExclusionSections();

struct BreedOptions {
  bool chaos_gene = false;
  // Marked parameters keep the mother's value; without parents (kRandom) the
  // marks do nothing.
  const ExclusionMarks* marks = nullptr;
};

// The 64 kids of mother and father (both ignored for kRandom), drawing from
// `random` in a fixed order. Every kid is limited to the parameter ranges.
// Nothing when a parent that is needed is not a whole record.
std::optional<Kids> BreedKids(BreedMode mode, const Bytes& mother, const Bytes& father, const BreedOptions& options,
                              const ParameterTable& table, GeneticsRandom& random);

// The wizard's two numbers after an edit: from follows a lower to, both limited to 0..255.
struct WizardRange {
  int from = 0;
  int to = kParameterCount - 1;
};
WizardRange NormalizedWizardRange(int from, int to);

// The mother's bytes from..to over the same bytes of every kid, unlimited.
void ApplyWizard(Kids& kids, const Bytes& mother, WizardRange range);

// Where kid `kid` (0..63) of a breeding came from, as the sound library keeps
// it: "Mix of Warm Pad and Bass 1, kid 12" (the parents by name, the kid
// counted from 1 as the window names it); "Random, kid 12" without parents.
std::string BredPlace(BreedMode mode, const Bytes& mother, const Bytes& father, int kid);

// Kid k's name := text (Latin-1) cut or padded with blanks to 14 characters,
// then k + 1 with two digits.
void RenameKids(Kids& kids, std::string_view text);

}  // namespace vexlo
