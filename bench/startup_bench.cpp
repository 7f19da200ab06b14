#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>

#include "app/application.h"
#include "bench_qt_app.h"
#include "bench_stand_ins.h"

namespace vexlo {
namespace {

// Start-up of the program on the simulated instrument up to the main window
// loaded and shown, the start-up window's 200 ms ticks run at once. The data
// folder holds the files of an earlier run, as on every start but the first.
void BM_StartupToMainWindow(benchmark::State& state) {
  bench::QtApp();
  QTemporaryDir folder;
  bench::CountingSink messages;
  bench::NoDialogs dialogs;
  AppOptions options;
  options.data_dir = folder.path().toStdString();
  options.with_midi_devices = false;
  options.messages = &messages;
  options.file_dialogs = &dialogs;
  auto run = [&options] {
    auto app = std::make_unique<Application>(options);
    app->StartAtOnce();
    return app;
  };
  {
    auto first = run();
    first->RequestQuit();
  }
  for (auto _ : state) {
    std::unique_ptr<Application> app = run();
    state.PauseTiming();
    app->RequestQuit();
    app.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (messages.shown != 0) state.SkipWithError("start-up showed a message");
}
BENCHMARK(BM_StartupToMainWindow)->Unit(benchmark::kMillisecond);

// The same measure for an empty window: made and shown.
void BM_StartupEmptyWindow(benchmark::State& state) {
  bench::QtApp();
  for (auto _ : state) {
    auto window = std::make_unique<QWidget>();
    window->show();
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupEmptyWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlo
