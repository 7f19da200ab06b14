/*
 * Builds and runs the MIDI monitor window: filter boxes and a search field on top, the message
 * list over a details pane, copy and save buttons below, and counts in the status bar. A frame
 * timer runs only while the window is shown and not paused. Each frame pulls one batch from the
 * session's capture into the MidiMonitorModel, starting at the model's Next position, and keeps
 * the list at its end when it was there. Filter controls build a fresh MonitorFilter and reset the
 * model. The selection drives the details pane and the copy and save actions, which read rows by
 * their shown-row index.
 */
#include "windows/midi/midi_monitor_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/file_io.h"
#include "library/file_commands.h"
#include "widgets/named_button.h"

namespace vexlo {

namespace {

// In the order of MessageClass.
constexpr const char* kKindCaptions[kMessageClassCount] = {
    "&Parameter changes", "&Dumps", "&Requests", "&Notes && controllers", "Real-&time", "&Errors", "Ot&her"};
// Object names for the class boxes, in the same order as kKindCaptions.
constexpr const char* kKindNames[kMessageClassCount] = {"ParameterChanges", "Dumps",  "Requests", "Channel",
                                                        "Realtime",         "Errors", "Other"};

// Every box starts checked; no filter is built from the boxes until one of them is toggled.
QCheckBox* Check(const QString& caption, const QString& name, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setChecked(true);
  return box;
}

}  // namespace

MidiMonitorWindow::MidiMonitorWindow(Session& session, QWidget* parent)
    : QMainWindow(parent), SessionWindow(*this, session) {
  setObjectName("MIDIMONITOR");
  setWindowTitle("MIDI Monitor");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* kinds = new QHBoxLayout;
  incoming_ = Check("&In", "In", central);
  outgoing_ = Check("&Out", "Out", central);
  kinds->addWidget(incoming_);
  kinds->addWidget(outgoing_);
  kinds->addSpacing(16);
  // One box per MessageClass, indexed like the enum, so FilterChanged can copy kinds_[k] straight
  // into filter.kinds[k].
  for (std::size_t k = 0; k < kMessageClassCount; ++k) {
    kinds_[k] = Check(kKindCaptions[k], kKindNames[k], central);
    kinds->addWidget(kinds_[k]);
  }
  kinds->addStretch(1);
  layout->addLayout(kinds);

  auto* tools = new QHBoxLayout;
  search_ = new QLineEdit(central);
  search_->setObjectName("Search");
  search_->setPlaceholderText("Words in the meaning, the port or the bytes");
  search_->setClearButtonEnabled(true);
  auto* search_label = new QLabel("&Search:", central);
  search_label->setBuddy(search_);
  pause_ = NamedButton(central, "Pause", "P&ause");
  pause_->setCheckable(true);
  pause_->setToolTip("Holds the list still; messages go on being kept and show when it runs again");
  auto* clear = NamedButton(central, "Clear", "C&lear");
  clear->setToolTip("Forgets every message kept so far");
  tools->addWidget(search_label);
  tools->addWidget(search_, 1);
  tools->addWidget(pause_);
  tools->addWidget(clear);
  layout->addLayout(tools);

  model_ = new MidiMonitorModel(this);
  list_ = new QTreeView(central);
  list_->setObjectName("Messages");
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setTabKeyNavigation(false);
  list_->setWordWrap(false);
  // A fixed-width font makes hex bytes and times line up; the details pane uses it too.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  list_->setFont(fixed);
  QHeaderView* header = list_->header();
  header->setStretchLastSection(true);
  // Column widths are counted in digit widths of this font, so the Bytes column holds 52 digits;
  // Meaning takes the rest as the stretched last section.
  const int digit = list_->fontMetrics().horizontalAdvance('0');
  header->resizeSection(MidiMonitorModel::kTime, digit * 12);
  header->resizeSection(MidiMonitorModel::kPort, digit * 16);
  header->resizeSection(MidiMonitorModel::kBytes, digit * 52);

  // A long SysEx is folded in the list; the selected message shows whole here.
  details_ = new QPlainTextEdit(central);
  details_->setObjectName("Details");
  details_->setReadOnly(true);
  details_->setTabChangesFocus(true);
  details_->setFont(fixed);
  details_->setPlaceholderText("The bytes of the selected message, whole");
  auto* split = new QSplitter(Qt::Vertical, central);
  split->addWidget(list_);
  split->addWidget(details_);
  split->setStretchFactor(0, 4);
  split->setStretchFactor(1, 1);
  layout->addWidget(split, 1);

  auto* actions = new QHBoxLayout;
  auto* copy_hex = NamedButton(central, "CopyHex", "Copy as He&x");
  copy_hex->setToolTip("The selected messages' bytes, one message a line (Ctrl+Shift+C)");
  auto* copy_text = NamedButton(central, "CopyText", "&Copy as Text");
  copy_text->setToolTip("The selected lines as the list shows them (Ctrl+C)");
  auto* save = NamedButton(central, "SaveSysex", "Sa&ve Selected SysEx As…");
  save->setToolTip("The selected SysEx messages back to back in a .syx file");
  actions->addWidget(copy_hex);
  actions->addWidget(copy_text);
  actions->addStretch(1);
  actions->addWidget(save);
  layout->addLayout(actions);
  setCentralWidget(central);

  statusBar()->setObjectName("Status");
  counts_ = new QLabel(this);
  counts_->setObjectName("Counts");
  statusBar()->addWidget(counts_, 1);

  // Both shortcut actions sit on the list with widget context, so Ctrl+C and Ctrl+Shift+C copy
  // rows only while the list has focus and leave the search field's own copy alone.
  auto* copy_text_key = new QAction(list_);
  copy_text_key->setShortcut(QKeySequence::Copy);
  copy_text_key->setShortcutContext(Qt::WidgetShortcut);
  list_->addAction(copy_text_key);
  auto* copy_hex_key = new QAction(list_);
  copy_hex_key->setShortcut(QKeySequence("Ctrl+Shift+C"));
  copy_hex_key->setShortcutContext(Qt::WidgetShortcut);
  list_->addAction(copy_hex_key);

  frame_ = new QTimer(this);
  frame_->setInterval(kFrameMilliseconds);
  connect(frame_, &QTimer::timeout, this, &MidiMonitorWindow::TakeNewMessages);
  for (QCheckBox* box : {incoming_, outgoing_}) connect(box, &QCheckBox::toggled, this, &MidiMonitorWindow::FilterChanged);
  for (QCheckBox* box : kinds_) connect(box, &QCheckBox::toggled, this, &MidiMonitorWindow::FilterChanged);
  connect(search_, &QLineEdit::textChanged, this, &MidiMonitorWindow::FilterChanged);
  connect(pause_, &QPushButton::toggled, this, &MidiMonitorWindow::Paused);
  connect(clear, &QPushButton::clicked, this, &MidiMonitorWindow::ClearAll);
  connect(copy_hex, &QPushButton::clicked, this, [this] { CopySelected(true); });
  connect(copy_text, &QPushButton::clicked, this, [this] { CopySelected(false); });
  connect(copy_hex_key, &QAction::triggered, this, [this] { CopySelected(true); });
  connect(copy_text_key, &QAction::triggered, this, [this] { CopySelected(false); });
  connect(save, &QPushButton::clicked, this, &MidiMonitorWindow::SaveSelectedSysex);
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MidiMonitorWindow::ShowCurrent);
  // After a reset the shown rows are different, so the details pane is redrawn from whatever row
  // is now current.
  connect(model_, &QAbstractItemModel::modelReset, this, &MidiMonitorWindow::ShowCurrent);
  ShowCounts();
  resize(1000, 560);
}

void MidiMonitorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A paused window stays still when shown; Paused starts the timer later if the pause is lifted
  // while the window is visible.
  if (!pause_->isChecked()) {
    TakeNewMessages();
    frame_->start();
  }
}

void MidiMonitorWindow::hideEvent(QHideEvent* event) {
  // No frames run while the window is hidden; messages go on arriving in the capture, and the next
  // showing takes them first.
  frame_->stop();
  QMainWindow::hideEvent(event);
}

void MidiMonitorWindow::TakeNewMessages() {
  const QScrollBar* bar = list_->verticalScrollBar();
  // The list follows the newest messages unless the user scrolled away from them.
  const bool at_end = bar->value() == bar->maximum();
  // At most kBatchLimit messages after the model's Next position: a flood of 10000 messages takes
  // three frames, at 4000 each.
  model_->Update(session_.capture.Since(model_->Rows().Next(), kBatchLimit));
  // Scrolls only after Update, because the maximum grew with the new rows; the check made before
  // Update decides whether to follow.
  if (at_end) list_->scrollToBottom();
  ShowCounts();
}

void MidiMonitorWindow::FilterChanged() {
  MonitorFilter filter;
  filter.incoming = incoming_->isChecked();
  filter.outgoing = outgoing_->isChecked();
  for (std::size_t k = 0; k < kMessageClassCount; ++k) filter.kinds[k] = kinds_[k]->isChecked();
  filter.search = search_->text().toStdString();
  model_->SetFilter(std::move(filter));
  // A new filter changes which rows exist, so the list jumps to the newest instead of keeping an
  // old position.
  list_->scrollToBottom();
  ShowCounts();
}

void MidiMonitorWindow::Paused(bool paused) {
  if (paused) {
    frame_->stop();
  } else if (isVisible()) {
    TakeNewMessages();
    frame_->start();
  }
  ShowCounts();
}

void MidiMonitorWindow::ClearAll() {
  // Empties the capture and then the model's rows, so every message kept so far is forgotten, as
  // the tool tip says.
  session_.capture.Clear();
  model_->Clear();
  ShowCounts();
}

std::vector<const MonitorRow*> MidiMonitorWindow::SelectedRows() const {
  QModelIndexList selected = list_->selectionModel()->selectedRows();
  // selectedRows may come in the order of selection; sorting keeps copied and saved messages in
  // the order the list shows them.
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<const MonitorRow*> rows;
  rows.reserve(static_cast<std::size_t>(selected.size()));
  for (const QModelIndex& index : selected) rows.push_back(&model_->Rows().Shown(static_cast<std::size_t>(index.row())));
  return rows;
}

void MidiMonitorWindow::CopySelected(bool as_hex) {
  const std::vector<const MonitorRow*> rows = SelectedRows();
  if (rows.empty()) return;
  std::string text;
  for (const MonitorRow* row : rows) {
    // Hex gives the raw bytes; text gives the line as the list shows it; each message ends with a
    // line break.
    text += as_hex ? HexBytes(row->message->bytes) : MonitorLine(*row, false);
    text += '\n';
  }
  QApplication::clipboard()->setText(QString::fromStdString(text));
  // A note in the status bar for four seconds, in the singular for one message.
  statusBar()->showMessage(QString("Copied %1 %2").arg(rows.size()).arg(rows.size() == 1 ? "message" : "messages"),
                           4000);
}

void MidiMonitorWindow::SaveSelectedSysex() {
  const Bytes sysex = JoinedSysex(SelectedRows());
  // JoinedSysex gives the selected SysEx back to back; an empty result stops here with a message
  // and no file dialog.
  if (sysex.empty()) {
    session_.messages.ShowMessage("No SysEx message is selected.");
    return;
  }
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kSave;
  request.title = "Save Selected SysEx";
  request.filter = "Sysex (*.syx)|*.syx|";
  request.default_extension = "syx";
  // The dialog steps get the session's input and keyboard ports and the work folder; no path back
  // means no file is written.
  const auto file = FileDialogSteps(session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(),
                                    session_.workspace.work_dir, request);
  if (!file) return;
  // Written atomically; on failure the message names the path, and no status note is shown.
  if (!WriteFileAtomically(*file, sysex)) {
    session_.messages.ShowMessage(std::string(kFileNotWritten) + kLineBreak + file->string());
    return;
  }
  statusBar()->showMessage(QString("Saved %1 bytes to %2").arg(sysex.size()).arg(QString::fromStdString(file->string())),
                           4000);
}

void MidiMonitorWindow::ShowCurrent() {
  const QModelIndex current = list_->currentIndex();
  // No current row, or one past the shown rows, clears the pane.
  if (!current.isValid() || current.row() >= model_->rowCount()) {
    details_->clear();
    return;
  }
  const MonitorRow& row = model_->Rows().Shown(static_cast<std::size_t>(current.row()));
  // The meaning line, then the whole bytes, since the list may fold a long SysEx.
  details_->setPlainText(QString::fromStdString(row.meaning + "\n" + HexLines(row.message->bytes)));
}

void MidiMonitorWindow::ShowCounts() {
  const MonitorRows& rows = model_->Rows();
  // For example, 120 rows shown of 500 held with 30 dropped, while paused, reads "120 of 500
  // messages shown, 30 older ones dropped — paused".
  QString text = QString("%1 of %2 messages shown").arg(rows.ShownCount()).arg(rows.HeldCount());
  if (rows.Dropped() != 0) text += QString(", %1 older ones dropped").arg(rows.Dropped());
  if (pause_->isChecked()) text += " — paused";
  counts_->setText(text);
}

}  // namespace vexlo
