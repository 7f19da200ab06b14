/*
 * Loads a .syx file with Load, which reads and parses it and hands its messages to a
 * SysexFileSender. A QTimer then drives that sender, and its interval follows the delay slider
 * that this window shares with the bulk transfer through the workspace. Start records the output
 * port's error count and starts the sender. Each Tick first checks that count, then asks the
 * sender for one step and shows its status and progress. ShowState is the one place that starts or
 * stops the timer and sets the buttons from the sender's state, so each state change is followed
 * by a call to it.
 */
#include "windows/midi/send_sysex_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "core/file_io.h"
#include "library/file_commands.h"
#include "midi/ports/port_set.h"
#include "midi/sysex_file.h"
#include "widgets/named_button.h"
#include "widgets/slider.h"
#include "widgets/transfer_delay.h"

namespace vexlo {

namespace {

// Only the name, without its directory, is shown in the label and later in "Sent <name> (...)" on
// the status line.
QString FromPath(const std::filesystem::path& path) { return QString::fromStdString(path.filename().string()); }

}  // namespace

SendSysexWindow::SendSysexWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session) {
  setObjectName("SendSysex");
  setWindowTitle("Send SysEx File");

  // The timer exists before the slider is connected, because the slider's valueChanged handler
  // sets its interval.
  timer_ = new QTimer(this);
  file_ = new QLabel("No file chosen", this);
  file_->setObjectName("File");
  // A long file name is cut rather than widening the window; its tool tip holds the whole path.
  file_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  delay_ = new QLabel(this);
  delay_->setObjectName("Delay");
  delay_slider_ = new Slider(Qt::Horizontal, this);
  delay_slider_->setObjectName("DelaySlider");
  // The range is in the delay's steps; ShowTransferDelay turns a step count into the label's text
  // and the interval it returns.
  delay_slider_->setRange(10, 300);
  delay_slider_->setToolTip("Delay between two messages, as in the bulk transfer");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("Progress");
  status_ = new QLabel(this);
  status_->setObjectName("Status");
  status_->setFrameShape(QFrame::Panel);
  status_->setFrameShadow(QFrame::Sunken);
  status_->setMargin(2);
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The minimum width fits the longest expected status text plus 12 pixels for frame and margin.
  // With the horizontal policy Ignored, this width and not the text decides the label's size, so
  // the fixed-size window does not jump as status texts change.
  status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(
                               "Stopped before message 30000 of 30000 (65545 bytes): the MIDI output is closed") +
                           12);
  choose_ = NamedButton(this, "Choose", "Choose &File…", "Choose a .syx file and send it");
  start_ = NamedButton(this, "Start", "Start", "Send the file's messages, one per delay");
  stop_ = NamedButton(this, "Stop", "Stop", "Pause the sending; while paused, start again from the first message");
  close_ = NamedButton(this, "Close", "Close");

  auto* delay_row = new QHBoxLayout;
  delay_row->addWidget(delay_);
  delay_row->addWidget(delay_slider_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(choose_);
  buttons->addWidget(start_);
  buttons->addWidget(stop_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file_);
  layout->addLayout(delay_row);
  layout->addWidget(progress_);
  layout->addWidget(status_);
  layout->addLayout(buttons);
  // The window's size follows its layout's size hint, so the labels' minimum widths set its width.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(timer_, &QTimer::timeout, this, &SendSysexWindow::Tick);
  // Moving the slider writes the shared workspace value, which the bulk transfer window also uses,
  // and sets the timer's interval at once.
  connect(delay_slider_, &QSlider::valueChanged, this, [this](int x) {
    session_.workspace.transfer_delay_steps = x;
    timer_->setInterval(ShowTransferDelay(*delay_, x));
  });
  connect(choose_, &QPushButton::clicked, this, &SendSysexWindow::ChooseFile);
  connect(start_, &QPushButton::clicked, this, &SendSysexWindow::Start);
  connect(stop_, &QPushButton::clicked, this, &SendSysexWindow::StopClicked);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*close_);

  // setValue emits valueChanged only when the value differs from the slider's current one (10
  // after setRange), so the interval is set explicitly on the next line as well.
  delay_slider_->setValue(session_.workspace.transfer_delay_steps);
  timer_->setInterval(ShowTransferDelay(*delay_, delay_slider_->value()));
  // Sets the timer and buttons from the sender as constructed, with no file loaded; a count of 0
  // keeps Start disabled.
  ShowState();
}

// A window that exists but is hidden is not returned; the first visible one among the top-level
// widgets wins.
SendSysexWindow* SendSysexWindow::Shown() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<SendSysexWindow*>(widget);
    if (window != nullptr && window->isVisible()) return window;
  }
  return nullptr;
}

// The slider's handler runs only if the stored delay differs from the slider's value.
void SendSysexWindow::showEvent(QShowEvent* event) {
  // The bulk transfer window may have changed the delay.
  delay_slider_->setValue(session_.workspace.transfer_delay_steps);
  QWidget::showEvent(event);
}

// Only a running transfer is stopped; a paused or idle one is left as it is.
void SendSysexWindow::closeEvent(QCloseEvent* event) {
  if (sender_.GetState() == SysexFileSender::State::kRunning) StopClicked();
  QWidget::closeEvent(event);
}

