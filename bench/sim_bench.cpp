#include <benchmark/benchmark.h>

#include "midi/messages.h"
#include "midi/ports/virtual_cable.h"
#include "sim/simulated_device.h"

namespace vexlo {
namespace {

// Power-on: the factory content built by rule.
void BM_SimInstrumentPowerOn(benchmark::State& state) {
  for (auto _ : state) {
    SimInstrument sim;
    benchmark::DoNotOptimize(sim.Sound(1, 127));
  }
}
BENCHMARK(BM_SimInstrumentPowerOn);

// The largest answer: both sound banks in one 65545-byte dump.
void BM_SimInstrumentBothBanks(benchmark::State& state) {
  SimInstrument sim;
  const Bytes request = msg::SoundRequest(0, msg::kAll, 0);
  for (auto _ : state) benchmark::DoNotOptimize(sim.Receive(request));
}
BENCHMARK(BM_SimInstrumentBothBanks);

// One request and its answer through the in-process cable, as the program's
// receive sequences ask for wave after wave.
void BM_SimulatedDeviceWaveRoundTrip(benchmark::State& state) {
  VirtualCable cable("Simulated MicroWave XT");
  SimulatedDevice device(cable);
  std::string error;
  cable.ProgramOut().Open(0, error);
  cable.ProgramIn().Open(0, error);
  const Bytes request = msg::WaveRequest(0, 1000);
  for (auto _ : state) {
    cable.ProgramOut().SendSysex(request);
    benchmark::DoNotOptimize(cable.ProgramIn().Drain());
  }
}
BENCHMARK(BM_SimulatedDeviceWaveRoundTrip);

}  // namespace
}  // namespace vexlo
