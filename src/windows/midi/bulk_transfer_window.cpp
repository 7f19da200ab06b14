/*
 * Drives a bulk write of banks to the instrument from a QTimer: each Tick asks BulkTransfer for
 * the next step, shows its status and progress, and keeps every sent dump in sent_. When the
 * transfer finishes with Verify checked, those dumps pass to SentVerifier, whose callback
 * VerifyChanged reports the result, shows Send Again for unproven records and emits TransferEnded.
 * ShowState runs after every state change and is the one place that starts or stops the timer and
 * enables the buttons, so the timer runs only while the transfer is in its running state. The
 * manual part sends single records on click, outside the timer.
 */
#include "windows/midi/bulk_transfer_window.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "core/message_sink.h"
#include "midi/ports/port_set.h"
#include "widgets/named_button.h"
#include "widgets/slider.h"
#include "widgets/transfer_delay.h"

namespace vexlo {

namespace {

// Builds the project's Slider with an object name, so it can be found by that name, and with the
// given inclusive range.
QSlider* NamedSlider(QWidget* parent, const char* name, int min, int max) {
  auto* slider = new Slider(Qt::Horizontal, parent);
  slider->setObjectName(name);
  slider->setRange(min, max);
  return slider;
}

}  // namespace

// answer_timer_ is declared, and so built, before verifier_, which is handed it; its lambda only
// reaches verifier_ when the timer fires, after construction.
BulkTransferWindow::BulkTransferWindow(Session& session, BulkTransfer::Kind kind, QWidget* parent)
    : QWidget(parent, Qt::Window),
      SessionWindow(*this, session),
      transfer_(kind),
      answer_timer_([this] { verifier_.TimedOut(); }),
      verifier_(session.incoming, session.ports.Output(), answer_timer_, [this] { VerifyChanged(); }) {
  setObjectName("LDump");
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(kind == BulkTransfer::Kind::kSounds ? " Sound Banks Dump" : " Multi Banks Dump");

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  hscroll1_ = NamedSlider(this, "HScroll1", 10, 300);
  hscroll1_->setToolTip("Delay between two records");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setTextVisible(false);
  status_ = new QLabel(this);
  status_->setObjectName("Status");
  status_->setFrameShape(QFrame::Panel);
  status_->setFrameShadow(QFrame::Sunken);
  status_->setMargin(2);
  status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance("Sending Bn:1 Snd:127 / WWWWWWWWWWWWWWWW") + 12);
  start_ = NamedButton(this, "SSCommand2", "Start", "Write the banks into the instrument, one record per delay");
  stop_ =
      NamedButton(this, "SSCommand1", "Stop", "Pause the transfer; while paused, start again from the first record");
  exit_ = NamedButton(this, "SSCommand3", "Exit");
  manual_ = NamedButton(this, "SSCommand4", "Manual Dumping", "Send chosen records one at a time");
  verify_ = new QCheckBox("Verify", this);
  verify_->setObjectName("Verify");
  verify_->setToolTip("After the transfer, fetch every record back from the instrument and compare it");
  again_ =
      NamedButton(this, "SendAgain", "Send Again", "Send the records the instrument holds otherwise, then verify them");
  again_->hide();

  manual_part_ = new QFrame(this);
  manual_part_->setObjectName("ManualPart");
  manual_part_->setFrameShape(QFrame::StyledPanel);
  hscroll2_ = NamedSlider(manual_part_, "HScroll2", 0, transfer_.ManualMaximum());
  manual_text_ = new QLabel(manual_part_);
  manual_text_->setObjectName("ManualText");
  dump_ = NamedButton(manual_part_, "SSCommand5", "Click to Dump", "Send this record, then choose the next");
  auto* manual_layout = new QGridLayout(manual_part_);
  manual_layout->addWidget(hscroll2_, 0, 0, 1, 2);
  manual_layout->addWidget(manual_text_, 1, 0);
  manual_layout->addWidget(dump_, 1, 1);
  manual_part_->hide();