void SendSysexWindow::ChooseFile() {
  // No dialog while sending, since loading would replace sender_ in the middle of a transfer.
  if (sender_.GetState() == SysexFileSender::State::kRunning) return;
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kOpen;
  request.title = "Send SysEx File";
  request.filter = "Sysex (*.syx)|*.syx|All files (*.*)|*.*|";
  request.default_extension = "syx";
  const auto path = FileDialogSteps(session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(),
                                    session_.workspace.work_dir, request);
  // A cancelled dialog sends nothing; a file that Load refuses is not started either.
  if (path && Load(*path)) Start();
}

// The file is read and parsed whole before sender_ is replaced, so a refused file leaves the
// previous messages, name, labels and progress untouched.
bool SendSysexWindow::Load(const std::filesystem::path& path) {
  if (sender_.GetState() == SysexFileSender::State::kRunning) return false;
  const std::string name = path.filename().string();
  const std::optional<Bytes> contents = ReadWholeFile(path);
  if (!contents) {
    session_.messages.ShowMessage(name + " could not be read.");
    return false;
  }
  SysexFileMessages parsed = ParseSysexFile(*contents);
  // A bad offset means the bytes are not whole messages back to back; SysexFileRefusal builds the
  // message text from the parse result.
  if (parsed.bad_offset) {
    session_.messages.ShowMessage(SysexFileRefusal(name, parsed));
    return false;
  }
  const std::size_t count = parsed.messages.size();
  sender_ = SysexFileSender(std::move(parsed.messages));
  file_name_ = FromPath(path);
  // For example "song.syx: 1 message, 200 bytes", or "messages" for any other count, including 0;
  // the byte count is the file's size.
  file_->setText(QString("%1: %2 %3, %4 bytes")
                     .arg(file_name_)
                     .arg(count)
                     .arg(count == 1 ? "message" : "messages")
                     .arg(contents->size()));
  file_->setToolTip(QString::fromStdString(path.string()));
  // The bar's range is the message count, so step.sent can be shown as its value directly; an
  // empty file gives the range 0..0.
  progress_->setRange(0, static_cast<int>(count));
  progress_->setValue(0);
  status_->clear();
  ShowState();
  return true;
}

void SendSysexWindow::Start() {
  // The port's error counter only grows; Tick compares against this snapshot, so errors from
  // before this Start or Continue do not stop the transfer.
  errors_at_start_ = session_.ports.OutputErrors();
  sender_.Start();
  ShowState();
}

// After Stop the sender is either idle, and progress and status are cleared, or paused, and the
// status tells how far it got, e.g. "Stopped after 40 of 120 messages".
void SendSysexWindow::StopClicked() {
  sender_.Stop();
  if (sender_.GetState() == SysexFileSender::State::kIdle) {
    progress_->setValue(0);
    status_->clear();
  } else {
    status_->setText(QString("Stopped after %1 of %2 messages").arg(sender_.Sent()).arg(sender_.Count()));
  }
  ShowState();
}

void SendSysexWindow::Tick() {
  // An error the port reported since the start means the messages go nowhere.
  if (sender_.GetState() == SysexFileSender::State::kRunning && session_.ports.OutputErrors() != errors_at_start_) {
    sender_.Stop();
    ShowState();
    status_->setText("Stopped: the MIDI output reported an error");
    return;
  }
  // The sender decides what a tick does. kNothing leaves the window untouched; every other step
  // carries a status text and the count sent so far.
  const SysexFileSender::Step step = sender_.Tick(session_.ports.Output());
  if (step.what == SysexFileSender::Step::What::kNothing) return;
  status_->setText(QString::fromStdString(step.status));
  progress_->setValue(static_cast<int>(step.sent));
  // On finishing, the session's status line gets e.g. "Sent song.syx (120 messages)".
  if (step.what == SysexFileSender::Step::What::kFinished) {
    session_.observers.StatusText("Sent " + file_name_.toStdString() + " (" + std::to_string(step.sent) +
                                  " messages)");
  }
  if (step.what == SysexFileSender::Step::What::kPortClosed) {
    // A closed output is also shown as a message, with the output tag and a line break before the
    // sender's status text.
    session_.messages.ShowMessage(std::string(kOutputTag) + kLineBreak + step.status);
  }
  // A plain kSent keeps the sender running, so only the other outcomes need the timer and buttons
  // updated.
  if (step.what != SysexFileSender::Step::What::kSent) ShowState();
}

// The timer runs exactly while the sender runs. Start is enabled when not running and there are
// messages, and reads Continue while paused. Stop is enabled in every state but idle, so it stays
// enabled while paused.
void SendSysexWindow::ShowState() {
  const SysexFileSender::State state = sender_.GetState();
  const bool running = state == SysexFileSender::State::kRunning;
  if (running) {
    timer_->start();
  } else {
    timer_->stop();
  }
  choose_->setEnabled(!running);
  start_->setEnabled(!running && sender_.Count() != 0);
  start_->setText(state == SysexFileSender::State::kPaused ? "Continue" : "Start");
  stop_->setEnabled(state != SysexFileSender::State::kIdle);
}

}  // namespace vexlo
