/*
 * Breeds the kid sounds from two parent records in one of four modes and offers later steps on
 * them. BreedKids reads both parents' parameter values and, for each kid, fills a one-instrument
 * work sound using the mode's rule and random draws. It can then let one random parameter come
 * from a parent (the chaos gene), force marked parameters back to the mother, and clamp and pack
 * the result. ExclusionMarks keeps a mark for each parameter, with some parameters marked
 * permanently. ApplyWizard and RenameKids then rewrite bytes of every whole kid.
 */
#include "genetics/breeding.h"

#include <algorithm>
#include <cmath>

#include "core/texts.h"

namespace vexlo {
namespace {

// Renamed kids end in their two-digit number.
constexpr int kRenameStemLength = kNameLength - 2;

// Both ends are included, so Span(1, 3) is {1, 2, 3}; the result is empty when last is below
// first.
std::vector<int> Span(int first, int last) {
  std::vector<int> parameters;
  for (int p = first; p <= last; ++p) parameters.push_back(p);
  return parameters;
}

// Takes a by value, appends b to that copy and returns it.
std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// floor(difference × k / 63), rounded toward minus infinity. In integers it
// is exact, as the floating-point quotient's floor is for these small numbers.
int MorphStep(int difference, int k) {
  // C++ division truncates toward zero, so a negative product with a remainder comes out one too
  // high and is lowered by one. For example, a difference of -10 at k 1 gives -10/63 = 0,
  // corrected to -1. At k 0 the step is 0, and at k = kKidCount - 1 it equals the whole
  // difference.
  const int product = difference * k;
  const int quotient = product / (kKidCount - 1);
  return product % (kKidCount - 1) != 0 && product < 0 ? quotient - 1 : quotient;
}

}  // namespace

std::optional<BreedMode> BreedModeNamed(std::string_view word) {
  // Only these exact lowercase words are accepted; any other word gives none.
  if (word == "mix") return BreedMode::kMix;
  if (word == "morph") return BreedMode::kMorph;
  if (word == "mutate") return BreedMode::kMutate;
  if (word == "random") return BreedMode::kRandom;
  return std::nullopt;
}

std::string BredPlace(BreedMode mode, const Bytes& mother, const Bytes& father, int kid) {
  // kid is zero-based and is shown plus one. For example, kid 0 of Morph gives "Morph of <mother>
  // and <father>, kid 1", while Random names no parents.
  const std::string number = "kid " + std::to_string(kid + 1);
  const auto of_parents = [&](const char* way) {
    return std::string(way) + " of " + StatusName(SoundName(mother)) + " and " + StatusName(SoundName(father)) + ", " +
           number;
  };
  switch (mode) {
    case BreedMode::kMix: return of_parents("Mix");
    case BreedMode::kMorph: return of_parents("Morph");
    case BreedMode::kMutate: return of_parents("Mutate");
    case BreedMode::kRandom: break;
  }
  return "Random, " + number;
}

ExclusionMarks::ExclusionMarks(const ParameterTable& table) {
  for (int p = 0; p < kParameterCount; ++p) {
    const std::string& name = table.ParameterName(p);
    // A parameter whose table name begins with a blank is fixed. It starts marked, and Set or
    // Toggle can never clear it; Reset returns the marks to exactly this set.
    fixed_[p] = !name.empty() && name[0] == ' ';
  }
  marks_ = fixed_;
}

void ExclusionMarks::Toggle(int p) { Set(p, !marks_[p]); }

void ExclusionMarks::Set(int p, bool marked) {
  // Fixed parameters ignore Set whether it would mark or unmark them.
  if (!fixed_[p]) marks_[p] = marked;
}

void ExclusionMarks::Reset() { marks_ = fixed_; }

const std::vector<ExclusionSection>& ExclusionSections() {
  // Each entry is a title, its parameters and a third number. That number equals the first listed
  // parameter everywhere except Patterns, which carries ARP's 92. Octave/Tune overlaps both
  // oscillator sections.
  static const std::vector<ExclusionSection> sections = {
      {"Name", Span(240, 255), 240},
      {"Octave/Tune", Joined(Span(1, 3), Span(12, 14)), 1},
      {"Oscillator 1", Span(1, 11), 1},
      {"Oscillator 2", Span(12, 24), 12},
      {"Wave 1", Span(26, 35), 26},
      {"Wave 2", Span(36, 46), 36},
      {"Quality", Span(53, 57), 53},
      {"Voice", Span(108, 112), 108},
      {"Filter Env", Span(113, 118), 113},
      {"Amp Env", Span(119, 124), 119},
      {"Wave Env", Span(125, 148), 125},
      {"Free Env", Span(149, 158), 149},
      {"Mixer", Span(47, 50), 47},
      {"Filter 1", Span(62, 70), 62},
      {"Filter 2", Span(73, 75), 73},
      {"Amplifier", Span(77, 80), 77},
      {"Panning", Span(84, 85), 84},
      {"Effect", {81, 82, 83, 86}, 81},
      {"LFO 1", Span(159, 165), 159},
      {"LFO 2", Span(166, 173), 166},
      {"Glide", Span(87, 90), 87},
      {"ARP", Span(92, 100), 92},
      {"Patterns", Span(101, 107), 92},
      {"Modifier Matrix", Span(174, 191), 174},
      {"Modulation", Span(192, 239), 192},
  };
  return sections;
}

std::optional<Kids> BreedKids(BreedMode mode, const Bytes& mother, const Bytes& father, const BreedOptions& options,
                              const ParameterTable& table, GeneticsRandom& random) {
  const bool with_parents = mode != BreedMode::kRandom;
  // Every mode except Random needs two whole records; otherwise no kids are made at all.
  if (with_parents && !(IsWholeRecord(mother) && IsWholeRecord(father))) return std::nullopt;
  // Without parents both are all 0, as the chaos gene then finds them.
  const Bytes none(kRecordSize, '\0');
  const Bytes& m = with_parents ? mother : none;
  const Bytes& f = with_parents ? father : none;
  // Mix picks parents[r > 0.5]: an index, not a branch the draws would mislead.
  std::array<std::array<int, kParameterCount>, 2> parents{};
  auto& mv = parents[0];
  auto& fv = parents[1];
  std::array<int, kParameterCount> min{}, span{};
  for (int i = 0; i < kParameterCount; ++i) {
    mv[i] = ByteAt(m, i);
    fv[i] = ByteAt(f, i);
    min[i] = table.ParameterMin(i);
    // span is the count of values the table allows; for example, min 0 and max 127 give 128.
    span[i] = table.ParameterMax(i) - min[i] + 1;
  }
  Kids kids;
  EditSounds work{};
  constexpr int kWork = 0;
  for (int k = 0; k < kKidCount; ++k) {
    // Every way draws its numbers parameter by parameter, 0 to 255.
    switch (mode) {
      case BreedMode::kMix:
        for (int i = 0; i < kParameterCount; ++i) {
          // The comparison converts to 0 or 1, so each parameter comes from the mother or the
          // father on its own draw.
          work[i][kWork] = static_cast<std::int16_t>(parents[random.Next() > 0.5][i]);
        }
        break;
      case BreedMode::kMorph:
        for (int i = 0; i < kParameterCount; ++i) {
          // Kid 0 equals the mother and the last kid equals the father; the kids between step
          // toward the father, rounding down.
          work[i][kWork] = static_cast<std::int16_t>(mv[i] + MorphStep(fv[i] - mv[i], k));
        }
        break;
      case BreedMode::kMutate:
        // Uniform between the two parents' values, both included.
        for (int i = 0; i < kParameterCount; ++i) {
          const int low = std::min(mv[i], fv[i]);
          // The width counts both ends. For example, parents 10 and 13 give width 4, and a draw of
          // 0.6 gives 10 + 2 = 12; the value stays within 10..13 as long as Next stays below 1.
          work[i][kWork] = static_cast<std::int16_t>(
              low + static_cast<int>((std::max(mv[i], fv[i]) - low + 1) * random.Next()));
        }
        break;
      case BreedMode::kRandom:
        for (int i = 0; i < kParameterCount; ++i) {
          // Floor of span times the draw, plus min. For example, min 0, span 128 and a draw of 0.5
          // give 64.
          work[i][kWork] = static_cast<std::int16_t>(std::floor(span[i] * random.Next() + min[i]));
        }
        break;
    }
    if (options.chaos_gene) {
      // For draws from 0 up to but not including 1, j falls in 1..255, so parameter 0 is never
      // chosen. A further draw picks which parent gives that value; in Random mode both parents
      // are all 0.
      const int j = static_cast<int>(std::floor(255 * random.Next() + 1));
      work[j][kWork] = static_cast<std::int16_t>(parents[random.Next() > 0.5][j]);
    }
    // Marks apply only when there are parents. Because they run after the chaos gene, a marked
    // parameter keeps the mother's value even if the chaos gene picked it.
    if (with_parents && options.marks != nullptr) {
      for (int i = 0; i < kParameterCount; ++i) {
        if (options.marks->Marked(i)) work[i][kWork] = static_cast<std::int16_t>(mv[i]);
      }
    }
    // Runs after every rule above, so it sees the work column exactly as the mode, chaos gene and
    // marks left it.
    ClampSound(work, kWork, table);
    kids[k] = PackEditSound(work, kWork);
  }
  return kids;
}

WizardRange NormalizedWizardRange(int from, int to) {
  // A reversed pair collapses to one parameter before clamping; for example, (50, 20) gives {20,
  // 20}, and (-5, 300) gives 0 to kParameterCount - 1.
  if (to < from) from = to;
  from = std::clamp(from, 0, kParameterCount - 1);
  to = std::clamp(to, 0, kParameterCount - 1);
  if (to < from) from = to;
  return {from, to};
}

void ApplyWizard(Kids& kids, const Bytes& mother, WizardRange range) {
  // Expects a range from NormalizedWizardRange. The mother's bytes replace the kid's at the same
  // offsets, and kids that are not whole records are left alone.
  const int length = range.to - range.from + 1;
  for (Bytes& kid : kids) {
    if (IsWholeRecord(kid)) kid.replace(range.from, length, mother, range.from, length);
  }
}

void RenameKids(Kids& kids, std::string_view text) {
  // The text is cut to kRenameStemLength and padded with blanks. Each whole kid then gets its
  // number k + 1 as two digits, so kid index 4 ends in "05".
  std::string stem(text.substr(0, std::min<std::size_t>(text.size(), kRenameStemLength)));
  stem.resize(kRenameStemLength, ' ');
  for (int k = 0; k < kKidCount; ++k) {
    if (!IsWholeRecord(kids[k])) continue;
    const int number = k + 1;
    const std::string name = stem + static_cast<char>('0' + number / 10) + static_cast<char>('0' + number % 10);
    // The stem and number exactly fill the kNameLength name bytes at kNameOffset, so the record's
    // length does not change.
    kids[k].replace(kNameOffset, kNameLength, name);
  }
}

}  // namespace vexlo
