#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QSlider>

#include "app/application.h"
#include "editor/bank_grid.h"
#include "editor/editor_windows.h"
#include "editor/main_window.h"
#include "midi/messages.h"
#include "running_program.h"
#include "sim/sim_instrument.h"

namespace vexlo {
namespace {

using bench::RunningProgram;

// A click on the sound panel's "Sc" box until its parameter change has
// reached the port: store, status line, message, send.
void BM_EditFromSoundPanelToPort(benchmark::State& state) {
  RunningProgram program;
  auto* box = program.app->Main()->findChild<QAbstractButton*>("oCsx16");
  if (box == nullptr) {
    state.SkipWithError("no oCsx16");
    return;
  }
  const auto& output = program.app->Context().ports.Output();
  for (auto _ : state) {
    box->click();
    benchmark::DoNotOptimize(output.LastMessage().data());
  }
  if (output.LastMessage().size() != 10) state.SkipWithError("the last message is not a parameter change");
}
BENCHMARK(BM_EditFromSoundPanelToPort)->Unit(benchmark::kMicrosecond);

// A both-banks dump arriving from the instrument until both grids show the
// names: the request, the simulator's 65545-byte answer, the hand-over to the
// user-interface thread, the working-file write, the banks and both grids.
void BM_BothBanksDumpToGrids(benchmark::State& state) {
  RunningProgram program;
  auto* grid_b = program.app->Main()->findChild<BankGrid*>("PrGrid1");
  auto& ws = program.app->GetWorkspace();
  auto& output = program.app->Context().ports.Output();
  const Bytes request = msg::SoundRequest(ws.settings.device_id, msg::kAll, 0);
  const QString expected = QString::fromLatin1(SoundName(program.app->Sim().Sound(1, 127)).c_str());
  for (auto _ : state) {
    state.PauseTiming();
    grid_b->Model().SetName(127, "");
    state.ResumeTiming();
    output.SendSysex(request);
    for (int i = 0; grid_b->Model().Name(127) != expected; ++i) {
      if (i == 1000) {
        state.SkipWithError("the dump never reached the grid");
        return;
      }
      QCoreApplication::processEvents();
    }
  }
}
BENCHMARK(BM_BothBanksDumpToGrids)->Unit(benchmark::kMicrosecond);

// Every editor window opened for the first time: made, filled from the sound
// under edit and shown (argument: its place in the table of editor windows).
void BM_EditorWindowFirstOpening(benchmark::State& state) {
  RunningProgram program;
  const EditorWindow& entry = EditorWindows()[state.range(0)];
  state.SetLabel(entry.id);
  for (auto _ : state) {
    auto window = entry.make(program.app->Context());
    window->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorWindowFirstOpening)
    ->DenseRange(0, static_cast<int>(EditorWindows().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// An editor window brought to the front again: the whole refresh it runs.
void BM_EditorWindowReactivation(benchmark::State& state) {
  RunningProgram program;
  const EditorWindow& entry = EditorWindows()[state.range(0)];
  state.SetLabel(entry.id);
  QWidget* window = program.app->OpenWindow(entry.id);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activation);
  }
}
BENCHMARK(BM_EditorWindowReactivation)
    ->DenseRange(0, static_cast<int>(EditorWindows().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

// One step of a slider drag in a section editor until its parameter change
// has reached the port.
void BM_SliderDragStepToPort(benchmark::State& state) {
  RunningProgram program;
  QWidget* window = program.app->OpenWindow("osc-1");
  auto* slider = window->findChild<QSlider*>("vs3");
  if (slider == nullptr) {
    state.SkipWithError("no vs3");
    return;
  }
  const auto& output = program.app->Context().ports.Output();
  int position = 0;
  for (auto _ : state) {
    position = (position + 1) % 128;
    slider->setValue(position);
    benchmark::DoNotOptimize(output.LastMessage().data());
  }
}
BENCHMARK(BM_SliderDragStepToPort)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlo
