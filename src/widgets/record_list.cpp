/*
 * Turns a QListWidget into a source and a target for records. From a left press, press_row_ holds
 * the pressed row: a release on that same row emits RowChosen, while a move beyond the start-drag
 * distance asks drag_source_ for data and runs a copy drag instead, clearing press_row_ so that
 * the release chooses nothing. A right press emits MenuRequested and bypasses the base class. Drag
 * events go through Accepts, which refuses the list itself and defers to drop_accepts_, so drops
 * are taken only after SetDropTarget; dropped_ then receives the data.
 */
#include "widgets/record_list.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace vexlo {

RecordList::RecordList(const QString& object_name, QWidget* parent) : QListWidget(parent) {
  setObjectName(object_name);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
}

void RecordList::SetDropTarget(std::function<bool(const QMimeData&)> accepts,
                               std::function<void(const QMimeData&)> dropped) {
  drop_accepts_ = std::move(accepts);
  dropped_ = std::move(dropped);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // The callbacks decide what a drop does, so Qt's own indicator between rows is turned off.
  setDropIndicatorShown(false);
}

void RecordList::mousePressEvent(QMouseEvent* event) {
  // Reset on every press, so that a press off any row, or with another button, cannot complete an
  // earlier click.
  press_row_ = -1;
  if (event->button() == Qt::RightButton) {
    emit MenuRequested(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QListWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex hit = indexAt(event->position().toPoint());
  press_row_ = hit.isValid() ? hit.row() : -1;
  press_position_ = event->position().toPoint();
}

void RecordList::mouseMoveEvent(QMouseEvent* event) {
  // Without the left button held the move is a plain hover and is left to the base class.
  if (!(event->buttons() & Qt::LeftButton)) {
    QListWidget::mouseMoveEvent(event);
    return;
  }
  // A press off any row, or a list without a drag source, drags nothing; the base class's move
  // handling is skipped as well.
  if (press_row_ < 0 || !drag_source_) return;
  if ((event->position().toPoint() - press_position_).manhattanLength() < QApplication::startDragDistance()) return;
  QMimeData* data = drag_source_(press_row_);
  // A drag is no click.
  press_row_ = -1;
  if (data == nullptr) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
}

void RecordList::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  const QModelIndex hit = indexAt(event->position().toPoint());
  // The release must land on the row that was pressed: pressing row 2 and releasing on row 3
  // chooses nothing.
  if (event->button() == Qt::LeftButton && press_row_ >= 0 && hit.isValid() && hit.row() == press_row_) {
    emit RowChosen(press_row_);
  }
  press_row_ = -1;
}

void RecordList::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  // Only a key that actually moved the current row chooses, and never a move to no row at all.
  if (currentRow() != before && currentRow() >= 0) emit RowChosen(currentRow());
}

bool RecordList::Accepts(const QDropEvent& event) const {
  // A row dropped back on its own list would only repeat itself.
  if (event.source() == this) return false;
  const QMimeData* data = event.mimeData();
  return data != nullptr && drop_accepts_ && drop_accepts_(*data);
}

void RecordList::dragEnterEvent(QDragEnterEvent* event) {
  if (Accepts(*event)) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void RecordList::dragMoveEvent(QDragMoveEvent* event) {
  if (Accepts(*event)) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void RecordList::dropEvent(QDropEvent* event) {
  if (!Accepts(*event)) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  dropped_(*event->mimeData());
}

}  // namespace vexlo
