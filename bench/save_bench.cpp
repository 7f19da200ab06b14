#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "core/sound_record.h"
#include "library/bank_files.h"

namespace vexlo {
namespace {

// Saving both sound banks (65536 bytes) over the previous file, in a folder
// holding `state.range(0)` other files besides, as a data folder with its
// caches, settings and Phantom banks does.
void BM_SaveSoundBanks(benchmark::State& state) {
  char pattern[] = "/tmp/vexlo-save-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  for (int n = 0; n < state.range(0); ++n) WriteFileAtomically(folder / ("other-" + std::to_string(n)), "x");
  Bytes banks;
  for (int i = 0; i < kBankCount * kSoundsPerBank; ++i) banks += InitSound();
  for (auto _ : state) {
    if (!WriteWorkingSoundBanks(folder, banks)) state.SkipWithError("the banks could not be written");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveSoundBanks)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlo
