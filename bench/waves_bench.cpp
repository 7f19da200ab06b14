/*
 * Benchmarks of the wave path. SimOutput puts a simulated instrument behind the output port and
 * queues its replies, so a WaveLibrary can run a whole receive in-process. One benchmark times
 * only the library's handling of ready-made dumps, another the full request and reply loop until
 * the queue runs dry, and a third the rendering of the wave drawing into a pixmap.
 */
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include <QPixmap>
#include <QTemporaryDir>

#include "bench_qt_app.h"
#include "bench_stand_ins.h"
#include "midi/messages.h"
#include "sim/sim_instrument.h"
#include "waves/wave_library.h"
#include "windows/waves/wave_drawing.h"

namespace vexlo {
namespace {

// The simulated instrument behind an output; its replies wait in a queue.
class SimOutput : public MidiOutput {
 public:
  std::vector<std::string> ListDevices() override { return {}; }
  bool Open(int, std::string&) override { return true; }
  void Close() override {}
  bool IsOpen() const override { return true; }
  // Only while `answering` is true do the instrument's replies join the queue; with it false,
  // requests are kept as the last message and nothing comes back.
  void SendSysex(const Bytes& m) override {
    last_ = m;
    if (answering) {
      for (Bytes& reply : sim.Receive(m)) replies.push_back(std::move(reply));
    }
  }
  void SendChannel(int, int, int) override {}
  const Bytes& LastMessage() const override { return last_; }

  SimInstrument sim;
  bool answering = true;
  std::deque<Bytes> replies;

 private:
  Bytes last_;
};

// The program's own work for one received wave: store, progress, next request.
void BM_ReceiveSequenceStep(benchmark::State& state) {
  QTemporaryDir folder;
  Workspace workspace;
  workspace.data_dir = folder.path().toStdString();
  SimOutput output;
  // Replies are turned off because the dumps are built once below and fed straight to the library,
  // so the instrument's own work stays out of the timing.
  output.answering = false;
  bench::IdleTimer timer;
  WaveLibrary library(workspace, output, timer);
  std::vector<Bytes> dumps;
  for (int w = 0; w < kFirstUserWave + kUserWaveCount; ++w) {
    if (IsStoredWave(w)) dumps.push_back(msg::WaveDump(0, w, output.sim.WaveData(w)));
  }
  library.SetMode(WaveSequence::kAllWaves);
  // Starting at the end makes the first iteration start a receive with the timer paused, and a new
  // receive starts each time every dump has been used.
  std::size_t next = dumps.size();
  for (auto _ : state) {
    if (next == dumps.size()) {
      state.PauseTiming();
      library.StartReceive();
      next = 0;
      state.ResumeTiming();
    }
    library.OnWaveDump(dumps[next++]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReceiveSequenceStep);

// All 756 waves fetched from the in-process simulated instrument, cache written.
void BM_FetchAllWavesFromSim(benchmark::State& state) {
  QTemporaryDir folder;
  Workspace workspace;
  workspace.data_dir = folder.path().toStdString();
  SimOutput output;
  bench::IdleTimer timer;
  WaveLibrary library(workspace, output, timer);
  for (auto _ : state) {
    library.SetMode(WaveSequence::kAllWaves);
    library.StartReceive();
    // The loop ends once a handled dump leads to no further reply, and the next round starts a
    // fresh receive.
    while (!output.replies.empty()) {
      const Bytes reply = std::move(output.replies.front());
      output.replies.pop_front();
      library.OnWaveDump(reply);
    }
    library.SetMode(WaveSequence::kNone);
  }
}
BENCHMARK(BM_FetchAllWavesFromSim)->Unit(benchmark::kMillisecond);

// One redraw of the wave drawing at a usual size.
void BM_WaveDrawingRedraw(benchmark::State& state) {
  bench::QtApp();
  WaveDrawing drawing;
  drawing.resize(540, 460);
  WaveSamples wave;
  // The values wrap into 0..255; for example, i = 7 gives 259 % 256 = 3.
  for (int i = 0; i < kSamplesPerWave; ++i) wave[i] = (i * 37) % 256;
  drawing.SetWave(wave);
  QPixmap target(drawing.size());
  for (auto _ : state) {
    drawing.render(&target);
    benchmark::DoNotOptimize(target.cacheKey());
  }
}
BENCHMARK(BM_WaveDrawingRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlo
