#pragma once

#include <functional>

#include <QListWidget>
#include <QPoint>

class QDropEvent;
class QMimeData;

namespace vexlo {

// A list of records: a click or a move with the arrow keys chooses a row, the
// left button held and moved drags the pressed row's record, the right
// button asks for a menu, and drops of the data it accepts (from elsewhere)
// are handed on.
class RecordList : public QListWidget {
  Q_OBJECT

 public:
  explicit RecordList(const QString& object_name, QWidget* parent = nullptr);
  // What a drag from `row` carries; null starts no drag.
  void SetDragSource(std::function<QMimeData*(int row)> source) { drag_source_ = std::move(source); }
  QMimeData* DragData(int row) const { return drag_source_ ? drag_source_(row) : nullptr; }
  void SetDropTarget(std::function<bool(const QMimeData&)> accepts, std::function<void(const QMimeData&)> dropped);

 signals:
  void RowChosen(int row);
  void MenuRequested(QPoint global);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool Accepts(const QDropEvent& event) const;

  std::function<QMimeData*(int)> drag_source_;
  std::function<bool(const QMimeData&)> drop_accepts_;
  std::function<void(const QMimeData&)> dropped_;
  QPoint press_position_;
  int press_row_ = -1;
};

}  // namespace vexlo
