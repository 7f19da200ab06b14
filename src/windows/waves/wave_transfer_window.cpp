/*
 * Runs one transfer direction for the wave library's current sequence mode, receiving from or
 * transmitting to the MicroWave, and shows its name, progress and status. Start hands the work to
 * session_.waves, whose listener calls SequenceProgress, SequenceEnded and ModeSet feed the bar
 * and status. After a transmit, the Verify box lets verifier_ fetch each sent dump back and
 * compare it, reporting through VerifyChanged; Send Again resends the dumps left unproven. The
 * window is registered as a listener for its whole lifetime, and closing it stops any verification
 * and returns the mode to kNone.
 */
#include "windows/waves/wave_transfer_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexlo {
namespace {

constexpr int kStatusWidth = 320;

// Removes every '&', so an entry such as "User &Waves" shows as "User Waves".
QString EntryText(const char* entry) { return QString(entry).remove('&'); }

}  // namespace

// verifier_ is given answer_timer_, whose timeout it receives as TimedOut, and it reports each
// change back through VerifyChanged.
WaveTransferWindow::WaveTransferWindow(Direction direction, Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      SessionWindow(*this, session),
      direction_(direction),
      answer_timer_([this] { verifier_.TimedOut(); }),
      verifier_(session.incoming, session.ports.Output(), answer_timer_, [this] { VerifyChanged(); }) {
  const bool receive = direction == Direction::kReceive;
  setObjectName(receive ? "receive" : "transmit");
  setWindowTitle(receive ? "Receive" : "Transmit");

  auto* layout = new QVBoxLayout(this);
  sequence_ = new QLabel(this);
  sequence_->setObjectName("Sequence");
  QFont bold = sequence_->font();
  bold.setBold(true);
  sequence_->setFont(bold);
  layout->addWidget(sequence_);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setTextVisible(false);
  layout->addWidget(progress_);
  status_ = new QLabel(this);
  status_->setObjectName("StatusBar1");
  status_->setFrameShape(QFrame::Panel);
  status_->setFrameShadow(QFrame::Sunken);
  status_->setMinimumWidth(kStatusWidth);
  status_->setWordWrap(true);
  layout->addWidget(status_);
  auto* buttons = new QHBoxLayout;
  start_ = new QPushButton("Start", this);
  start_->setObjectName("Start");
  start_->setToolTip(receive ? "Ask the MicroWave for every item, one after the other"
                             : "Send every item to the MicroWave");
  connect(start_, &QPushButton::clicked, this, &WaveTransferWindow::Start);
  // verify_ and again_ are built only for transmit and stay null when receiving; Verify and
  // VerifyChanged rely on them, and they are reached only through a transmit.
  if (!receive) {
    verify_ = new QCheckBox("Verify", this);
    verify_->setObjectName("Verify");
    verify_->setToolTip("After sending, fetch every item back from the MicroWave and compare it");
    // The box writes the session setting at once, so the choice is kept after the window closes.
    connect(verify_, &QCheckBox::toggled, this,
            [this](bool on) { session_.workspace.settings.verify_transfers = on; });
    buttons->addWidget(verify_);
    again_ = new QPushButton("Send Again", this);
    again_->setObjectName("SendAgain");
    again_->setToolTip("Send the items the MicroWave holds otherwise, then verify them");
    again_->hide();
    connect(again_, &QPushButton::clicked, this, &WaveTransferWindow::SendAgain);
    buttons->addWidget(again_);
  }
  buttons->addStretch();
  buttons->addWidget(start_);
  auto* close = new QPushButton("Close", this);
  close->setObjectName("Close");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*close);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // Paired with RemoveListener in the destructor, so the library never calls back into a destroyed
  // window.
  session_.waves.AddListener(this);
  ShowMode();
}

WaveTransferWindow::~WaveTransferWindow() { session_.waves.RemoveListener(this); }

void WaveTransferWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Opened without the editor choosing: the user waves, which both windows know.
  if (session_.waves.Mode() == WaveSequence::kNone) session_.waves.SetMode(WaveSequence::kUserWaves);
  if (verify_ != nullptr) verify_->setChecked(session_.workspace.settings.verify_transfers != 0);
  ShowMode();
}

void WaveTransferWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Minimising hides the window too, but the transfer goes on.
  if (event->spontaneous()) return;
  // A real close or hide stops verification and clears the mode, so the next showing falls back to
  // the user waves.
  verifier_.Stop();
  session_.waves.SetMode(WaveSequence::kNone);
}

// The new mode is read again from session_.waves inside ShowMode, so the argument is not needed.
void WaveTransferWindow::ModeSet(WaveSequence) {
  if (isVisible()) ShowMode();
}

void WaveTransferWindow::ShowMode() {
  const WaveSequence mode = session_.waves.Mode();
  const WaveSequenceInfo& info = SequenceInfo(mode);
  const bool receive = direction_ == Direction::kReceive;
  // A null entry means the mode offers nothing in this direction: the label and status stay empty
  // and Start stays disabled.
  const char* entry = receive ? info.receive_entry : info.transmit_entry;
  sequence_->setText(entry == nullptr ? QString() : EntryText(entry));
  if (receive) {
    progress_->setRange(info.progress_min, info.progress_max);
  } else {
    progress_->setRange(TransmitRange(mode).min, TransmitRange(mode).max);
  }
  progress_->setValue(progress_->minimum());
  status_->setText(entry == nullptr ? QString() : "Press Start when the MicroWave is connected.");
  // Start is offered only for a real mode with an entry, and only while neither the sequence nor a
  // verification is running.
  start_->setEnabled(mode != WaveSequence::kNone && entry != nullptr && !session_.waves.Running() &&
                     !verifier_.Running());
  if (again_ != nullptr) again_->hide();
}

void WaveTransferWindow::Start() {
  start_->setEnabled(false);
  if (direction_ == Direction::kReceive) {
    session_.waves.StartReceive();
  } else {
    // A check before may have left the bar counting records.
    const ProgressRange range = TransmitRange(session_.waves.Mode());
    progress_->setRange(range.min, range.max);
    std::vector<Bytes> sent = session_.waves.Transmit();
    // Verification needs the dumps Transmit returns; an empty result skips it even when the box is
    // checked.
    if (verify_->isChecked() && !sent.empty()) Verify(std::move(sent));
  }
}

void WaveTransferWindow::Verify(std::vector<Bytes> sent) {
  start_->setEnabled(false);
  again_->hide();
  // The bar switches to counting dumps; for example, 3 sent dumps give a range of 0 to 3, and
  // Start restores the transmit range later.
  progress_->setRange(0, static_cast<int>(sent.size()));
  verifier_.Start(std::move(sent));
  // Called at once so the bar and status show the check's starting state before any answer
  // arrives.
  VerifyChanged();
}

void WaveTransferWindow::VerifyChanged() {
  const SentCheck& check = verifier_.Check();
  if (verifier_.Running()) {
    progress_->setValue(static_cast<int>(check.Checked()));
    status_->setText(QString::fromStdString(check.ProgressText()));
    return;
  }
  progress_->setValue(progress_->maximum());
  status_->setText(QString::fromStdString(check.Sentence()));
  // Send Again appears only when at least one dump could not be confirmed.
  again_->setVisible(!check.Unproven().empty());
  start_->setEnabled(true);
}

void WaveTransferWindow::SendAgain() {
  if (verifier_.Running()) return;
  // The unproven dumps are copied before Verify restarts the verifier with them.
  const std::vector<Bytes> again = verifier_.Check().Unproven();
  for (const Bytes& dump : again) session_.ports.Output().SendSysex(dump);
  Verify(again);
}

void WaveTransferWindow::SequenceProgress(int progress, const std::string& status) {
  // Progress reports are ignored while the window is hidden.
  if (!isVisible()) return;
  progress_->setValue(progress);
  status_->setText(QString::fromStdString(status));
}

void WaveTransferWindow::SequenceEnded(SequenceEnd end, const std::string& text) {
  if (!isVisible()) return;
  start_->setEnabled(!verifier_.Running());
  // With no answer the window stays open, so the user can try Start again.
  if (end == SequenceEnd::kNoAnswer) {
    status_->setText(QString::fromStdString(text));
    session_.messages.ShowMessage(text);
    return;
  }
  // A finished transmit leaves the window open; a finished receive shows its text, if there is
  // any, and closes.
  if (end != SequenceEnd::kFinished || direction_ == Direction::kTransmit) return;
  if (!text.empty()) session_.messages.ShowMessage(text);
  close();
}

}  // namespace vexlo
