#pragma once

#include <QTimer>
#include <QWidget>

namespace vexlo {

// The start-up window: centred on the screen with the version, and the
// 200 ms timer on whose ticks the application loads and shows the main window.
class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTickMilliseconds = 200;

  explicit SplashWindow(QWidget* parent = nullptr);

  void ShowCentred();
  void StartTimer() { timer_.start(); }
  void StopTimer() { timer_.stop(); }

 signals:
  void Ticked();

 private:
  QTimer timer_;
};

}  // namespace vexlo
