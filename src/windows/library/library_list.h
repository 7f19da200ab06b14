#pragma once

#include <functional>

#include <QPoint>
#include <QTableView>

class QMimeData;

namespace vexlo {

// The Sound Library's list of sounds: the arrow keys and clicks select as in
// any list (Shift and Ctrl widen the selection); the left button held and
// moved over a row drags that sound's record, as the Phantom grids drag
// theirs, so the bank grids, the Phantom grids and the Genetics parents take it.
class LibraryList : public QTableView {
  Q_OBJECT

 public:
  explicit LibraryList(QWidget* parent = nullptr);

  // What a drag from `row` carries; null starts no drag.
  void SetDragData(std::function<QMimeData*(int row)> data) { drag_data_ = std::move(data); }

 signals:
  // A drag leaves with this data (before the platform runs it).
  void DragStarting(const QMimeData* data);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int press_row_ = -1;
  QPoint press_position_;
  std::function<QMimeData*(int)> drag_data_;
};

}  // namespace vexlo
