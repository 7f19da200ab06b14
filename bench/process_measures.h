#pragma once

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace vexlo::bench {

// Whether a JACK server answers; none is started for the asking.
inline bool JackServerAnswers() {
  setenv("JACK_NO_START_SERVER", "1", 1);
  return std::system("jack_lsp >/dev/null 2>&1") == 0;
}

// A memory figure of the process in MB: "VmRSS" now, "VmHWM" the peak since
// the last ResetPeakMemory.
inline double MemoryMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  return 0;
}

inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Runs the event loop for `milliseconds`.
inline void Spin(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// The user-interface thread's longest stall while started: the largest gap
// between the ticks of a 1 ms timer.
class StallMeter {
 public:
  StallMeter() {
    ticks_.setTimerType(Qt::PreciseTimer);
    ticks_.setInterval(1);
    QObject::connect(&ticks_, &QTimer::timeout, [this] { longest_ = std::max(longest_, since_tick_.restart()); });
  }
  void Start() {
    longest_ = 0;
    since_tick_.start();
    ticks_.start();
  }
  void Stop() { ticks_.stop(); }
  double LongestMs() const { return static_cast<double>(longest_); }

 private:
  QTimer ticks_;
  QElapsedTimer since_tick_;
  qint64 longest_ = 0;
};

}  // namespace vexlo::bench
