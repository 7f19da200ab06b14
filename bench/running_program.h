#pragma once

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/application.h"
#include "bench_qt_app.h"
#include "bench_stand_ins.h"

namespace vexlo::bench {

// The program started on the simulated instrument, main window shown.
// `adjust` may change the options first (MIDI devices, ports by name).
struct RunningProgram {
  explicit RunningProgram(const std::function<void(AppOptions&)>& adjust = {}) {
    QtApp();
    options.data_dir = folder.path().toStdString();
    options.with_midi_devices = false;
    options.messages = &messages;
    options.file_dialogs = &dialogs;
    if (adjust) adjust(options);
    app = std::make_unique<Application>(options);
    app->StartAtOnce();
  }
  ~RunningProgram() {
    app->RequestQuit();
    app.reset();
    QCoreApplication::processEvents();
  }
  QTemporaryDir folder;
  CountingSink messages;
  NoDialogs dialogs;
  AppOptions options;
  std::unique_ptr<Application> app;
};

}  // namespace vexlo::bench
