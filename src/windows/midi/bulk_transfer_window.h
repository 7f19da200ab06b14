#pragma once

#include <QWidget>

#include "midi/bulk_transfer.h"
#include "library/sent_verifier.h"
#include "session/qt_reply_timer.h"
#include "session/session.h"
#include "windows/session_window.h"

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;

namespace vexlo {

// The bulk transfer window "LDump": both sound banks or the multi bank
// written to the instrument record by record on its timer, with the delay
// between records, Start/Continue, Stop, Exit and the manual part that sends
// one chosen record at a time. Modal; only the timer sends, so it stays
// responsive while a transfer runs. With Verify on, a finished transfer is
// fetched back and compared; records the instrument holds otherwise are
// named and Send Again sends just those (and verifies them again).
class BulkTransferWindow : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  BulkTransferWindow(Session& session, BulkTransfer::Kind kind, QWidget* parent = nullptr);

  // One tick of the timer "Timer1" (tests call it rather than wait).
  void Tick();
  // Start, or Continue after Stop, as the button does.
  void Start();
  BulkTransfer::Kind GetKind() const { return transfer_.GetKind(); }
  // The last check of what was sent (empty before any).
  const SentCheck& LastCheck() const { return verifier_.Check(); }

  // The shown bulk transfer window of `kind`, if any.
  static BulkTransferWindow* Shown(BulkTransfer::Kind kind);

 signals:
  // A transfer went out to its end, and with Verify on was checked
  // (`verified`: LastCheck() tells what was found; a Stop ends it too).
  void TransferEnded(bool verified);

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing stops a running transfer as Stop does.
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowDelay(int x);
  void StopClicked();
  void ExitClicked();
  void ManualClicked();
  void ManualMoved(int v);
  void DumpClicked();
  void SendAgainClicked();
  void VerifyChanged();
  // Busy: a transfer runs or its records are being fetched back.
  bool Busy() const;
  // Timer, buttons, cursor, progress and status as the state asks.
  void ShowState();
  void ShowStep(const BulkTransfer::Step& step);
  void PortFailed(const std::string& status);

  BulkTransfer transfer_;
  unsigned errors_at_start_ = 0;  // the output's error count at Start or Continue
  std::vector<Bytes> sent_;       // the dumps of the transfer under way, to be verified
  QtReplyTimer answer_timer_;
  SentVerifier verifier_;
  QTimer* timer_;
  QLabel* label1_;
  QSlider* hscroll1_;
  QProgressBar* progress_;
  QLabel* status_;
  QPushButton* start_;
  QPushButton* stop_;
  QPushButton* exit_;
  QPushButton* manual_;
  QFrame* manual_part_;
  QSlider* hscroll2_;
  QLabel* manual_text_;
  QPushButton* dump_;
  QCheckBox* verify_;
  QPushButton* again_;
};

}  // namespace vexlo
