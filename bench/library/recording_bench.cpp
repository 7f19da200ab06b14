// What recording a received bank costs the user-interface thread: the
// notice of 128 sounds handed to the recorder, while its own thread writes
// what came before into a library on disk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "core/settings.h"
#include "core/texts.h"
#include "library/db/library_recording.h"
#include "library/db/sound_library.h"
#include "sim/factory_content.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

void BM_RecordReceivedBank128(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "vexlo-recording-bench-XXXXXX").string();
  const fs::path folder = ::mkdtemp(pattern.data());
  const SoundBanks factory = FactorySounds();
  std::vector<SeenRecord> bank;
  for (int k = 0; k < kSoundsPerBank; ++k) {
    bank.push_back({RecordKind::kSound, factory[0][k], OriginKind::kInstrument, BankRowText(0, k)});
  }
  Settings settings;
  WorkspaceObserver nobody;
  {
    LibraryRecording recording(settings, nobody, [](std::function<void()>) {});
    recording.Start(folder / SoundLibrary::kFileName);
    for (auto _ : state) recording.RecordsSeen(bank);
    // Past the timed loop: the banks queued are written before the folder goes.
    if (recording.Finish(std::chrono::minutes(1)) != 0) state.SkipWithError("the library did not take every bank");
  }
  state.SetItemsProcessed(state.iterations() * kSoundsPerBank);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
// A fixed count: the banks queue faster than the library takes them, and each waits in memory until it does.
BENCHMARK(BM_RecordReceivedBank128)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
}  // namespace vexlo
