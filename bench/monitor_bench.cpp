// The program with the MIDI monitor open, flooded across JACK by a
// misbehaving line (sim/midi_flood.h) at 10 000 messages a second for ten
// seconds: every message is captured, decoded and shown while the program
// handles it. Reported: the rate the flood held, the event loop's longest
// stall (the largest gap of a 1 ms timer on the user-interface thread), the
// rows the monitor shows at the end and the peak memory of the process. With
// 0 the monitor stays closed, to set the figures against.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include <QAbstractItemModel>
#include <QEventLoop>
#include <QTreeView>

#include "process_measures.h"
#include "running_program.h"
#include "sim/midi_flood.h"
#include "windows/midi/midi_monitor_window.h"

namespace vexlo {
namespace {

void BM_MonitorUnderFlood(benchmark::State& state) {
  if (!bench::JackServerAnswers()) {
    state.SkipWithError("no JACK server runs");
    return;
  }
  MidiFlood flood;
  std::string error;
  if (!flood.Open("Vexlo Bench Monitor Flood", "Monitor Flood Out", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  bench::RunningProgram program([](AppOptions& options) {
    options.with_midi_devices = true;
    options.midi_in = "Monitor Flood Out";
  });
  MidiMonitorWindow* monitor = nullptr;
  if (state.range(0) == 1) {
    monitor = qobject_cast<MidiMonitorWindow*>(program.app->OpenWindow(WindowId::kMidiMonitor));
    bench::Spin(300);  // shown and painted before the clock runs
    if (monitor == nullptr || !monitor->isVisible()) {
      state.SkipWithError("the monitor did not open");
      return;
    }
  }
  const int rate = 10000;
  const std::chrono::seconds duration(10);

  for (auto _ : state) {
    bench::StallMeter stalls;
    MidiFlood::Sent sent;
    QEventLoop loop;
    std::thread sender([&] {
      sent = flood.Run(rate, duration);
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    stalls.Start();
    loop.exec();
    // The last frames take what is still on its way.
    bench::Spin(500);
    stalls.Stop();
    sender.join();
    state.counters["sent_per_s"] = static_cast<double>(sent.messages) / sent.seconds;
    state.counters["longest_stall_ms"] = stalls.LongestMs();
    state.counters["peak_memory_mb"] = bench::MemoryMb("VmHWM");
    if (monitor != nullptr) state.counters["rows_shown"] = monitor->List()->model()->rowCount();
  }
}
BENCHMARK(BM_MonitorUnderFlood)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace vexlo
