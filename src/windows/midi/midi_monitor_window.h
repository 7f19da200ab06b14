#pragma once

#include <array>
#include <vector>

#include <QMainWindow>

#include "midi/monitor_rows.h"
#include "session/session.h"
#include "windows/midi/midi_monitor_model.h"
#include "windows/session_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeView;

namespace vexlo {

// "MIDI Monitor": every message in and out on the instrument's ports and the
// keyboard input, with its time, port, bytes and meaning. New messages come
// in one batch per frame while the window is shown and not paused, so a
// flood costs the user-interface thread a little each frame.
class MidiMonitorWindow : public QMainWindow, public SessionWindow {
  Q_OBJECT

 public:
  // How often the rows take what came; a frame at 30 per second.
  static constexpr int kFrameMilliseconds = 33;
  // The most messages one frame decodes: a window opened after a long
  // flood catches up over a few frames instead of freezing for one.
  static constexpr std::size_t kBatchLimit = 4000;

  explicit MidiMonitorWindow(Session& session, QWidget* parent = nullptr);

  QTreeView* List() const { return list_; }
  // Takes what came since the last frame, as the frame timer does.
  void TakeNewMessages();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FilterChanged();
  void Paused(bool paused);
  void ClearAll();
  std::vector<const MonitorRow*> SelectedRows() const;
  void CopySelected(bool as_hex);
  void SaveSelectedSysex();
  void ShowCurrent();
  void ShowCounts();

  MidiMonitorModel* model_ = nullptr;
  QTreeView* list_ = nullptr;
  QPlainTextEdit* details_ = nullptr;
  QCheckBox* incoming_ = nullptr;
  QCheckBox* outgoing_ = nullptr;
  std::array<QCheckBox*, kMessageClassCount> kinds_{};
  QLineEdit* search_ = nullptr;
  QPushButton* pause_ = nullptr;
  QLabel* counts_ = nullptr;
  QTimer* frame_ = nullptr;
};

}  // namespace vexlo
