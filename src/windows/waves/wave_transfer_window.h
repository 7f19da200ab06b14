#pragma once

#include <QWidget>

#include "library/sent_verifier.h"
#include "session/qt_reply_timer.h"
#include "session/session.h"
#include "waves/wave_library.h"
#include "windows/session_window.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vexlo {

// The Receive and Transmit windows: the sequence the wave editor chose, a
// progress bar, a status panel and a start button. Closing the window ends
// the sequence; a receive that got every item closes the window itself.
// Transmit with Verify on fetches back what went and compares it; Send
// Again sends the items the instrument holds otherwise, and checks them again.
class WaveTransferWindow : public QWidget, public SessionWindow, public WaveLibraryListener {
  Q_OBJECT

 public:
  enum class Direction { kReceive, kTransmit };

  WaveTransferWindow(Direction direction, Session& session, QWidget* parent = nullptr);
  ~WaveTransferWindow() override;

  QPushButton* StartButton() const { return start_; }
  QProgressBar* Progress() const { return progress_; }
  QLabel* Status() const { return status_; }
  QLabel* SequenceLabel() const { return sequence_; }
  // Transmit only; null in the Receive window.
  QCheckBox* VerifyBox() const { return verify_; }
  QPushButton* AgainButton() const { return again_; }

  // WaveLibraryListener
  void ModeSet(WaveSequence mode) override;
  void SequenceProgress(int progress, const std::string& status) override;
  void SequenceEnded(SequenceEnd end, const std::string& text) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Start();
  void ShowMode();
  void Verify(std::vector<Bytes> sent);
  void VerifyChanged();
  void SendAgain();

  Direction direction_;
  QLabel* sequence_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* start_ = nullptr;
  QCheckBox* verify_ = nullptr;
  QPushButton* again_ = nullptr;
  QtReplyTimer answer_timer_;
  SentVerifier verifier_;
};

}  // namespace vexlo
