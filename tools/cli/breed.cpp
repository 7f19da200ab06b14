/*
 * Runs the command-line "breed" command. ParseBreed takes the breeding mode as the first argument,
 * then --chaos, --seed and --keep in any order, and treats everything else as operands. Breed
 * reads the mother and father sounds unless the mode is random, and breeds kids with a
 * GeneticsRandom seeded from --seed so runs repeat. With --keep it copies a parameter range from
 * the mother into the kids, then writes all kids back to back to the last operand atomically. Any
 * error is written to err and returns kExitError.
 */
#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "core/file_io.h"
#include "core/parameter_table.h"
#include "genetics/breeding.h"
#include "library/bank_files.h"

namespace vexlo::cli {
namespace {

// Defaults apply when an option is absent; keep stays empty unless --keep was given.
struct BreedArguments {
  BreedMode mode = BreedMode::kMix;
  std::vector<std::string> operands;
  std::uint32_t seed = GeneticsRandom::kDefaultSeed;
  bool chaos = false;
  std::optional<WizardRange> keep;
};

// "FROM-TO", both 0..255, FROM not above TO.
std::optional<WizardRange> KeepRange(std::string_view text) {
  // Splits at the first dash: "3-10" gives {3, 10}, while "10-3" and a text without a dash are
  // refused. The top end is bounded by kParameterCount - 1.
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<int> from = ParseWhole<int>(text.substr(0, dash));
  const std::optional<int> to = ParseWhole<int>(text.substr(dash + 1));
  if (!from || !to || *from < 0 || *to > kParameterCount - 1 || *from > *to) return std::nullopt;
  return WizardRange{*from, *to};
}

std::optional<BreedArguments> ParseBreed(std::span<const std::string> args, std::ostream& err) {
  BreedArguments parsed;
  const std::optional<BreedMode> mode = args.empty() ? std::nullopt : BreedModeNamed(args[0]);
  if (!mode) {
    err << "vexlo-cli: breed: the way of breeding is mix, morph, mutate or random\n";
    return std::nullopt;
  }
  parsed.mode = *mode;
  // Options may appear before, between or after operands; if one is repeated, the last value wins.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--chaos") {
      parsed.chaos = true;
    } else if (arg == "--seed" || arg == "--keep") {
      // Checked before ++i, so reading the value never runs past the arguments.
      if (i + 1 == args.size()) {
        Tell(err, "breed: " + arg + " needs a value");
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (arg == "--seed") {
        const std::optional<std::uint32_t> seed = ParseWhole<std::uint32_t>(value);
        if (!seed) {
          Tell(err, "breed: --seed takes a number 0..4294967295, not " + value);
          return std::nullopt;
        }
        parsed.seed = *seed;
      } else {
        parsed.keep = KeepRange(value);
        if (!parsed.keep) {
          Tell(err, "breed: --keep takes FROM-TO, parameters 0..255, not " + value);
          return std::nullopt;
        }
      }
    } else {
      parsed.operands.push_back(arg);
    }
  }
  // Random breeding takes only OUT, while the other modes take MOTHER, FATHER and OUT in that
  // order.
  const std::size_t wanted = parsed.mode == BreedMode::kRandom ? 1 : 3;
  if (parsed.operands.size() != wanted) {
    err << (parsed.mode == BreedMode::kRandom ? "vexlo-cli: breed: random takes no parents, only OUT\n"
                                               : "vexlo-cli: breed: give MOTHER FATHER OUT\n");
    return std::nullopt;
  }
  if (parsed.mode == BreedMode::kRandom && parsed.keep) {
    err << "vexlo-cli: breed: --keep copies the mother's values, random has no mother\n";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

int Breed(std::span<const std::string> args, std::ostream& err) {
  const std::optional<BreedArguments> parsed = ParseBreed(args, err);
  if (!parsed) return kExitError;
  Bytes mother;
  Bytes father;
  // For random, mother and father stay empty and no file is read.
  if (parsed->mode != BreedMode::kRandom) {
    const std::optional<Bytes> m = ReadSoundOperand(parsed->operands[0], err);
    if (!m) return kExitError;
    const std::optional<Bytes> f = ReadSoundOperand(parsed->operands[1], err);
    if (!f) return kExitError;
    mother = *m;
    father = *f;
  }
  const ParameterTable table;
  const ExclusionMarks marks(table);
  GeneticsRandom random(parsed->seed);
  // The exclusion marks come from the parameter table and travel with the chaos flag.
  std::optional<Kids> kids = BreedKids(parsed->mode, mother, father, {parsed->chaos, &marks}, table, random);
  // An empty result is reported against the first operand.
  if (!kids) return Fail(err, parsed->operands[0], "no whole sound record");
  if (parsed->keep) ApplyWizard(*kids, mother, *parsed->keep);
  Bytes library;
  // The kids are written as one file, one record after another in breeding order.
  for (const Bytes& kid : *kids) library += kid;
  const std::filesystem::path out_file = parsed->operands.back();
  if (!WriteFileAtomically(out_file, library)) return Fail(err, out_file, "cannot write the file");
  return kExitOk;
}

}  // namespace vexlo::cli
