#pragma once

#include <QApplication>
#include <QByteArray>

namespace vexlo::bench {

// The one QApplication of the benchmark program, made on first use, on the
// offscreen platform unless another one is chosen. Never destroyed: windows
// of any benchmark may still refer to it at exit.
inline QApplication& QtApp() {
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vexlo_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace vexlo::bench
