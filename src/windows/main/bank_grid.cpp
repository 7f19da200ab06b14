#include "windows/main/bank_grid.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include "core/sound_record.h"
#include "core/texts.h"
#include "widgets/record_drag.h"

namespace vexlo {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kLabelWidth = 515 / kTwipsPerPixel;
constexpr int kNameWidth = 1800 / kTwipsPerPixel;
constexpr int kRowHeight = 240 / kTwipsPerPixel;
constexpr int kMinimumRowsShown = 6;

QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

BankGridModel::BankGridModel(const QString& prefix, QObject* parent)
    : QAbstractTableModel(parent), names_(kRows) {
  labels_.reserve(kRows);
  for (int row = 0; row < kRows; ++row) labels_.push_back(prefix + Latin1(NumberTexts()[row]));
}

int BankGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kRows; }

int BankGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant BankGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const bool label = index.column() == 0;
  switch (role) {
    case Qt::DisplayRole:
      return label ? labels_[index.row()] : names_[index.row()];
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(label ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::FontRole:
      if (index == bold_) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    default:
      return {};
  }
}

Qt::ItemFlags BankGridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void BankGridModel::SetName(int row, const std::string& name) {
  if (row < 0 || row >= kRows) return;
  const QString text = Latin1(name);
  if (names_[row] == text) return;
  names_[row] = text;
  const QModelIndex cell = index(row, 1);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void BankGridModel::SetNames(const std::function<std::string(int)>& name_of_row) {
  for (int row = 0; row < kRows; ++row) names_[row] = Latin1(name_of_row(row));
  emit dataChanged(index(0, 1), index(kRows - 1, 1), {Qt::DisplayRole});
}

void BankGridModel::SetBold(int row, int column) {
  const QModelIndex old = bold_;
  bold_ = row >= 0 && row < kRows ? QPersistentModelIndex(index(row, column)) : QPersistentModelIndex();
  if (old.isValid()) emit dataChanged(old, old, {Qt::FontRole});
  if (bold_.isValid()) emit dataChanged(bold_, bold_, {Qt::FontRole});
}

BankGrid::BankGrid(const QString& object_name, const QString& prefix, QWidget* parent)
    : QTableView(parent), model_(prefix, this) {
  setObjectName(object_name);
  // The rows' fixed height first: the model's 128 rows then need no measuring.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  setModel(&model_);
  // The designed widths, unless the font needs more room for the labels.
  const int label_width = std::max(kLabelWidth, fontMetrics().horizontalAdvance("B000") + 10);
  setColumnWidth(0, label_width);
  setColumnWidth(1, kNameWidth);
  horizontalHeader()->setStretchLastSection(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setAcceptDrops(false);
  setMinimumWidth(label_width + kNameWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
  // A few rows stay in sight however small the window gets.
  setMinimumHeight(kMinimumRowsShown * kRowHeight + 2 * frameWidth());
}

int BankGrid::SelectedRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void BankGrid::SelectRowSilently(int row) {
  silent_ = true;
  const int column = currentIndex().isValid() ? currentIndex().column() : 1;
  setCurrentIndex(model_.index(row, column));
  scrollTo(currentIndex());
  silent_ = false;
}

void BankGrid::SetRecordSource(std::function<Bytes(int row)> source, QString mime_type) {
  record_source_ = std::move(source);
  mime_type_ = std::move(mime_type);
}

void BankGrid::Enter(const QModelIndex& index) {
  entered_by_press_ = true;
  emit CellEntered(index.row(), index.column());
}

void BankGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!silent_ && current.isValid()) Enter(current);
}

void BankGrid::mousePressEvent(QMouseEvent* event) {
  press_row_ = -1;
  const QModelIndex hit = indexAt(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    // The menu acts on the current location: the row under the pointer
    // becomes it first, as a left click makes it, so no other row is hit.
    if (hit.isValid()) {
      EnterByPress(hit);
      emit MenuRequested(event->globalPosition().toPoint());
    }
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  entered_by_press_ = false;
  QTableView::mousePressEvent(event);
  // A click on the cell that is already current enters it again.
  if (hit.isValid() && !entered_by_press_ && hit == currentIndex()) Enter(hit);
  press_row_ = hit.isValid() ? hit.row() : -1;
  press_position_ = event->position().toPoint();
}

void BankGrid::EnterByPress(const QModelIndex& index) {
  entered_by_press_ = false;
  setFocus(Qt::MouseFocusReason);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (!entered_by_press_) Enter(index);
}

void BankGrid::ClearBold() {
  // The highlight and the bold cell are one look: a grid without the current
  // location shows neither.
  model_.SetBold(-1, 0);
  clearSelection();
}

void BankGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) {
    QTableView::mouseMoveEvent(event);
    return;
  }
  // Held over the grid, the mouse drags the pressed record instead of
  // sweeping the selection (every entered row would be requested).
  if (press_row_ < 0 || !record_source_) return;
  if ((event->position().toPoint() - press_position_).manhattanLength() < QApplication::startDragDistance()) return;
  const Bytes record = record_source_(press_row_);
  press_row_ = -1;
  if (!IsWholeRecord(record)) return;
  QMimeData* data = RecordMimeData(mime_type_, record, false);
  emit DragStarting(data);
  StartRecordDrag(this, data);
}

void BankGrid::AcceptRecordDrops(QString mime_type, std::vector<const QObject*> refused) {
  drop_type_ = std::move(mime_type);
  refused_sources_ = std::move(refused);
  refused_sources_.push_back(this);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
}

void BankGrid::dragEnterEvent(QDragEnterEvent* event) { drop_row_.Accept(*event, drop_type_, refused_sources_); }

void BankGrid::dragMoveEvent(QDragMoveEvent* event) { drop_row_.Accept(*event, drop_type_, refused_sources_); }

void BankGrid::dragLeaveEvent(QDragLeaveEvent* event) {
  drop_row_.Clear();
  QTableView::dragLeaveEvent(event);
}

void BankGrid::dropEvent(QDropEvent* event) {
  const int row = drop_row_.Accept(*event, drop_type_, refused_sources_);
  if (row < 0) return;
  emit RecordDropped(*DroppedRecord(*event->mimeData(), drop_type_), row, WritesToInstrument(*event->mimeData()));
}

void BankGrid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  drop_row_.Paint();
}

// An item view repaints all its rows whenever its window gains or loses the
// focus, besides the repainting Qt does where the palette has other colours
// for an inactive window. With the program's style it has none, and the main
// window's three grids need not be repainted each time another window opens,
// closes or is clicked.
bool BankGrid::viewportEvent(QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) &&
      palette().isEqual(QPalette::Active, QPalette::Inactive)) {
    return false;
  }
  return QTableView::viewportEvent(event);
}

void BankGrid::focusInEvent(QFocusEvent* event) {
  // Qt makes the first cell current on keyboard focus; no row is chosen by that.
  const bool had_current = currentIndex().isValid();
  silent_ = true;
  QTableView::focusInEvent(event);
  if (!had_current) selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  silent_ = false;
}

void BankGrid::keyPressEvent(QKeyEvent* event) {
  // Typed characters belong to the computer-keyboard player, not to the grid.
  if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
    event->ignore();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace vexlo
