#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "running_program.h"
#include "windows/play/joystick_pad.h"
#include "windows/play/joystick_window.h"

namespace vexlo {
namespace {

using bench::RunningProgram;

// One step of a pad drag with both buttons until its two Control Changes have
// reached the port: the mouse event, the pad, the window's rule, both sends,
// the lines and the value label.
void BM_PadDragStepToPort(benchmark::State& state) {
  RunningProgram program;
  QWidget* window = program.app->OpenWindow(WindowId::kJoystickControls);
  auto* pad = window != nullptr ? window->findChild<JoystickPad*>("Picture1") : nullptr;
  if (pad == nullptr) {
    state.SkipWithError("no pad");
    return;
  }
  const auto& output = program.app->Context().ports.Output();
  int step = 0;
  for (auto _ : state) {
    step = step % 120 + 1;
    const QPointF at = pad->PointOf({static_cast<double>(step), static_cast<double>(127 - step)});
    QMouseEvent move(QEvent::MouseMove, at, pad->mapToGlobal(at), Qt::NoButton, Qt::LeftButton | Qt::RightButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(pad, &move);
    benchmark::DoNotOptimize(output.LastMessage().data());
  }
  if (output.LastMessage().size() != 3 || (output.LastMessage()[0] & 0xF0) != 0xB0) {
    state.SkipWithError("the last message is not a Control Change");
  }
}
BENCHMARK(BM_PadDragStepToPort)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlo
