// The program, main window up, on its RtMidi input, flooded across JACK by a
// misbehaving line (sim/midi_flood.h) at 10 000 messages a second for three
// seconds, then sent a bank dump. Reported: the rate the flood held, the
// rate of sound parameter changes the program took (three of every eight
// messages are), the
// event loop's longest stall (the largest gap of a 1 ms timer on the
// user-interface thread), the peak memory of the process while flooded, and
// how long after its last byte was sent the dump landed (the backlog the
// program had left to work off).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include <QEventLoop>
#include <QTimer>

#include "midi/messages.h"
#include "process_measures.h"
#include "running_program.h"
#include "sim/midi_flood.h"
#include "sim/sim_instrument.h"

namespace vexlo {
namespace {

// The sound parameter changes the program took, as its windows hear them.
class ChangeCounter : public WorkspaceObserver {
 public:
  void ParameterChanged(int, int) override { ++count; }
  std::size_t count = 0;
};

void BM_FloodOverJack(benchmark::State& state) {
  if (!bench::JackServerAnswers()) {
    state.SkipWithError("no JACK server runs");
    return;
  }
  MidiFlood flood;
  std::string error;
  if (!flood.Open("Vexlo Bench Flood", "Bench Flood Out", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  bench::RunningProgram program([](AppOptions& options) {
    options.with_midi_devices = true;
    options.midi_in = "Bench Flood Out";
  });
  Workspace& workspace = program.app->GetWorkspace();
  ChangeCounter changes;
  program.app->Context().observers.Add(&changes);
  const int rate = 10000;
  // With 1, the Sound Parameters sheet is open too: every change moves one of its controls.
  if (state.range(0) == 1) {
    program.app->OpenWindow(WindowId::kSoundParameters);
    bench::Spin(300);  // shown and painted before the clock runs
  }
  const std::chrono::seconds duration(3);
  Bytes banks = SimInstrument().SoundBanksImage();

  for (auto _ : state) {
    const std::string marker = "Flood " + std::to_string(state.iterations()) + "          ";
    banks.replace(255 * 256 + 240, 16, marker.substr(0, 16));
    changes.count = 0;
    const double memory_before = bench::MemoryMb("VmRSS");
    bench::ResetPeakMemory();
    bench::StallMeter stalls;

    using Clock = std::chrono::steady_clock;
    MidiFlood::Sent sent;
    Clock::time_point dump_sent;
    std::thread sender([&] {
      sent = flood.Run(rate, duration);
      flood.SendWhole(msg::SoundBankDump(0, banks));
      dump_sent = Clock::now();
    });
    const Bytes last_record = banks.substr(255 * 256, 256);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    Clock::time_point landed;
    QEventLoop loop;
    QTimer check;
    check.setInterval(10);
    QObject::connect(&check, &QTimer::timeout, [&] {
      if (workspace.sound_banks[1][127] == last_record) landed = Clock::now();
      if (workspace.sound_banks[1][127] == last_record || Clock::now() > deadline) loop.quit();
    });
    stalls.Start();
    check.start();
    loop.exec();
    stalls.Stop();
    sender.join();
    if (landed == Clock::time_point()) {
      state.SkipWithError("the bank dump after the flood did not land");
      break;
    }
    const double landed_ms = std::chrono::duration<double, std::milli>(landed - dump_sent).count();
    state.counters["sent_per_s"] = static_cast<double>(sent.messages) / sent.seconds;
    state.counters["longest_stall_ms"] = stalls.LongestMs();
    state.counters["changes_taken_per_s"] = static_cast<double>(changes.count) / sent.seconds;
    state.counters["memory_before_mb"] = memory_before;
    state.counters["peak_memory_mb"] = bench::MemoryMb("VmHWM");
    state.counters["dump_landed_ms"] = landed_ms;
  }
  program.app->Context().observers.Remove(&changes);
}
BENCHMARK(BM_FloodOverJack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace vexlo
