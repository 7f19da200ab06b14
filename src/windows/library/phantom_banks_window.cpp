/*
 * Shows one Phantom bank of sounds or multis at a time and turns clicks, keys, drags and drops in
 * its grid into bank changes, auditions and dumps. PhantomGrid is a two-column table of slot
 * labels and names; it reports presses, context-menu requests, outgoing drags and dropped records
 * as signals, and the window connects them to its handlers. Every bank edit goes through Change,
 * which names a history step for the shown bank, the one selected in the combo box. The copied
 * records, the top offspring and the history live in the session's workspace and are shared with
 * other windows. So Refresh, PhantomBankChanged and RefreshEntries re-read that state rather than
 * trusting the widgets.
 */
#include "windows/library/phantom_banks_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "core/window_id.h"
#include "library/audition.h"
#include "library/file_commands.h"
#include "library/file_drops.h"
#include "library/librarian_ops.h"
#include "library/phantom_dump.h"
#include "library/phantom_ops.h"
#include "midi/edit_path.h"
#include "midi/incoming_handler.h"
#include "multi/edit_multi.h"
#include "play/all_notes_off.h"
#include "widgets/file_drop.h"
#include "widgets/undo_entries.h"
#include "windows/midi/bulk_transfer_window.h"

namespace vexlo {

namespace {

// Pixel sizes derived from twip measures at 15 twips per pixel, using integer division: label
// 515/15 = 34, plus 6 gives 40.
constexpr int kTwipsPerPixel = 15;
constexpr int kLabelWidth = 515 / kTwipsPerPixel + 6;
// 1800 / 15 = 120 pixels, the minimum space reserved for the name column.
constexpr int kNameWidth = 1800 / kTwipsPerPixel;
// 240 / 15 = 16 pixels per row.
constexpr int kRowHeight = 240 / kTwipsPerPixel;

// Each byte becomes one character, and the explicit size converts the whole string, zero bytes
// included.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Any kind other than sounds gets the multi type, both for drags out and for accepted drops.
QString MimeType(RecordKind kind) { return kind == RecordKind::kSound ? kSoundRecordMime : kMultiRecordMime; }

}  // namespace

// One row per slot of the kind and two columns: the slot label and the record name.
PhantomGrid::PhantomGrid(RecordKind kind, QWidget* parent)
    : QTableWidget(PhantomSlotCount(kind), 2, parent), type_(MimeType(kind)) {
  setObjectName(kind == RecordKind::kSound ? "LPrGrid" : "LMlGrid");
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Rows keep a fixed 16-pixel height and cannot be resized by the user.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  // The label column is at least 40 pixels, widened when the font needs more than "B000" plus 10
  // pixels of margin.
  setColumnWidth(0, std::max(kLabelWidth, fontMetrics().horizontalAdvance("B000") + 10));
  horizontalHeader()->setStretchLastSection(true);
  // No click or key opens an editor; only editItem, called by the window's Rename, edits a name
  // cell.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setAcceptDrops(true);
  // Drag events arrive at the viewport, so it must accept drops as well as the table.
  viewport()->setAcceptDrops(true);
  // The built-in indicator is off because drop_row_ paints its own row mark in paintEvent.
  setDropIndicatorShown(false);
  for (int row = 0; row < rowCount(); ++row) {
    auto* label = new QTableWidgetItem(QString::fromStdString(PhantomSlotLabel(kind, row)));
    // Labels are not editable; name cells below are, so that editItem can open them.
    label->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    label->setTextAlignment(Qt::AlignCenter);
    setItem(row, 0, label);
    auto* name = new QTableWidgetItem;
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    setItem(row, 1, name);
  }
  // Label column, 120 pixels of name and 24 pixels left for the frame and scroll bar.
  setMinimumWidth(columnWidth(0) + kNameWidth + 24);
  // Only the new row matters. A row of -1, meaning no current cell, and moves made by
  // SelectRowSilently report nothing.
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (!silent_ && row >= 0) emit RowClicked(row);
  });
}

int PhantomGrid::SelectedRow() const { return currentRow(); }

// silent_ suppresses only RowClicked. currentCellChanged itself still fires, so the window's
// RefreshEntries connection still runs. A row of -1 clears the current cell and skips scrolling.
void PhantomGrid::SelectRowSilently(int row) {
  silent_ = true;
  setCurrentCell(row, 1);
  if (row >= 0) scrollToItem(item(row, 1));
  silent_ = false;
}

void PhantomGrid::mousePressEvent(QMouseEvent* event) {
  // Reset first, so that a right press, a press outside the rows or a non-left press cannot start
  // a drag later.
  press_row_ = -1;
  const QModelIndex hit = indexAt(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    // Selecting a different row here also emits RowClicked through currentCellChanged. The base
    // handler is skipped, so the right button never starts a sweep.
    if (hit.isValid()) setCurrentCell(hit.row(), 1);
    emit MenuRequested(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  // Taken before the base handler, which makes the hit row current. Afterwards a new row can no
  // longer be told from the already-current one.
  const bool again = hit.isValid() && hit.row() == currentRow();
  // If the press changes the row, currentCellChanged emits RowClicked. If the row was already
  // current, nothing fires, hence the explicit emit below, so each left press reports exactly
  // once.
  QTableWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton || !hit.isValid()) return;
  // A click on the current row auditions it again.
  if (again) emit RowClicked(hit.row());
  press_row_ = hit.row();
  press_position_ = event->position().toPoint();
}

void PhantomGrid::mouseMoveEvent(QMouseEvent* event) {
  // Moves without the left button, such as hover, keep the table's default handling.
  if (!(event->buttons() & Qt::LeftButton)) {
    QTableWidget::mouseMoveEvent(event);
    return;
  }
  // Held over the grid, the mouse drags the pressed record instead of sweeping the selection.
  if (press_row_ < 0 || !drag_data_) return;
  // Manhattan distance against the platform's drag threshold, so a slightly shaky click stays a
  // click.
  if ((event->position().toPoint() - press_position_).manhattanLength() < QApplication::startDragDistance()) return;
  QMimeData* data = drag_data_(press_row_);
  // Cleared before the drag runs, so one press starts at most one drag even when no data is
  // returned.
  press_row_ = -1;
  // The window's callback returns null for a slot without a whole record.
  if (data == nullptr) return;
  emit DragStarting(data);
  StartRecordDrag(this, data);
}

void PhantomGrid::keyPressEvent(QKeyEvent* event) {
  // Typed characters belong to the computer-keyboard player, not to the grid.
  if (state() != QAbstractItemView::EditingState && !event->text().isEmpty() && event->text().at(0).isPrint()) {
    event->ignore();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

// Accept decides from the MIME type whether the drag is taken and tracks the row mark under the
// pointer.
void PhantomGrid::dragEnterEvent(QDragEnterEvent* event) { drop_row_.Accept(*event, type_, {this}); }

void PhantomGrid::dragMoveEvent(QDragMoveEvent* event) { drop_row_.Accept(*event, type_, {this}); }

void PhantomGrid::dragLeaveEvent(QDragLeaveEvent* event) {
  drop_row_.Clear();
  QTableWidget::dragLeaveEvent(event);
}

void PhantomGrid::dropEvent(QDropEvent* event) {
  // A negative row means the drop was refused; otherwise the record decoded from the data lands on
  // that row.
  const int row = drop_row_.Accept(*event, type_, {this});
  if (row >= 0) emit RecordDropped(*DroppedRecord(*event->mimeData(), type_), row);
}

void PhantomGrid::paintEvent(QPaintEvent* event) {
  // The mark is painted after the table so it stays on top of the cells.
  QTableWidget::paintEvent(event);
  drop_row_.Paint();
}

PhantomBanksWindow::PhantomBanksWindow(Session& session, RecordKind kind, QWidget* parent)
    : QMainWindow(parent), SessionWindow(*this, session), kind_(kind) {
  const bool sounds = kind == RecordKind::kSound;
  setObjectName(sounds ? "PhantomSoundBanks" : "PhantomMultiBanks");
  setWindowTitle(sounds ? "Sound Banks" : "Multi Banks");

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  banks_ = new QComboBox(central);
  banks_->setObjectName("Combo1");
  // The combo holds kPhantomBankCount entries, one per bank of the window's kind, titled by bank
  // name. Its signal is connected only later, so filling it does not call BankChosen.
  for (int n = 0; n < kPhantomBankCount; ++n) banks_->addItem(QString::fromStdString(PhantomBankOf(session_.workspace, kind_, n).name));
  layout->addWidget(banks_);
  grid_ = new PhantomGrid(kind, central);
  layout->addWidget(grid_, 1);
  auto* checks = new QHBoxLayout;
  audition_ = new QCheckBox("Auto Audition", central);
  audition_->setObjectName("AutoAudition");
  // Sounds audition on selection by default; multis start with it off.
  audition_->setChecked(sounds);
  audition_->setToolTip("Sends selected sound to Microwave's edit buffer for auditioning");
  drag_replace_ = new QCheckBox("Drag and Replace", central);
  drag_replace_->setObjectName("DragReplace");
  drag_replace_->setToolTip("Checking this allows you to drag and drop to Microwave overwriting its selected sound");
  checks->addWidget(audition_);
  checks->addWidget(drag_replace_);
  checks->addStretch(1);
  layout->addLayout(checks);
  setCentralWidget(central);

  status_ = new QLabel(this);
  status_->setObjectName("Status");
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->addWidget(status_, 1);

  const QString hint = sounds ? "Fill from File, or drop sounds here" : "Fill from File, or drop multis here";
  status_->setText(hint);
  status_->setToolTip(hint);
  // Must run before the connections and before RefreshEntries, which use edit_ and the menu
  // actions.
  BuildMenus();
  // Read at drag time: the record comes from the bank shown then, and the Drag and Replace box is
  // read as it stands at that moment.
  grid_->SetDragData([this](int row) -> QMimeData* {
    const Bytes& record = Bank().entries[row];
    if (!IsWholeRecord(record)) return nullptr;
    return RecordMimeData(MimeType(kind_), record, drag_replace_->isChecked());
  });
  connect(banks_, &QComboBox::currentIndexChanged, this, &PhantomBanksWindow::BankChosen);
  connect(grid_, &PhantomGrid::RowClicked, this, &PhantomBanksWindow::RowClicked);
  // The cell arguments are dropped; any change of current row re-enables the Edit entries,
  // including silent moves.
  connect(grid_, &QTableWidget::currentCellChanged, this, &PhantomBanksWindow::RefreshEntries);
  connect(grid_, &PhantomGrid::RecordDropped, this, &PhantomBanksWindow::Dropped);
  connect(grid_, &PhantomGrid::MenuRequested, this, [this](const QPoint& global) { edit_->popup(global); });
  // Fires on every cell change not blocked by ShowRow, which in practice means the user's own
  // edits.
  connect(grid_, &QTableWidget::itemChanged, this, &PhantomBanksWindow::Renamed);

  // Files without records of the window's kind are refused as they are dragged in.
  const FileJudge judge = [this](const std::vector<std::filesystem::path>& files) {
    // NoneFits runs once per set of dragged files, and the returned judge gives that same answer
    // wherever the pointer is.
    return [refused = NoneFits(files, kind_)](QPoint) { return refused; };
  };
  // Once the refused files are gone, the hint says again what the window takes.
  const auto tell = [this, hint](const std::string& why) {
    // An empty reason restores the kind's hint in the status bar.
    status_->setText(why.empty() ? hint : QString::fromStdString(why));
  };
  FileDropTarget::Install(
      *grid_->viewport(),
      [this](const auto& files, QPoint at) { FilesDropped(files, std::max(grid_->indexAt(at).row(), 0)); },
      {judge, tell, &grid_->DropMark()});
  // Files dropped elsewhere in the window always start at the bank's first slot.
  FileDropTarget::Install(*this, [this](const auto& files, QPoint) { FilesDropped(files, 0); }, {judge, tell});

  // With no row selected yet, RefreshEntries leaves Copy, Paste and Rename disabled.
  FillGrid();
  RefreshEntries();
  // The width follows the layout's size hint; the height is fixed at 420 pixels.
  resize(sizeHint().width(), 420);
}

// Only visible windows count, so a hidden window of the same kind is passed over and the first
// visible match is returned.
PhantomBanksWindow* PhantomBanksWindow::Shown(RecordKind kind) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<PhantomBanksWindow*>(widget);
    if (window != nullptr && window->isVisible() && window->kind_ == kind) return window;
  }
  return nullptr;
}

void PhantomBanksWindow::BuildMenus() {
  const bool sounds = kind_ == RecordKind::kSound;
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&Load Library Data", this, &PhantomBanksWindow::LoadLibrary);
  file->addAction("&Save As", this, &PhantomBanksWindow::SaveAs);
  if (sounds) {
    QMenu* from = file->addMenu("Load From");
    // The two flags pick bank A, bank B or both as the source of the load.
    from->addAction("Sound Bank A", this, [this] { LoadFromSoundBanks(true, false); });
    from->addAction("Sound Bank B", this, [this] { LoadFromSoundBanks(false, true); });
    from->addAction("Sound Bank A - B", this, [this] { LoadFromSoundBanks(true, true); });
    // Exists only for sounds; top_offspring_ stays null for multis, which RefreshEntries checks.
    top_offspring_ = from->addAction("Genetics Top Offspring", this, &PhantomBanksWindow::LoadTopOffspring);
  } else {
    file->addAction("Load From Multi Bank", this, &PhantomBanksWindow::LoadFromMultiBank);
  }

  edit_ = menuBar()->addMenu("&Edit");
  // The program's one history, with the steps of every window.
  undo_ = edit_->addAction("Undo", this, [this] { UndoStep(session_.workspace, session_.edit_path, session_.observers); });
  redo_ = edit_->addAction("Redo", this, [this] { RedoStep(session_.workspace, session_.edit_path, session_.observers); });
  edit_->addSeparator();
  copy_ = edit_->addAction(sounds ? "&Copy Sound" : "&Copy Multi", this, &PhantomBanksWindow::Copy);
  paste_ = edit_->addAction(sounds ? "&Paste Sound" : "&Paste Multi", this, &PhantomBanksWindow::Paste);
  rename_ = edit_->addAction("&Rename", QKeySequence("Ctrl+R"), this, &PhantomBanksWindow::Rename);
  // Ctrl+C and Ctrl+V are bound only in the sound window; Ctrl+R renames in both.
  if (sounds) {
    copy_->setShortcut(QKeySequence("Ctrl+C"));
    paste_->setShortcut(QKeySequence("Ctrl+V"));
  }
  edit_->addSeparator();
  edit_->addAction(sounds ? "Insert Initial Sounds" : "Insert Initial Multies", this,
                   &PhantomBanksWindow::InsertInitial);
  edit_->addAction("Clear Bank", this, &PhantomBanksWindow::Clear);
  edit_->addAction(sounds ? "Sort A - Z" : "&Sort A - B", this, &PhantomBanksWindow::Sort);
  // Steps come from every window and from received dumps.
  connect(edit_, &QMenu::aboutToShow, this, &PhantomBanksWindow::RefreshUndoEntries);

  QMenu* midi = menuBar()->addMenu("&Midi");
  dump_entry_ = midi->addAction("&Dump Bank", this, &PhantomBanksWindow::Dump);
}

// The shown bank is the one whose index is selected in the combo box.
PhantomBank& PhantomBanksWindow::Bank() { return PhantomBankOf(session_.workspace, kind_, Number()); }

int PhantomBanksWindow::Number() const { return banks_->currentIndex(); }

std::string PhantomBanksWindow::BankText() const { return PhantomBankText(kind_, Number()); }

std::string PhantomBanksWindow::SlotText(int slot) const { return PhantomSlotText(kind_, Number(), slot); }

// Returns ChangePhantomBank's result. Sort, Dropped and DropFile read false as the change not
// having been made.
bool PhantomBanksWindow::Change(std::string step, const std::function<bool(PhantomBank&)>& change) {
  return ChangePhantomBank(session_.workspace, session_.observers, kind_, Number(), std::move(step), change);
}

void PhantomBanksWindow::ShowRow(int row) {
  // Blocks itemChanged so that writing the stored name does not call Renamed and start a rename
  // step.
  const QSignalBlocker quiet(grid_);
  grid_->item(row, 1)->setText(Latin1(PhantomSlotName(kind_, Bank().entries[row])));
}

void PhantomBanksWindow::FillGrid() {
  for (int row = 0; row < grid_->rowCount(); ++row) ShowRow(row);
}

void PhantomBanksWindow::BankChosen(int) {
  FillGrid();
  // Moving to row 0 silently avoids auditioning it. The explicit RefreshEntries covers the case
  // where the row was already 0 and no cell change fired.
  grid_->SelectRowSilently(0);
  RefreshEntries();
}

void PhantomBanksWindow::ShowBankName() { banks_->setItemText(banks_->currentIndex(), QString::fromStdString(Bank().name)); }

void PhantomBanksWindow::Refresh() {
  // Another window may have filled the banks meanwhile.
  for (int n = 0; n < kPhantomBankCount; ++n) {
    banks_->setItemText(n, QString::fromStdString(PhantomBankOf(session_.workspace, kind_, n).name));
  }
  FillGrid();
  // The copied record and the top offspring may have changed too.
  RefreshEntries();
}

// Notices for the other kind of bank are ignored.
void PhantomBanksWindow::PhantomBankChanged(bool multis, int bank) {
  if (multis != (kind_ == RecordKind::kMulti)) return;
  banks_->setItemText(bank, QString::fromStdString(PhantomBankOf(session_.workspace, kind_, bank).name));
  // An undone change is shown where it happened.
  if (bank != Number()) {
    // Changing the combo index runs BankChosen, which refills the grid, so returning avoids
    // filling it twice.
    banks_->setCurrentIndex(bank);
    return;
  }
  FillGrid();
  RefreshEntries();
}

void PhantomBanksWindow::RowClicked(int row) {
  if (row < 0) return;
  Workspace& ws = session_.workspace;
  // A copy of the record, so later bank changes made while auditioning cannot alter it.
  const Bytes record = Bank().entries[row];
  if (kind_ == RecordKind::kMulti) {
    if (!IsWholeRecord(record)) return;
    // The edits it replaces stay one Undo step away.
    LeaveMultiUnderEdit(ws);
    UnpackMulti(record, ws.edit_multi);
    session_.observers.MultiShown(record);
    if (audition_->isChecked()) SendMultiToEditBuffer(ws, session_.ports.Output(), record);
    return;
  }
  if (audition_->isChecked()) {
    // The status text numbers banks from 1, so combo index 2 shows as "Phantom 3: name".
    AuditionSound(session_.edit_path, record,
                  "Phantom " + std::to_string(banks_->currentIndex() + 1) + ": " + StatusName(SoundName(record)));
  }
  // Sounds always end with all notes off, whether or not auditioning is on.
  AllNotesOff(session_.ports.Output());
}

void PhantomBanksWindow::RefreshEntries() {
  const int row = grid_->SelectedRow();
  // Copy and Rename need a whole record on the selected row; Paste needs a selected row and a
  // whole copied record.
  const bool held = row >= 0 && IsWholeRecord(Bank().entries[row]);
  const Bytes& copied = kind_ == RecordKind::kSound ? session_.workspace.copied_sound : session_.workspace.copied_multi;
  copy_->setEnabled(held);
  rename_->setEnabled(held);
  paste_->setEnabled(row >= 0 && IsWholeRecord(copied));
  // Null in the multi window, where the entry does not exist.
  if (top_offspring_ != nullptr) top_offspring_->setEnabled(!session_.workspace.top_offspring.empty());
  RefreshUndoEntries();
}

void PhantomBanksWindow::RefreshUndoEntries() { ShowUndoEntries(*undo_, *redo_, session_.workspace.history); }

void PhantomBanksWindow::LoadLibrary() {
  const bool sounds = kind_ == RecordKind::kSound;
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kOpen;
  request.title = sounds ? "Load Sound Library" : "Load Multi Library";
  // Pipe-separated pairs of description and pattern, one pair each for library and bank files.
  request.filter = sounds ? "Sound Library(*.zsl)|*.zsl|Sound Bank(*.zsb)|*.zsb|"
                          : "Multi Library(*.zml)|*.zml|Multi Bank(*.zmb)|*.zmb|";
  request.default_extension = sounds ? "zsl" : "zml";
  const std::optional<std::filesystem::path> chosen =
      FileDialogSteps(session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(), session_.workspace.work_dir, request);
  // An empty result means the dialog was cancelled; nothing changes.
  if (!chosen) return;
  const std::string file_name = chosen->filename().string();
  const std::optional<Bytes> contents = ReadWholeFile(*chosen);
  if (!contents) {
    session_.messages.ShowMessage(file_name + " could not be read.");
    return;
  }
  std::optional<std::string> refused;
  Change("Load " + file_name + " into " + BankText(), [&](PhantomBank& bank) {
    // A returned text is the reason for refusing the file; the lambda's false then reports that no
    // change was made.
    refused = LoadLibraryData(bank, kind_, *contents, file_name);
    bank.name = file_name;
    return !refused;
  });
  if (refused) {
    session_.messages.ShowMessage(*refused);
    return;
  }
  session_.observers.FileLoaded(*chosen, *contents);
  // Dump Bank is enabled only when every slot of the bank is filled after the load.
  dump_entry_->setEnabled(IsComplete(Bank().entries));
  status_->setText("Loaded " + QString::fromStdString(file_name));
}

void PhantomBanksWindow::SaveAs() {
  // The file's contents are prepared from the entries before the dialog opens.
  const LibrarySave save = PrepareLibrarySave(kind_, Bank().entries);
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kSave;
  request.title = save.title;
  request.filter = save.filter;
  request.default_extension = save.default_extension;
  // The window is minimized while the dialog runs and restored afterwards, also when the dialog is
  // cancelled.
  showMinimized();
  const std::optional<std::filesystem::path> chosen =
      FileDialogSteps(session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(), session_.workspace.work_dir, request);
  showNormal();
  if (!chosen) return;
  if (!WriteFileAtomically(*chosen, save.contents)) {
    session_.messages.ShowMessage(std::string(kFileNotWritten) + kLineBreak + chosen->string());
    return;
  }
  // The new name is written directly into the bank rather than through Change, so renaming by
  // saving is not a history step.
  Bank().name = chosen->filename().string();
  ShowBankName();
  status_->setText("Saved " + QString::fromStdString(Bank().name));
}

void PhantomBanksWindow::LoadFromSoundBanks(bool bank_a, bool bank_b) {
  // Both flags set give "Banks A - B"; otherwise the single bank's name is used.
  const std::string which = bank_a && bank_b ? "Banks A - B" : bank_a ? "Bank A" : "Bank B";
  Change("Load " + which + " into " + BankText(), [&](PhantomBank& bank) {
    // Qualified with the namespace because this member function's name hides the free function of
    // the same name.
    vexlo::LoadFromSoundBanks(bank, session_.workspace.sound_banks, bank_a, bank_b);
    return true;
  });
}

void PhantomBanksWindow::LoadTopOffspring() {
  const std::vector<Bytes>& offspring = session_.workspace.top_offspring;
  int put = 0;
  Change("Load Top Offspring into " + BankText(), [&](PhantomBank& bank) {
    // put is set inside the step and stays 0 if the step does not run; the status then reads, for
    // example, "3 of 5 top offspring put into empty slots".
    put = FillEmptySlots(bank, offspring);
    return true;
  });
  status_->setText(QString("%1 of %2 top offspring put into empty slots").arg(put).arg(offspring.size()));
}

void PhantomBanksWindow::LoadFromMultiBank() {
  Change("Load Multi Bank into " + BankText(), [&](PhantomBank& bank) {
    vexlo::LoadFromMultiBank(bank, session_.workspace.multi_bank);
    return true;
  });
}

void PhantomBanksWindow::Copy() {
  const int row = grid_->SelectedRow();
  // The copy is kept in the workspace, so it can be pasted in another window of the same kind.
  if (row < 0 || !IsWholeRecord(Bank().entries[row])) return;
  (kind_ == RecordKind::kSound ? session_.workspace.copied_sound : session_.workspace.copied_multi) = Bank().entries[row];
  RefreshEntries();
}

void PhantomBanksWindow::Paste() {
  const int row = grid_->SelectedRow();
  if (row < 0) return;
  // Copied before the step, so the pasted bytes are fixed before the bank changes.
  const Bytes copied = kind_ == RecordKind::kSound ? session_.workspace.copied_sound : session_.workspace.copied_multi;
  Change("Paste " + SlotText(row), [&](PhantomBank& bank) { return PutRecord(bank, row, copied); });
}

void PhantomBanksWindow::Rename() {
  const int row = grid_->SelectedRow();
  if (row < 0 || !IsWholeRecord(Bank().entries[row])) return;
  // The only way an editor opens, because the grid has no edit triggers.
  grid_->editItem(grid_->item(row, 1));
}

void PhantomBanksWindow::Renamed(QTableWidgetItem* item) {
  // Only the rename box changes a cell with the grid's signals on.
  const int row = item->row();
  // Characters outside Latin-1 become '?' in the conversion.
  const std::string text = item->text().toLatin1().toStdString();
  Change("Rename " + SlotText(row), [&](PhantomBank& bank) { return RenameRecord(bank.entries[row], kind_, text); });
  // Rewrites the cell from the stored record, which shows the name as RenameRecord kept it, or the
  // old name when the rename was refused.
  ShowRow(row);
}

void PhantomBanksWindow::InsertInitial() {
  const std::string what = kind_ == RecordKind::kSound ? "Insert Initial Sounds in " : "Insert Initial Multies in ";
  Change(what + BankText(), [&](PhantomBank& bank) {
    InsertInitialRecords(bank, kind_);
    return true;
  });
  // Enabled without checking the bank, unlike after a load.
  dump_entry_->setEnabled(true);
}

void PhantomBanksWindow::Clear() {
  const std::string question = "Clear " + BankText() + " (" + Bank().name + ")? Every one of its " +
                               std::to_string(PhantomSlotCount(kind_)) + " slots becomes empty.";
  // Declining the question leaves the bank and the history untouched.
  if (!session_.messages.Ask(question)) return;
  Change("Clear " + BankText(), [](PhantomBank& bank) {
    ClearBank(bank);
    return true;
  });
}

void PhantomBanksWindow::Sort() {
  // A false result is reported as a name with a character that makes sorting impossible.
  if (!Change("Sort " + BankText(), [&](PhantomBank& bank) { return SortSlots(bank, kind_); })) {
    session_.messages.ShowMessage(std::string(kSortInvalidCharacter) + kLineBreak + kSortNotPossible);
  }
}

void PhantomBanksWindow::Dropped(const Bytes& record, int row) {
  if (!Change("Drop on " + SlotText(row), [&](PhantomBank& bank) { return PutRecord(bank, row, record); })) return;
  status_->setText("Dropped " + Latin1(PhantomSlotName(kind_, record)).trimmed() + " on " +
                   QString::fromStdString(PhantomSlotLabel(kind_, row)));
}

void PhantomBanksWindow::FilesDropped(const std::vector<std::filesystem::path>& files, int row) {
  for (const std::filesystem::path& path : files) {
    // Stops once the slots run out. Each accepted file moves the next start on by its count of
    // records: a file of 10 dropped on slot 3 makes the next file start at slot 13. Refused files
    // do not move it.
    if (row >= PhantomSlotCount(kind_)) break;
    const DroppedFile file = ReadDroppedFile(path);
    if (DropFile(file, row, true)) row += static_cast<int>(file.Records(kind_).size());
  }
}

void PhantomBanksWindow::OpenFile(const DroppedFile& file) {
  // A bank holding any record is left for the first empty bank. If none is empty, the shown bank
  // is used. Changing the index refills the grid through BankChosen.
  if (HeldSlots(Bank(), 0, Bank().entries.size()) != 0) {
    for (int n = 0; n < kPhantomBankCount; ++n) {
      const PhantomBank& bank = PhantomBankOf(session_.workspace, kind_, n);
      if (HeldSlots(bank, 0, bank.entries.size()) == 0) {
        banks_->setCurrentIndex(n);
        break;
      }
    }
  }
  // The main window hands the file's other kind to the other Phantom window.
  DropFile(file, 0, false);
}

bool PhantomBanksWindow::DropFile(const DroppedFile& file, int row, bool tell_not_placed) {
  // A non-empty reason means the file has no records of this kind.
  if (const std::string refused = DoesNotFit(file, kind_); !refused.empty()) {
    session_.messages.ShowMessage(refused);
    return false;
  }
  const std::vector<Bytes>& records = file.Records(kind_);
  const bool sounds = kind_ == RecordKind::kSound;
  const std::string at = SlotText(row);
  const std::string question = PhantomReplaceQuestion(Bank(), kind_, Number(), row, records.size(), file.Name());
  // An empty question means nothing would be replaced, so no confirmation is needed.
  if (!question.empty() && !session_.messages.Ask(question)) {
    status_->setText("Nothing replaced");
    return false;
  }
  // Taken before the step, because the step itself fills the bank.
  const bool empty_before = HeldSlots(Bank(), 0, Bank().entries.size()) == 0;
  int put = 0;
  Change("Drop " + file.Name() + " on " + at, [&](PhantomBank& bank) {
    // The count is the number of records actually placed. A step placing none reports no change.
    put = PutRecords(bank, row, records);
    // An empty bank filled from its top is the file's.
    if (empty_before && row == 0) bank.name = file.Name();
    return put != 0;
  });
  ShowBankName();
  dump_entry_->setEnabled(IsComplete(Bank().entries));
  QString text = QString("Dropped %1 %2 of %3 on %4")
                     .arg(put)
                     .arg(put == 1 ? (sounds ? "sound" : "multi") : (sounds ? "sounds" : "multis"))
                     .arg(QString::fromStdString(file.Name()), QString::fromStdString(PhantomSlotLabel(kind_, row)));
  // When fewer records are placed than the file holds, the difference is told: 10 records with 6
  // placed add "(4 left out at the bank's end)".
  if (put < static_cast<int>(records.size())) text += QString(" (%1 left out at the bank's end)").arg(records.size() - put);
  // The status lists the other kind's records and the wave dumps only when asked to; OpenFile does
  // not ask.
  if (const std::string not_placed = NotPlaced(file, kind_); tell_not_placed && !not_placed.empty()) {
    text += "; " + QString::fromStdString(not_placed);
  }
  status_->setText(text);
  return put != 0;
}

void PhantomBanksWindow::Dump() {
  // A false result means nothing is dumped and no window is opened.
  if (!DumpPhantomBank(session_.workspace, kind_, Number(), session_.bank_dumps, session_.observers, session_.messages)) return;
  const bool sounds = kind_ == RecordKind::kSound;
  session_.windows.Open(sounds ? WindowId::kSoundBanksDump : WindowId::kMultiBanksDump);
  // The user has said yes: the transfer runs at once, and Stop in that window ends it.
  BulkTransferWindow* transfer = BulkTransferWindow::Shown(sounds ? BulkTransfer::Kind::kSounds : BulkTransfer::Kind::kMultis);
  status_->setText(transfer != nullptr ? "The bulk transfer window sends the bank to the instrument; Stop ends it"
                                       : "Start in the bulk transfer window sends the bank to the instrument");
  if (transfer == nullptr) return;
  // Drops the handler of an earlier Dump Bank, so only the latest transfer updates the status.
  disconnect(transfer_end_);
  // Heard until the bank is proven or not checked at all: a Send Again of
  // the records that differ ends here too.
  transfer_end_ = connect(transfer, &BulkTransferWindow::TransferEnded, this, [this, transfer](bool verified) {
    // An unverified end has no check, and that null makes the handler disconnect itself after one
    // report.
    const SentCheck* check = verified ? &transfer->LastCheck() : nullptr;
    status_->setText(QString::fromStdString(DumpBankEndText(check, PhantomSlotCount(kind_))));
    if (check == nullptr || check->AllSame()) disconnect(transfer_end_);
  });
  transfer->Start();
}

}  // namespace vexlo
