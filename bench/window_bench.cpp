#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QAbstractSlider>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/application.h"
#include "app/window_catalog.h"
#include "midi/messages.h"
#include "running_program.h"
#include "sim/sim_instrument.h"
#include "windows/main/bank_grid.h"
#include "windows/main/main_window.h"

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

// Counts the paintings of a window, so that a benchmark knows it measured one.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& window) { window.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return QObject::eventFilter(watched, event);
  }
};

// The windows the catalog makes: every one but the main window and Midi
// Setup, which the start-up makes.
constexpr int kFirstCatalogWindow = static_cast<int>(WindowId::kHelp);
constexpr int kLastWindow = static_cast<int>(kWindowCount) - 1;

// Every window opened for the first time: made, filled from the sound under
// edit, shown and painted once (argument: its window id).
void BM_WindowFirstOpening(benchmark::State& state) {
  RunningProgram program;
  const auto id = static_cast<WindowId>(state.range(0));
  state.SetLabel(std::string(WindowName(id)));
  int unpainted = 0;
  for (auto _ : state) {
    auto window = MakeWindow(id, program.app->Context());
    PaintCount paints(*window);
    window->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    if (paints.count == 0) ++unpainted;
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (unpainted > 0) state.SkipWithError("a window was not painted");
}
BENCHMARK(BM_WindowFirstOpening)->DenseRange(kFirstCatalogWindow, kLastWindow)->Unit(benchmark::kMillisecond);

// A window hidden and shown again until it is painted. Its measure is the same
// for a plain window with a label and a button, which comes first.
void Reshow(benchmark::State& state, QWidget& window) {
  window.show();
  QCoreApplication::processEvents();
  PaintCount paints(window);
  for (auto _ : state) {
    window.hide();
    QCoreApplication::processEvents();
    window.show();
    QCoreApplication::processEvents();
  }
  if (paints.count < state.iterations()) state.SkipWithError("a showing was not painted");
}

void BM_PlainWindowReshowing(benchmark::State& state) {
  bench::QtApp();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel("Nothing to edit"));
  layout->addWidget(new QPushButton("Done"));
  Reshow(state, window);
}
BENCHMARK(BM_PlainWindowReshowing)->Unit(benchmark::kMicrosecond);

void BM_WindowReshowing(benchmark::State& state) {
  RunningProgram program;
  const auto id = static_cast<WindowId>(state.range(0));
  state.SetLabel(std::string(WindowName(id)));
  QWidget* window = id == WindowId::kMain ? program.app->Main() : program.app->OpenWindow(id);
  Reshow(state, *window);
}
BENCHMARK(BM_WindowReshowing)->DenseRange(0, kLastWindow)->Unit(benchmark::kMicrosecond);

// One step of a slider drag in a section editor until its parameter change
// has reached the port.
void BM_SliderDragStepToPort(benchmark::State& state) {
  RunningProgram program;
  QWidget* window = program.app->OpenWindow(WindowId::kOsc1);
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

// A note key pressed in an editor window until its Note On has reached the port.
void BM_KeyPressToNoteOn(benchmark::State& state) {
  RunningProgram program;
  QWidget* window = program.app->OpenWindow(WindowId::kOsc1);
  auto* slider = window->findChild<QSlider*>("vs3");
  const auto& output = program.app->Context().ports.Output();
  unsigned long long timestamp = 0;
  const auto key = [&](QEvent::Type type, int code) {
    QKeyEvent event(type, code, Qt::NoModifier, QString(QChar(code)).toLower());
    event.setTimestamp(++timestamp);
    QApplication::sendEvent(slider, &event);
  };
  for (auto _ : state) {
    key(QEvent::KeyPress, Qt::Key_X);
    benchmark::DoNotOptimize(output.LastMessage().data());
    state.PauseTiming();
    key(QEvent::KeyRelease, Qt::Key_X);
    // An octave key ends the release that waits for a repeat pair.
    key(QEvent::KeyPress, Qt::Key_T);
    state.ResumeTiming();
  }
  if (output.LastMessage() != Bytes{char(0x80), 48, 0}) state.SkipWithError("the note was not played");
}
BENCHMARK(BM_KeyPressToNoteOn)->Unit(benchmark::kMicrosecond);

// A click on a shape of the wave envelope's LFO macro until the last value it
// changed has reached the port: the envelope cleared and rewritten, every
// changed time and level stored, shown in the Wave Envelope window and sent.
// The clicks go between two shapes that share no value.
void BM_WaveEnvelopeMacroClickToPort(benchmark::State& state) {
  RunningProgram program;
  program.app->OpenWindow(WindowId::kWaveEnvelope);
  QWidget* window = program.app->OpenWindow(WindowId::kLfoMacro);
  QCoreApplication::processEvents();
  auto* shapes = window->findChild<QListWidget*>("WaveShape");
  auto* rate = window->findChild<QSlider*>("LFOTime");
  if (shapes == nullptr || rate == nullptr) {
    state.SkipWithError("no LFO macro");
    return;
  }
  rate->setValue(100);
  const auto& output = program.app->Context().ports.Output();
  const int rows[] = {8, 13};  // "Tri Decay", "Tri Grow": every time and four levels each
  int next = 0;
  for (auto _ : state) {
    const QPoint at = shapes->visualItemRect(shapes->item(rows[next])).center();
    next = 1 - next;
    QMouseEvent press(QEvent::MouseButtonPress, at, shapes->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shapes->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, shapes->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shapes->viewport(), &release);
    benchmark::DoNotOptimize(output.LastMessage().data());
  }
  if (output.LastMessage().size() != 10) state.SkipWithError("the last message is not a parameter change");
}
BENCHMARK(BM_WaveEnvelopeMacroClickToPort)->Unit(benchmark::kMicrosecond);
// One step of a Multi Edit scroll bar until its multi parameter change has
// reached the port and the main window's multi panel shows it.
void BM_MultiEditStepToPortAndPanel(benchmark::State& state) {
  RunningProgram program;
  QWidget* window = program.app->OpenWindow(WindowId::kMultiEdit);
  auto* volume = window->findChild<QAbstractSlider*>("volp3");
  if (volume == nullptr) {
    state.SkipWithError("no volp3");
    return;
  }
  const auto& output = program.app->Context().ports.Output();
  int position = 0;
  for (auto _ : state) {
    position = (position + 1) % 128;
    volume->setValue(position);
    benchmark::DoNotOptimize(output.LastMessage().data());
  }
  if (output.LastMessage().size() != 9) state.SkipWithError("the last message is not a multi parameter change");
}
BENCHMARK(BM_MultiEditStepToPortAndPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlo
