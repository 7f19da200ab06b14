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

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "midi/messages.h"
#include "running_program.h"
#include "sim/midi_flood.h"
#include "sim/sim_instrument.h"

namespace vexlo {
namespace {

bool JackServerAnswers() {
  setenv("JACK_NO_START_SERVER", "1", 1);
  return std::system("jack_lsp >/dev/null 2>&1") == 0;
}

// A memory figure of the process in MB: "VmRSS" now, "VmHWM" the peak since
// the last ResetPeakMemory.
double MemoryMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  return 0;
}

// The sound parameter changes the program took, as its windows hear them.
class ChangeCounter : public WorkspaceObserver {
 public:
  void ParameterChanged(int, int) override { ++count; }
  std::size_t count = 0;
};

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_FloodOverJack(benchmark::State& state) {
  if (!JackServerAnswers()) {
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
    // Shown and painted before the clock runs.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
  }
  const std::chrono::seconds duration(3);
  Bytes banks = SimInstrument().SoundBanksImage();

  for (auto _ : state) {
    const std::string marker = "Flood " + std::to_string(state.iterations()) + "          ";
    banks.replace(255 * 256 + 240, 16, marker.substr(0, 16));
    changes.count = 0;
    const double memory_before = MemoryMb("VmRSS");
    ResetPeakMemory();
    qint64 longest_gap = 0;
    QElapsedTimer since_tick;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] { longest_gap = std::max(longest_gap, since_tick.restart()); });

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
    since_tick.start();
    ticks.start();
    check.start();
    loop.exec();
    ticks.stop();
    sender.join();
    if (landed == Clock::time_point()) {
      state.SkipWithError("the bank dump after the flood did not land");
      break;
    }
    const double landed_ms = std::chrono::duration<double, std::milli>(landed - dump_sent).count();
    state.counters["sent_per_s"] = static_cast<double>(sent.messages) / sent.seconds;
    state.counters["longest_stall_ms"] = static_cast<double>(longest_gap);
    state.counters["changes_taken_per_s"] = static_cast<double>(changes.count) / sent.seconds;
    state.counters["memory_before_mb"] = memory_before;
    state.counters["peak_memory_mb"] = MemoryMb("VmHWM");
    state.counters["dump_landed_ms"] = landed_ms;
  }
  program.app->Context().observers.Remove(&changes);
}
BENCHMARK(BM_FloodOverJack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace vexlo
