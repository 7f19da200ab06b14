#include "library_data.h"

#include <cstdio>
#include <unordered_set>
#include <vector>

#include "core/file_io.h"
#include "core/parameter_table.h"
#include "genetics/breeding.h"
#include "library/bank_files.h"
#include "library/db/record_hash.h"
#include "sim/factory_content.h"

namespace vexlo {
namespace {

// "Dreamy Pad" of "Dreamy Pad 01" or "Dreamy Pad 41207", and "Lead" of
// "Screamy Lead 03": the name without its number, first words dropped until
// it leaves room for a batch number and the kid's.
std::string BaseName(const std::string& name) {
  std::string base = name.substr(0, name.find_last_not_of(" 0123456789") + 1);
  while (base.size() > 10 && base.find(' ') != std::string::npos) base.erase(0, base.find(' ') + 1);
  return base.substr(0, 10);
}

}  // namespace

void WriteLibraryData(const std::filesystem::path& folder, int count) {
  std::filesystem::create_directories(folder);
  const ParameterTable table;
  const ExclusionMarks marks(table);
  GeneticsRandom random(7);
  const SoundBanks factory = FactorySounds();
  std::vector<Bytes> sounds;
  for (const SoundBank& bank : factory) sounds.insert(sounds.end(), bank.begin(), bank.end());
  std::unordered_set<std::uint64_t> seen;
  for (const Bytes& sound : sounds) seen.insert(RecordHash(sound));
  for (int batch = 0; static_cast<int>(sounds.size()) < count; ++batch) {
    // Mothers from the factory sounds keep every family in the names; fathers from anything bred so far.
    const Bytes mother = sounds[static_cast<std::size_t>(random.Next() * kBankCount * kSoundsPerBank)];
    const Bytes father = sounds[static_cast<std::size_t>(random.Next() * static_cast<double>(sounds.size()))];
    const BreedMode mode = batch % 2 == 0 ? BreedMode::kMutate : BreedMode::kMix;
    std::optional<Kids> kids = BreedKids(mode, mother, father, {false, &marks}, table, random);
    char batch_text[8];
    std::snprintf(batch_text, sizeof batch_text, "%03d", batch % 1000);
    RenameKids(*kids, BaseName(SoundName(mother)) + " " + batch_text);
    for (const Bytes& kid : *kids) {
      if (static_cast<int>(sounds.size()) < count && seen.insert(RecordHash(kid)).second) sounds.push_back(kid);
    }
  }
  for (std::size_t first = 0, file = 0; first < sounds.size(); first += kBankCount * kSoundsPerBank, ++file) {
    Bytes joined;
    for (std::size_t k = first; k < std::min(sounds.size(), first + kBankCount * kSoundsPerBank); ++k) joined += sounds[k];
    char name[32];
    std::snprintf(name, sizeof name, "lib-%04zu.zsl", file);
    WriteFileAtomically(folder / name, joined);
  }
}

}  // namespace vexlo