  auto* delay_row = new QHBoxLayout;
  delay_row->addWidget(label1_);
  delay_row->addWidget(hscroll1_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(stop_);
  buttons->addWidget(manual_);
  buttons->addWidget(verify_);
  buttons->addWidget(again_);
  buttons->addStretch();
  buttons->addWidget(exit_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(delay_row);
  layout->addWidget(progress_);
  layout->addWidget(status_);
  layout->addLayout(buttons);
  layout->addWidget(manual_part_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The texts that change with every record get a fixed size that holds any of
  // them: a new text then neither resizes the window nor lays it out again.
  const QMargins frame = manual_layout->contentsMargins();
  // The room the manual text loses in its row: the grid spacing, the Dump button, the grid margins
  // and the frame on both sides.
  const int beside_text = manual_layout->horizontalSpacing() + dump_->sizeHint().width() + frame.left() +
                          frame.right() + 2 * manual_part_->frameWidth();
  const int text_width = fontMetrics().horizontalAdvance("Send - Bn:1 Snd:127 / WWWWWWWWWWWWWWWW") + 12;
  // The shared width is the larger of two: the width the rest of the layout already asks for
  // inside its margins, or the sample text plus what sits beside it, so neither row is cut off.
  const int width = std::max(layout->sizeHint().width() - layout->contentsMargins().left() -
                                 layout->contentsMargins().right(),
                             text_width + beside_text);
  status_->setFixedSize(width, status_->sizeHint().height());
  // The manual text gets what is left once the button and margins are taken away, so both texts
  // end at the same right edge.
  manual_text_->setFixedSize(width - beside_text, manual_text_->sizeHint().height());

  connect(timer_, &QTimer::timeout, this, &BulkTransferWindow::Tick);
  connect(hscroll1_, &QSlider::valueChanged, this, &BulkTransferWindow::ShowDelay);
  connect(start_, &QPushButton::clicked, this, &BulkTransferWindow::Start);
  connect(stop_, &QPushButton::clicked, this, &BulkTransferWindow::StopClicked);
  connect(exit_, &QPushButton::clicked, this, &BulkTransferWindow::ExitClicked);
  SetCloseButton(*exit_);
  connect(manual_, &QPushButton::clicked, this, &BulkTransferWindow::ManualClicked);
  connect(hscroll2_, &QSlider::valueChanged, this, &BulkTransferWindow::ManualMoved);
  connect(dump_, &QPushButton::clicked, this, &BulkTransferWindow::DumpClicked);
  connect(again_, &QPushButton::clicked, this, &BulkTransferWindow::SendAgainClicked);
  connect(verify_, &QCheckBox::toggled, this, [this](bool on) { session_.workspace.settings.verify_transfers = on; });

  // setRange put the slider at 10, so a stored delay of 10 emits no valueChanged; ShowDelay is
  // called directly so the timer interval and the label are always set.
  hscroll1_->setValue(session_.workspace.transfer_delay_steps);
  ShowDelay(hscroll1_->value());
  progress_->setRange(0, transfer_.ProgressMaximum());
  ShowState();
}

void BulkTransferWindow::showEvent(QShowEvent* event) {
  // The records may have changed since the last showing, and the other
  // bulk transfer window may have changed Verify.
  ManualMoved(hscroll2_->value());
  // The other transfer windows may have changed the delay.
  hscroll1_->setValue(session_.workspace.transfer_delay_steps);
  verify_->setChecked(session_.workspace.settings.verify_transfers != 0);
  QWidget::showEvent(event);
}

void BulkTransferWindow::closeEvent(QCloseEvent* event) {
  if (transfer_.GetState() == BulkTransfer::State::kRunning || verifier_.Running()) StopClicked();
  QWidget::closeEvent(event);
}

void BulkTransferWindow::ShowDelay(int x) {
  session_.workspace.transfer_delay_steps = x;
  // The interval is the value ShowTransferDelay returns, and that call also writes the delay text
  // into label1_.
  timer_->setInterval(ShowTransferDelay(*label1_, x));
}

// Searches all top-level widgets, so a window of the given kind is found whatever its parent;
// hidden windows are passed over.
BulkTransferWindow* BulkTransferWindow::Shown(BulkTransfer::Kind kind) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<BulkTransferWindow*>(widget);
    if (window != nullptr && window->isVisible() && window->GetKind() == kind) return window;
  }
  return nullptr;
}

void BulkTransferWindow::Start() {
  if (verifier_.Running()) return;
  // Read before transfer_.Start changes the state: only a start from idle clears the kept dumps,
  // Send Again and the progress, while Continue from a pause keeps them so the dumps to verify
  // span the whole transfer.
  const bool from_first = transfer_.GetState() == BulkTransfer::State::kIdle;
  // Taken at Continue too, so an error count that changed while paused does not stop the resumed
  // transfer on its first tick.
  errors_at_start_ = session_.ports.OutputErrors();
  transfer_.Start();
  if (from_first) {
    sent_.clear();
    again_->hide();
    status_->setToolTip({});
    progress_->setRange(0, transfer_.ProgressMaximum());
    progress_->setValue(0);
  }
  ShowState();
}

void BulkTransferWindow::SendAgainClicked() {
  if (Busy()) return;
  sent_.clear();
  again_->hide();
  status_->setToolTip({});
  // Only the records the last check left unproven are sent, and the progress range is read again
  // after StartAgain.
  transfer_.StartAgain(verifier_.Check().Unproven());
  progress_->setRange(0, transfer_.ProgressMaximum());
  progress_->setValue(0);
  errors_at_start_ = session_.ports.OutputErrors();
  ShowState();
}

void BulkTransferWindow::StopClicked() {
  // While records are being fetched back, Stop ends the check only; VerifyChanged then shows the
  // partial result and emits TransferEnded(true).
  if (verifier_.Running()) {
    verifier_.Stop();
    VerifyChanged();
    return;
  }
  transfer_.Stop();
  // If the stop left the transfer idle, progress and status are cleared; a paused transfer keeps
  // them for Continue.
  if (transfer_.GetState() == BulkTransfer::State::kIdle) {
    progress_->setValue(0);
    status_->clear();
  }
  ShowState();
}

void BulkTransferWindow::ExitClicked() {
  if (transfer_.GetState() == BulkTransfer::State::kRunning || verifier_.Running()) StopClicked();
  close();
}

void BulkTransferWindow::ManualClicked() {
  // Toggles the manual part and returns its slider to the first record; ManualMoved is called
  // directly because setValue(0) emits nothing when the slider is already at 0.
  manual_part_->setVisible(!manual_part_->isVisible());
  hscroll2_->setValue(0);
  ManualMoved(0);
}

void BulkTransferWindow::ManualMoved(int v) {
  manual_text_->setText(QString::fromStdString(transfer_.ManualText(session_.workspace, v)));
}

void BulkTransferWindow::DumpClicked() {
  const BulkTransfer::Step step = transfer_.SendManual(session_.workspace, session_.ports.Output(), hscroll2_->value());
  if (step.what == BulkTransfer::Step::What::kPortClosed) {
    PortFailed(step.status);
    return;
  }
  ShowStep(step);
  const int v = hscroll2_->value();
  // Moves to the next record, wrapping from the maximum back to 0; the valueChanged this emits
  // updates the manual text through ManualMoved.
  hscroll2_->setValue(v >= hscroll2_->maximum() ? 0 : v + 1);
}

void BulkTransferWindow::Tick() {
  // An error the port reported since the start means the records go nowhere.
  if (transfer_.GetState() == BulkTransfer::State::kRunning && session_.ports.OutputErrors() != errors_at_start_) {
    transfer_.Stop();
    ShowState();
    status_->setText("Stopped: the MIDI output reported an error");
    return;
  }
  const BulkTransfer::Step step = transfer_.Tick(session_.workspace, session_.ports.Output());
  switch (step.what) {
    case BulkTransfer::Step::What::kSent:
      // Only non-empty dumps are kept for verification, though the step's status and progress are
      // shown either way.
      if (!step.dump.empty()) sent_.push_back(step.dump);
      ShowStep(step);
      break;
    case BulkTransfer::Step::What::kNothing:
      break;
    case BulkTransfer::Step::What::kFinished:
      progress_->setValue(0);
      status_->clear();
      // With Verify checked and something sent, the bar is rescaled to count records checked, and
      // the dumps move into the verifier; sent_ is cleared afterwards because a moved-from vector
      // has no guaranteed contents.
      if (verify_->isChecked() && !sent_.empty()) {
        progress_->setRange(0, static_cast<int>(sent_.size()));
        verifier_.Start(std::move(sent_));
        sent_.clear();
        VerifyChanged();
      } else {
        emit TransferEnded(false);
      }
      ShowState();
      break;
    case BulkTransfer::Step::What::kPortClosed:
      // ShowState runs first, so the timer and buttons already reflect the stopped transfer when
      // the failure is reported.
      ShowState();
      PortFailed(step.status);
      break;
  }
}

void BulkTransferWindow::VerifyChanged() {
  const SentCheck& check = verifier_.Check();
  if (verifier_.Running()) {
    // While the check runs, the bar counts checked records against the range Tick set from the
    // number of dumps.
    progress_->setValue(static_cast<int>(check.Checked()));
    status_->setText(QString::fromStdString(check.ProgressText()));
    return;
  }
  progress_->setValue(0);
  // The status keeps its size: a long list of records is read in full in its tip.
  status_->setText(QString::fromStdString(check.Sentence()));
  status_->setToolTip(status_->text());
  // Send Again appears only when the check left records unproven, since SendAgainClicked resends
  // exactly those.
  again_->setVisible(!check.Unproven().empty());
  ShowState();
  emit TransferEnded(true);
}

bool BulkTransferWindow::Busy() const {
  return transfer_.GetState() == BulkTransfer::State::kRunning || verifier_.Running();
}

void BulkTransferWindow::ShowStep(const BulkTransfer::Step& step) {
  status_->setText(QString::fromStdString(step.status));
  progress_->setValue(step.progress);
}

void BulkTransferWindow::PortFailed(const std::string& status) {
  status_->setText(QString::fromStdString(status));
  // The failure goes both to the status and, under the output tag, to the session's message sink.
  session_.messages.ShowMessage(std::string(kOutputTag) + kLineBreak + status);
}

void BulkTransferWindow::ShowState() {
  const BulkTransfer::State state = transfer_.GetState();
  const bool running = state == BulkTransfer::State::kRunning;
  // The timer ticks only in the running state, so pausing, finishing or a failure stops all
  // automatic sends.
  if (running) {
    timer_->start();
  } else {
    timer_->stop();
  }
  start_->setEnabled(!Busy());
  start_->setText(state == BulkTransfer::State::kPaused ? "Continue" : "Start");
  // Stop stays enabled in any state but idle and while verifying, so a paused transfer can still
  // be stopped.
  stop_->setEnabled(state != BulkTransfer::State::kIdle || verifier_.Running());
  again_->setEnabled(!Busy());
  if (Busy()) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

}  // namespace vexlo
