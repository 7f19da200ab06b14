/*
 * Turns a plain left press on a row, followed by a move of at least the platform's drag distance,
 * into a record drag of that row. The drag_data_ callback supplies the data. Any other button, or
 * a press with a modifier, leaves the table's own selection handling in charge.
 */
#include "windows/library/library_list.h"

#include <QApplication>
#include <QMouseEvent>

#include "widgets/record_drag.h"

namespace vexlo {

LibraryList::LibraryList(QWidget* parent) : QTableView(parent) {}

void LibraryList::mousePressEvent(QMouseEvent* event) {
  press_row_ = -1;
  const QModelIndex hit = indexAt(event->position().toPoint());
  QTableView::mousePressEvent(event);
  // With Shift or Ctrl held, press_row_ stays -1, so the move widens the selection instead of
  // dragging.
  if (event->button() != Qt::LeftButton || !hit.isValid() || event->modifiers() != Qt::NoModifier) return;
  press_row_ = hit.row();
  press_position_ = event->position().toPoint();
}

void LibraryList::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || press_row_ < 0) {
    QTableView::mouseMoveEvent(event);
    return;
  }
  // Held over a row, the mouse drags its sound instead of sweeping the selection.
  if ((event->position().toPoint() - press_position_).manhattanLength() < QApplication::startDragDistance()) return;
  QMimeData* data = drag_data_ ? drag_data_(press_row_) : nullptr;
  // Cleared first, so one press starts at most one drag.
  press_row_ = -1;
  if (data == nullptr) return;
  emit DragStarting(data);
  StartRecordDrag(this, data);
}

}  // namespace vexlo
