#pragma once

#include <filesystem>

#include <QWidget>

#include "midi/sysex_recorder.h"
#include "session/session.h"
#include "windows/session_window.h"

class QLabel;
class QPushButton;

namespace vexlo {

// "Receive SysEx To File": every SysEx message from the instrument recorded
// until Stop, then written whole into the chosen ".syx" file (dumps started
// on the instrument's own panel). While it records, what arrives goes into
// the file only: no bank slot and no sound under edit changes. Nothing
// received writes nothing; a file that cannot be written keeps the recording
// for Save As.
class ReceiveSysexWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  explicit ReceiveSysexWindow(Session& session, QWidget* parent = nullptr);
  ~ReceiveSysexWindow() override;

  // Asks for the file and, when one is chosen, records into it.
  void ChooseFile();
  // Records from now on into `path`.
  void Record(const std::filesystem::path& path);
  // Ends the recording and writes the file; whether it was written.
  bool Stop() { return End(true); }
  bool Recording() const { return recording_; }

  // The shown window, if any.
  static ReceiveSysexWindow* Shown();

 protected:
  // Closing ends a recording as Stop does, so nothing received is lost, but
  // tells only on the status line and standard error: the program's shutdown
  // closes the window too, and a signal's shutdown waits for no click.
  void closeEvent(QCloseEvent* event) override;

 private:
  // With `tell`, what went wrong is also shown in a message.
  bool End(bool tell);
  void SaveAs();
  bool Write(bool tell);
  void ShowCount();
  void ShowState();

  SysexRecorder recorder_;
  bool recording_ = false;
  bool unsaved_ = false;  // recorded messages the file does not hold
  std::filesystem::path path_;
  QLabel* file_;
  QLabel* count_;
  QLabel* status_;
  QPushButton* record_;
  QPushButton* stop_;
  QPushButton* save_as_;
  QPushButton* close_;
};

}  // namespace vexlo
