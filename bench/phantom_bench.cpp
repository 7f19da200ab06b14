#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/sound_record.h"
#include "library/phantom_files.h"
#include "library/phantom_ops.h"
#include "multi/multi_record.h"

namespace vexlo {
namespace {

// A record named "Sound NNN" (most names differ only in their last characters).
Bytes Named(const Bytes& initial, int offset, int n) {
  Bytes record = initial;
  std::string name = "Sound " + std::to_string((n * 7919) % 1000);
  name.resize(kNameLength, ' ');
  record.replace(offset, kNameLength, name);
  return record;
}

PhantomBanks FullBanks() {
  PhantomBanks banks;
  for (int b = 0; b < kPhantomBankCount; ++b) {
    for (int k = 0; k < kPhantomSoundSlots; ++k) banks.sounds[b].entries[k] = Named(InitSound(), kNameOffset, k + b);
    for (int k = 0; k < kPhantomMultiSlots; ++k) {
      banks.multis[b].entries[k] = Named(InitMultiRecord(), kMultiNameOffset, k + b);
    }
  }
  return banks;
}

// "Sort A - Z" on a bank of 256 sounds.
void BM_SortFullPhantomBank(benchmark::State& state) {
  const PhantomBank full = FullBanks().sounds[0];
  for (auto _ : state) {
    state.PauseTiming();
    PhantomBank bank = full;
    state.ResumeTiming();
    benchmark::DoNotOptimize(SortSlots(bank, RecordKind::kSound));
  }
}
BENCHMARK(BM_SortFullPhantomBank)->Unit(benchmark::kMicrosecond);

// Start and exit of a session that changed every bank: all thirty full bank
// files read, then all thirty written (each to a temporary file renamed over the old one).
void BM_LoadAndSaveAllThirtyPhantomBanks(benchmark::State& state) {
  char pattern[] = "/tmp/vexlo-phantom-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  PhantomBankFiles().Save(folder, FullBanks());
  int round = 0;
  for (auto _ : state) {
    PhantomBanks banks;
    PhantomBankFiles files;
    files.Load(folder, banks);
    state.PauseTiming();
    ++round;
    for (PhantomBank& bank : banks.sounds) bank.name = "Round " + std::to_string(round);
    for (PhantomBank& bank : banks.multis) bank.name = "Round " + std::to_string(round);
    state.ResumeTiming();
    if (!files.Save(folder, banks)) state.SkipWithError("a bank file could not be written");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAndSaveAllThirtyPhantomBanks)->Unit(benchmark::kMillisecond);

// The exit of a session that changed no bank: nothing is written.
void BM_ExitSaveOfThirtyUnchangedPhantomBanks(benchmark::State& state) {
  char pattern[] = "/tmp/vexlo-phantom-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  PhantomBankFiles().Save(folder, FullBanks());
  PhantomBanks banks;
  PhantomBankFiles files;
  files.Load(folder, banks);
  for (auto _ : state) {
    if (!files.Save(folder, banks)) state.SkipWithError("a bank file could not be written");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExitSaveOfThirtyUnchangedPhantomBanks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlo
