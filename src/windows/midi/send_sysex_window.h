#pragma once

#include <filesystem>

#include <QWidget>

#include "midi/sysex_file_sender.h"
#include "session/session.h"
#include "windows/session_window.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;

namespace vexlo {

// "Send SysEx File": every message of a ".syx" file sent to the instrument,
// one per tick of its timer at the bulk transfer's delay, with progress,
// Stop (pause; Start goes on) and the window free to use meanwhile. A file
// that is not whole messages back to back is refused before anything goes out.
class SendSysexWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  explicit SendSysexWindow(Session& session, QWidget* parent = nullptr);

  // Asks for a file and, when it is taken, sends it at once.
  void ChooseFile();
  // Reads `path`: a refused file is told in a message and nothing changes;
  // otherwise its messages are the ones Start sends. Whether it was taken.
  bool Load(const std::filesystem::path& path);
  // Start, or Continue after Stop, as the button does.
  void Start();
  // One tick of the timer (tests call it rather than wait).
  void Tick();

  const SysexFileSender& Sender() const { return sender_; }

  // The shown window, if any.
  static SendSysexWindow* Shown();

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing pauses a running transfer as Stop does.
  void closeEvent(QCloseEvent* event) override;

 private:
  void StopClicked();
  void ShowState();

  SysexFileSender sender_;
  unsigned errors_at_start_ = 0;  // the output's error count at Start or Continue
  QString file_name_;
  QTimer* timer_;
  QLabel* file_;
  QLabel* delay_;
  QSlider* delay_slider_;
  QProgressBar* progress_;
  QLabel* status_;
  QPushButton* choose_;
  QPushButton* start_;
  QPushButton* stop_;
  QPushButton* close_;
};

}  // namespace vexlo
