/*
 * Records SysEx sent by the instrument into a chosen .syx file. Record adds the recorder as a
 * taker on the session's incoming messages, and the recorder calls ShowCount as data arrives. End
 * removes the taker and writes what came, atomically; a failed write leaves the recording unsaved,
 * so Save As can try another file. Two flags drive the buttons: recording_ enables Stop and
 * disables Record, and unsaved_ shows Save As only while not recording. Closing while recording
 * ends and writes without dialogs, and the destructor removes the taker if recording is still on.
 */
#include "windows/midi/receive_sysex_window.h"

#include <iostream>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/file_io.h"
#include "library/file_commands.h"
#include "widgets/named_button.h"

namespace vexlo {

namespace {

FileDialogRequest SaveRequest(const char* title) {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kSave;
  request.title = title;
  request.filter = "Sysex (*.syx)|*.syx|";
  request.default_extension = "syx";
  return request;
}

// 1 gives "1 message"; 0 and 3 give "0 messages" and "3 messages".
std::string Counted(std::size_t count) { return std::to_string(count) + (count == 1 ? " message" : " messages"); }

}  // namespace

ReceiveSysexWindow::ReceiveSysexWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), recorder_([this] { ShowCount(); }) {
  setObjectName("ReceiveSysex");
  setWindowTitle("Receive SysEx To File");

  file_ = new QLabel("No file chosen", this);
  file_->setObjectName("File");
  // A long file name is cut rather than widening the window; its tool tip holds the whole path.
  file_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  count_ = new QLabel(this);
  count_->setObjectName("Count");
  status_ = new QLabel("Start a dump on the instrument's panel while recording", this);
  status_->setObjectName("Status");
  status_->setFrameShape(QFrame::Panel);
  status_->setFrameShadow(QFrame::Sunken);
  status_->setMargin(2);
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Wide enough for the longest status text with a 16-character file name, plus 12 pixels for the
  // frame and margin.
  status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(
                               "Nothing was received from the instrument: WWWWWWWWWWWWWWWW.syx was not written") +
                           12);
  record_ =
      NamedButton(this, "Record", "&Record To…", "Choose a .syx file and record into it what the instrument sends");
  stop_ = NamedButton(this, "Stop", "Stop", "End the recording and write the file");
  save_as_ = NamedButton(this, "SaveAs", "Save &As…", "Write the recording into another file");
  close_ = NamedButton(this, "Close", "Close");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(record_);
  buttons->addWidget(stop_);
  buttons->addWidget(save_as_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file_);
  layout->addWidget(count_);
  layout->addWidget(status_);
  layout->addLayout(buttons);
  // The window takes the size its contents ask for and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(record_, &QPushButton::clicked, this, &ReceiveSysexWindow::ChooseFile);
  connect(stop_, &QPushButton::clicked, this, &ReceiveSysexWindow::Stop);
  connect(save_as_, &QPushButton::clicked, this, &ReceiveSysexWindow::SaveAs);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*close_);
  ShowCount();
  ShowState();
}

// The first visible window of this class among the top-level widgets, or nullptr when none is
// shown.
ReceiveSysexWindow* ReceiveSysexWindow::Shown() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<ReceiveSysexWindow*>(widget);
    if (window != nullptr && window->isVisible()) return window;
  }
  return nullptr;
}

ReceiveSysexWindow::~ReceiveSysexWindow() {
  // The recorder is a member, so it must stop being a taker before it is destroyed.
  if (recording_) session_.incoming.RemoveTaker(recorder_);
}

void ReceiveSysexWindow::closeEvent(QCloseEvent* event) {
  // Ends without dialogs: failures go to the status line and standard error.
  if (recording_) End(false);
  QWidget::closeEvent(event);
}

void ReceiveSysexWindow::ChooseFile() {
  if (recording_) return;
  // An unsaved earlier recording is let go only after the user agrees.
  if (unsaved_ && !session_.messages.Ask("The last recording (" + Counted(recorder_.Count()) +
                                         ") is not saved. Record anew and let it go?")) {
    return;
  }
  const auto path = FileDialogSteps(session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(),
                                    session_.workspace.work_dir, SaveRequest("Receive SysEx To File"));
  if (path) Record(*path);
}

void ReceiveSysexWindow::Record(const std::filesystem::path& path) {
  if (recording_) return;
  path_ = path;
  // The previous recording is cleared before the taker is added, so the count starts at 0.
  recorder_.Clear();
  unsaved_ = false;
  recording_ = true;
  session_.incoming.AddTaker(recorder_);
  file_->setText(QString::fromStdString(path.filename().string()));
  file_->setToolTip(QString::fromStdString(path.string()));
  status_->setText("Recording: start a dump on the instrument's panel, then Stop");
  ShowCount();
  ShowState();
}

// Returns true only when something was recorded and written; tell chooses message boxes over quiet
// reporting.
bool ReceiveSysexWindow::End(bool tell) {
  if (!recording_) return false;
  session_.incoming.RemoveTaker(recorder_);
  recording_ = false;
  ShowState();
  // With nothing recorded, no file is written and nothing is left to save.
  if (recorder_.Count() == 0) {
    const std::string text =
        "Nothing was received from the instrument: " + path_.filename().string() + " was not written";
    status_->setText(QString::fromStdString(text));
    if (tell) session_.messages.ShowMessage(text + ".");
    return false;
  }
  // Set before Write, so a failed write keeps the recording for Save As.
  unsaved_ = true;
  return Write(tell);
}

bool ReceiveSysexWindow::Write(bool tell) {
  if (!WriteFileAtomically(path_, recorder_.Recorded())) {
    status_->setText("Not saved: Save As writes the recording into another file");
    if (tell) {
      session_.messages.ShowMessage(std::string(kFileNotWritten) + kLineBreak + path_.string());
    } else {
      // Without tell, the failure goes to standard error rather than to a dialog.
      std::cerr << "vexlo: the recorded SysEx could not be written to " << path_.string() << "\n";
    }
    ShowState();
    return false;
  }
  unsaved_ = false;
  const std::string done = "Saved " + Counted(recorder_.Count()) + " (" + std::to_string(recorder_.Recorded().size()) +
                           " bytes) to " + path_.filename().string();
  status_->setText(QString::fromStdString(done));
  session_.observers.StatusText(done);
  ShowState();
  return true;
}

void ReceiveSysexWindow::SaveAs() {
  // Only a finished recording that is not yet saved can be written elsewhere.
  if (recording_ || !unsaved_) return;
  const auto path = FileDialogSteps(session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(),
                                    session_.workspace.work_dir, SaveRequest("Save the Recorded SysEx As"));
  if (!path) return;
  path_ = *path;
  file_->setText(QString::fromStdString(path_.filename().string()));
  file_->setToolTip(QString::fromStdString(path_.string()));
  Write(true);
}

void ReceiveSysexWindow::ShowCount() {
  count_->setText(QString::fromStdString(Counted(recorder_.Count()) + ", " +
                                         std::to_string(recorder_.Recorded().size()) + " bytes"));
}

void ReceiveSysexWindow::ShowState() {
  record_->setEnabled(!recording_);
  stop_->setEnabled(recording_);
  // Save As shows only for a kept, unwritten recording once recording has stopped.
  save_as_->setVisible(unsaved_ && !recording_);
}

}  // namespace vexlo
