#include <charconv>
#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "core/file_io.h"
#include "core/parameter_table.h"
#include "genetics/breeding.h"
#include "library/bank_files.h"

namespace vexlo::cli {
namespace {

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number n{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// "A001" .. "B128": the index into both banks joined.
std::optional<int> BankLocation(std::string_view text) {
  if (text.size() != 4 || (text[0] != 'A' && text[0] != 'B')) return std::nullopt;
  const std::optional<int> number = ParseWhole<int>(text.substr(1));
  if (!number || *number < 1 || *number > kSoundsPerBank) return std::nullopt;
  return (text[0] == 'A' ? 0 : kSoundsPerBank) + *number - 1;
}

// A parent: a single sound file, or FILE:A001 for a sound of sound banks.
std::optional<Bytes> ReadParent(const std::string& operand, std::ostream& err) {
  const std::size_t colon = operand.rfind(':');
  std::optional<int> location;
  if (colon != std::string::npos) location = BankLocation(std::string_view(operand).substr(colon + 1));
  const std::string file = location ? operand.substr(0, colon) : operand;
  const std::optional<KnownFile> known = ReadKnownFile(file, err);
  if (!known) return std::nullopt;
  if (!location) {
    if (known->kind == FileKind::kSingleSound) return RecordFromSingleFile(known->contents);
    Fail(err, file, "not a single sound (" + KindInText(*known) + "); name a sound of sound banks as FILE:A001");
    return std::nullopt;
  }
  const std::optional<Bytes> banks = known->kind == FileKind::kSoundBanks || known->kind == FileKind::kSoundBanksDump
                                         ? SoundBanksFromFile(known->contents)
                                         : std::nullopt;
  if (!banks) {
    Fail(err, file, "not sound banks (" + KindInText(*known) + ")");
    return std::nullopt;
  }
  return banks->substr(static_cast<std::size_t>(*location) * kRecordSize, kRecordSize);
}

struct BreedArguments {
  BreedMode mode = BreedMode::kMix;
  std::vector<std::string> operands;
  std::uint32_t seed = GeneticsRandom::kDefaultSeed;
  bool chaos = false;
  std::optional<WizardRange> keep;
};

// "FROM-TO", both 0..255, FROM not above TO.
std::optional<WizardRange> KeepRange(std::string_view text) {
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
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--chaos") {
      parsed.chaos = true;
    } else if (arg == "--seed" || arg == "--keep") {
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
  if (parsed->mode != BreedMode::kRandom) {
    const std::optional<Bytes> m = ReadParent(parsed->operands[0], err);
    if (!m) return kExitError;
    const std::optional<Bytes> f = ReadParent(parsed->operands[1], err);
    if (!f) return kExitError;
    mother = *m;
    father = *f;
  }
  const ParameterTable table;
  const ExclusionMarks marks(table);
  GeneticsRandom random(parsed->seed);
  std::optional<Kids> kids = BreedKids(parsed->mode, mother, father, {parsed->chaos, &marks}, table, random);
  if (!kids) return Fail(err, parsed->operands[0], "no whole sound record");
  if (parsed->keep) ApplyWizard(*kids, mother, *parsed->keep);
  Bytes library;
  for (const Bytes& kid : *kids) library += kid;
  const std::filesystem::path out_file = parsed->operands.back();
  if (!WriteFileAtomically(out_file, library)) return Fail(err, out_file, "cannot write the file");
  return kExitOk;
}

}  // namespace vexlo::cli
