#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QCoreApplication>

#include "bench_qt_app.h"
#include "bench_stand_ins.h"
#include "cli.h"
#include "midi/bulk_transfer.h"
#include "midi/messages.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"
#include "midi/ports/virtual_cable.h"
#include "midi_commands.h"
#include "process_measures.h"
#include "session/session.h"
#include "windows/midi/bulk_transfer_window.h"

extern char** environ;

namespace vexlo {
namespace {

// Keeps only the last message, as a real output hands each one to its
// sending thread and forgets it.
class LastMessageOutput : public MidiOutput {
 public:
  std::vector<std::string> ListDevices() override { return {"Bench"}; }
  bool Open(int, std::string&) override { return true; }
  void Close() override {}
  bool IsOpen() const override { return true; }
  void SendSysex(const Bytes& message) override { last_ = message; }
  void SendChannel(int, int, int) override {}
  const Bytes& LastMessage() const override { return last_; }

 private:
  Bytes last_;
};

void FillBanks(Workspace& workspace) {
  for (int bank = 0; bank < kBankCount; ++bank) {
    for (int n = 0; n < kSoundsPerBank; ++n) {
      Bytes record(kRecordSize, static_cast<char>(n));
      record.replace(kNameOffset, kNameLength, "Bench Sound " + std::to_string(1000 + n));
      workspace.sound_banks[bank][n] = record;
    }
  }
}

// One tick of the sequence alone: the next record, its dump, the status text.
void BM_BulkTransferSequenceTick(benchmark::State& state) {
  Workspace workspace;
  FillBanks(workspace);
  LastMessageOutput output;
  BulkTransfer transfer(BulkTransfer::Kind::kSounds);
  for (auto _ : state) {
    if (transfer.GetState() == BulkTransfer::State::kIdle) transfer.Start();
    benchmark::DoNotOptimize(transfer.Tick(workspace, output));
  }
}
BENCHMARK(BM_BulkTransferSequenceTick);

// One tick of the bulk transfer window's timer as the program pays for it:
// the sequence, the dump handed to the output, status text and progress bar
// and their repainting. The timer's delay and the wire are what the user
// waits for besides.
void BM_BulkTransferWindowTick(benchmark::State& state) {
  bench::QtApp();
  VirtualCable cable("Bench");
  LastMessageOutput output;
  bench::CountingSink messages;
  bench::NoDialogs dialogs;
  Session session(output, cable.ProgramIn(), cable.ProgramIn(), messages, dialogs);
  FillBanks(session.workspace);
  BulkTransferWindow window(session, BulkTransfer::Kind::kSounds);
  window.show();
  QCoreApplication::processEvents();
  auto* start = window.findChild<QAbstractButton*>("SSCommand2");
  for (auto _ : state) {
    if (start->isEnabled()) start->click();
    window.Tick();
    QCoreApplication::processEvents();
  }
  window.close();
  QCoreApplication::processEvents();
}
BENCHMARK(BM_BulkTransferWindowTick)->Unit(benchmark::kMicrosecond);

// vexlo-sim on JACK until the end of the scope.
class Simulator {
 public:
  Simulator() {
    int fds[2];
    if (pipe(fds) != 0) return;
    char program[] = VEXLO_SIM_PATH;
    char api[] = "--api";
    char jack[] = "jack";
    char* argv[] = {program, api, jack, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const bool started = posix_spawn(&pid_, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Its first line says the ports are there.
    std::string line;
    char c = 0;
    while (started && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    ready_ = started && line.rfind("vexlo-sim ready", 0) == 0;
  }
  ~Simulator() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  bool Ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

// A whole "receive sounds" from vexlo-sim across JACK: the request, the
// 65545-byte answer, its checks and the file, set against the 21 s the
// bytes take on a MIDI cable (31250 baud, ten bits a byte).
void BM_ReceiveSoundsOverJack(benchmark::State& state) {
  if (!bench::JackServerAnswers()) {
    state.SkipWithError("no JACK server runs");
    return;
  }
  Simulator sim;
  if (!sim.Ready()) {
    state.SkipWithError("vexlo-sim did not start");
    return;
  }
  RtMidiOutput output("Vexlo Bench", "jack");
  RtMidiInput input("Vexlo Bench", "jack");
  cli::Answers answers(input);
  std::string error;
  if (!cli::OpenPortNamed(output, "Vexlo Sim In", error) || !cli::OpenPortNamed(input, "Vexlo Sim Out", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vexlo-bench-banks.zsb";
  const std::vector<std::string> operands = {"sounds", file.string()};
  for (auto _ : state) {
    std::ostringstream err;
    if (cli::Receive(output, answers, 0, operands, err) != cli::kExitOk) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  std::filesystem::remove(file);
  constexpr double kWireSeconds = static_cast<double>(msg::kSoundBanksDumpLength) / 3125.0;
  state.counters["wire_s"] = kWireSeconds;
  // Seconds of one receive per second of wire time.
  state.counters["fraction_of_wire"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kWireSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReceiveSoundsOverJack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace vexlo
