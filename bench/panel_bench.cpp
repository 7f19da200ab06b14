#include <benchmark/benchmark.h>

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QKeyEvent>

#include "running_program.h"
#include "windows/sound/z101_window.h"
#include "windows/sound/zsynth_window.h"

namespace vexlo {
namespace {

using bench::RunningProgram;

const char* const kZSynthKnobs[] = {"Knob63", "Knob1", "Osc1VelKnob"};

// One step of a zSynth knob turned by the arrow keys until its last byte has
// reached the port: the key event, the knob, the panel's rule, the edit path
// (store, status line, notices to every open window) and the send. Knob1 also
// lights the tuning lamps; Osc1VelKnob sends three parameters.
void BM_ZSynthKnobStepToPort(benchmark::State& state) {
  RunningProgram program;
  const char* name = kZSynthKnobs[state.range(0)];
  state.SetLabel(name);
  QWidget* window = program.app->OpenWindow(WindowId::kZSynth);
  auto* knob = window->findChild<QAbstractSlider*>(name);
  if (knob == nullptr) {
    state.SkipWithError("no such knob");
    return;
  }
  knob->setValue(60);
  const auto& output = program.app->Context().ports.Output();
  bool up = true;
  for (auto _ : state) {
    QKeyEvent key(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(knob, &key);
    benchmark::DoNotOptimize(output.LastMessage().data());
    up = !up;
  }
  if (output.LastMessage().size() != 10) state.SkipWithError("the last message is not a parameter change");
}
BENCHMARK(BM_ZSynthKnobStepToPort)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The same for z101's filter slider, whose curve also sets a modulation slot (four sends).
void BM_Z101SliderStepToPort(benchmark::State& state) {
  RunningProgram program;
  QWidget* window = program.app->OpenWindow(WindowId::kZ101);
  auto* slider = window->findChild<QAbstractSlider*>("VSlider62");
  const auto& output = program.app->Context().ports.Output();
  int position = 0;
  for (auto _ : state) {
    position = (position + 1) % 101;
    slider->setValue(position);
    benchmark::DoNotOptimize(output.LastMessage().data());
  }
}
BENCHMARK(BM_Z101SliderStepToPort)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlo
