#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_stand_ins.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "library/bank_files.h"
#include "library/working_banks.h"
#include "midi/edit_path.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "midi/ports/recording_output.h"

namespace vexlo {
namespace {

class NoWaves : public WaveDumpSink {
 public:
  void OnWaveDump(const Bytes&) override {}
  void OnWavetableDump(const Bytes&) override {}
};

// The edit path on its own: a workspace, a silent observer, a recording output.
// Each change is a step of its own unless `joined`.
struct EditRig {
  explicit EditRig(bool joined = true) {
    if (!joined) path.SetClock([this] { return now += std::chrono::seconds(2); });
  }
  std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  WorkspaceObserver observer;
  RecordingOutput output;
  bench::IdleTimer timer;
  EditPath path{*workspace, output, observer, timer};
  EditPath::Clock::time_point now{};
};

// One edit: store, step of the history, status text, message, send.
void BM_SendParameter(benchmark::State& state) {
  EditRig rig;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.path.SendParameter(n & 0xFF, n & 0x7F));
    if ((++n & 0xFFF) == 0) rig.output.Clear();
  }
}
BENCHMARK(BM_SendParameter);

// Undo of one parameter step, to the bytes on the port; Redo brings it back
// so the history keeps its length.
void BM_UndoParameterStep(benchmark::State& state) {
  EditRig rig(false);
  for (int n = 0; n < 1000; ++n) rig.path.SendParameter(n % 200 + 1, n % 100 + 1);
  for (auto _ : state) {
    rig.path.Undo();
    rig.path.Redo();
    rig.output.Clear();
  }
  state.counters["steps"] = 2;
}
BENCHMARK(BM_UndoParameterStep);

// The memory 1,000 parameter steps take in the history: the heap in use
// before and after they are recorded.
void BM_ThousandParameterStepsMemory(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EditRig rig(false);
    const std::size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int n = 0; n < 1000; ++n) {
      rig.path.SendParameter(n % 200 + 1, n % 100 + 1);
      if ((n & 0x3F) == 0) rig.output.Clear();
    }
    state.PauseTiming();
    rig.output.Clear();
    bytes = mallinfo2().uordblks - before;
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ThousandParameterStepsMemory)->Iterations(3);

Bytes BothBanksDump() {
  Bytes banks;
  for (int i = 0; i < 2 * kSoundsPerBank; ++i) {
    Bytes record(kRecordSize, static_cast<char>(i % 128));
    record.replace(kNameOffset, kNameLength, "Bench Sound " + std::to_string(1000 + i));
    banks += record;
  }
  return msg::SoundBankDump(0, banks);
}

// A received 65545-byte dump of both banks into the workspace. Arg 1: the
// working file is written into a temporary data folder; arg 0: the data folder
// does not exist, so the write gives up at once and the rest is measured alone.
void BM_BothBanksDump(benchmark::State& state) {
  const bool write_file = state.range(0) != 0;
  const auto dir = std::filesystem::temp_directory_path() / "vexlo_dispatch_bench";
  std::filesystem::remove_all(dir);
  if (write_file) std::filesystem::create_directories(dir);

  Workspace workspace;
  workspace.data_dir = dir;
  WorkspaceObserver observer;
  NoWaves waves;
  WorkingBankDumps banks(workspace, observer);
  IncomingHandler handler(workspace, observer, banks, waves);
  const std::vector<Bytes> drained{BothBanksDump()};
  for (auto _ : state) {
    handler.HandleSysex(drained);
    benchmark::DoNotOptimize(workspace.sound_banks[1][127].data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(drained[0].size()));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BothBanksDump)->ArgName("write_file")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlo
