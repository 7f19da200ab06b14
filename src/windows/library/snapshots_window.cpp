/*
 * Shows the workspace's snapshot list as a two-column grid, with a place label and an editable
 * name, and lets the user audition, copy, paste, rename and clear snapshots from it. Rows are
 * built lazily. Refresh marks the window as shown and fills the grid, and until then SnapshotAdded
 * leaves the grid alone. FillGrid rebuilds only when the row count differs from the list size, so
 * Clear Snaps and Paste set the count to zero first. Every programmatic cell change blocks the
 * grid's signals, so only the user's in-place edits reach Renamed.
 */
#include "windows/library/snapshots_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>

#include "core/sound_record.h"
#include "core/texts.h"
#include "library/audition.h"
#include "library/snapshots.h"

namespace vexlo {

namespace {

// Widths are designed in twips and turned into pixels by integer division: the label column is 515
// / 15 = 34 pixels, the name column 1800 / 15 = 120 and a row 240 / 15 = 16.
constexpr int kTwipsPerPixel = 15;
constexpr int kLabelWidth = 515 / kTwipsPerPixel;
constexpr int kNameWidth = 1800 / kTwipsPerPixel;
constexpr int kRowHeight = 240 / kTwipsPerPixel;

// Converts byte by byte with the explicit size, so a zero byte inside a name does not cut it
// short.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

SnapshotsWindow::SnapshotsWindow(Session& session, QWidget* parent) : QMainWindow(parent), SessionWindow(*this, session) {
  setObjectName("SNAP");
  setWindowTitle("Snapshots");
  // Starts with no rows; rows appear only through FillGrid or SnapshotAdded.
  grid_ = new QTableWidget(0, 2, this);
  grid_->setObjectName("SnGrid");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  // Rows keep the fixed height and are never measured against their contents.
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid_->setColumnWidth(0, kLabelWidth);
  grid_->setColumnWidth(1, kNameWidth);
  // The name column takes any width the window has beyond the two designed columns.
  grid_->horizontalHeader()->setStretchLastSection(true);
  // Names are edited only through Rename's explicit editItem call, reached from the menu, Ctrl+R
  // or a double-click.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab moves on to the next control; the arrows walk the rows.
  grid_->setTabKeyNavigation(false);
  grid_->setWordWrap(false);
  // The two designed columns plus 24 pixels: 34 + 120 + 24 = 178.
  grid_->setMinimumWidth(kLabelWidth + kNameWidth + 24);
  setCentralWidget(grid_);
  statusBar()->setObjectName("Status");
  auto* hint = new QLabel("F7 takes a snapshot", this);
  hint->setToolTip("A click recalls a snapshot, a double-click renames it");
  statusBar()->addWidget(hint, 1);

  QMenu* options = menuBar()->addMenu("&Options");
  audition_ = options->addAction("&Auto Audition");
  audition_->setCheckable(true);
  // Auto Audition starts on; while it is off, Recall plays nothing.
  audition_->setChecked(true);
  options->addAction("&Clear Snaps", this, [this] {
    session_.workspace.snapshots.clear();
    // The row count drops to 0 together with the list, so a later FillGrid finds the two in step.
    grid_->setRowCount(0);
  });
  QMenu* edit = menuBar()->addMenu("&Edit");
  copy_ = edit->addAction("&Copy", QKeySequence("Ctrl+C"), this, [this] {
    // The current row is -1 when no row is current.
    CopySnapshot(session_.workspace, grid_->currentRow());
  });
  paste_ = edit->addAction("&Paste", QKeySequence("Ctrl+V"), this, [this] {
    // A paste that changed nothing returns early. Otherwise the grid is emptied, so FillGrid
    // cannot skip the rebuild on an unchanged count.
    if (!PasteSnapshot(session_.workspace)) return;
    grid_->setRowCount(0);
    FillGrid();
  });
  rename_ = edit->addAction("&Rename", QKeySequence("Ctrl+R"), this, &SnapshotsWindow::Rename);
  // Entry states are worked out just before the Edit menu opens.
  connect(edit, &QMenu::aboutToShow, this, &SnapshotsWindow::RefreshEditEntries);

  // Either column of a row recalls it.
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row) { Recall(row); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Rename(); });
  // Only user edits arrive here, because SetRow and Renamed block the grid's signals while they
  // set cells.
  connect(grid_, &QTableWidget::itemChanged, this, &SnapshotsWindow::Renamed);
  // 34 + 120 + 60 = 214 pixels wide and 300 tall.
  resize(kLabelWidth + kNameWidth + 60, 300);
}

void SnapshotsWindow::Refresh() {
  // From now on SnapshotAdded inserts rows directly.
  shown_once_ = true;
  FillGrid();
}

void SnapshotsWindow::SetRow(int row, const QString& label) {
  // Blocked so that the new name item is not taken for a rename.
  const QSignalBlocker quiet(grid_);
  auto* label_item = new QTableWidgetItem(label);
  label_item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  label_item->setTextAlignment(Qt::AlignCenter);
  grid_->setItem(row, 0, label_item);
  // Reads snapshots[row], so the list must already hold a snapshot at this index.
  auto* name = new QTableWidgetItem(Latin1(SoundName(session_.workspace.snapshots[row])));
  name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  grid_->setItem(row, 1, name);
}

void SnapshotsWindow::FillGrid() {
  const int count = static_cast<int>(session_.workspace.snapshots.size());
  // Equal counts keep the grid as it is. For example, after three snapshots were added to a shown
  // window, the three "---" rows stay.
  if (grid_->rowCount() == count) return;
  // Hidden while the rows are rebuilt, so the view does not repaint after each row.
  grid_->hide();
  grid_->setRowCount(count);
  for (int row = 0; row < count; ++row) SetRow(row, QString::number(row));
  grid_->show();
}

void SnapshotsWindow::SnapshotAdded() {
  // Until the window has been shown only the list grows; its first showing fills the grid.
  if (!shown_once_) return;
  // The new row takes index 0 and reads snapshots[0]. It is labelled "---", and older rows keep
  // the numbers from the last fill.
  grid_->insertRow(0);
  SetRow(0, "---");
}

void SnapshotsWindow::Recall(int row) {
  Workspace& ws = session_.workspace;
  // Rows outside the list, such as a click after Clear Snaps, do nothing, and nothing plays while
  // Auto Audition is unchecked.
  if (row < 0 || row >= static_cast<int>(ws.snapshots.size()) || !audition_->isChecked()) return;
  AuditionSound(session_.edit_path, ws.snapshots[row], "Snapshot: " + StatusName(SoundName(ws.snapshots[row])));
}

void SnapshotsWindow::RefreshEditEntries() {
  // Copy and Rename need a current row and a non-empty list; Paste needs a whole copied record.
  const bool selected = grid_->currentRow() >= 0 && !session_.workspace.snapshots.empty();
  copy_->setEnabled(selected);
  rename_->setEnabled(selected);
  paste_->setEnabled(IsWholeRecord(session_.workspace.copied_sound));
}

void SnapshotsWindow::Rename() {
  const int row = grid_->currentRow();
  // An out-of-range row opens no editor.
  if (row < 0 || row >= static_cast<int>(session_.workspace.snapshots.size())) return;
  grid_->editItem(grid_->item(row, 1));
}

void SnapshotsWindow::Renamed(QTableWidgetItem* item) {
  // Only the rename box changes a cell with the grid's signals on.
  const int row = item->row();
  // Cells outside the name column are ignored, and a rename that RenameSnapshot refuses leaves the
  // typed text in the cell.
  if (item->column() != 1 || !RenameSnapshot(session_.workspace, row, item->text().toLatin1().toStdString())) return;
  const QSignalBlocker quiet(grid_);
  // The cell shows the name read back from the snapshot, so it matches what was stored. Signals
  // are blocked so this change does not re-enter Renamed.
  item->setText(Latin1(SoundName(session_.workspace.snapshots[row])));
}

}  // namespace vexlo
