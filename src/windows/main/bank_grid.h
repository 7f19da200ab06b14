#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QPoint>
#include <QString>
#include <QTableView>

#include "core/bytes.h"
#include "widgets/record_drag.h"

class QMimeData;

namespace vexlo {

// 128 rows of a working bank: column 0 the row label, column 1 the name; the
// cell entered last is bold. Names change cell by cell, so showing a whole
// bank never rebuilds the view.
class BankGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kRows = 128;

  // Row labels are `prefix` and the row's number text: "A001", "B001", "001".
  explicit BankGridModel(const QString& prefix, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  QString Label(int row) const { return labels_[row]; }
  QString Name(int row) const { return names_[row]; }
  void SetName(int row, const std::string& name);
  // All 128 names at once (one change notice for the column).
  void SetNames(const std::function<std::string(int)>& name_of_row);

  // The bold cell, or none (row -1).
  void SetBold(int row, int column);
  QModelIndex Bold() const { return bold_; }

 private:
  std::vector<QString> labels_;
  std::vector<QString> names_;
  QPersistentModelIndex bold_;
};

// The grid of PrGrid0, PrGrid1 and MlGrid. A click on a cell, or entering a
// cell with the mouse or the arrow keys, reports the cell once; the right
// button enters the row under the pointer the same way, then asks for the
// grid's pop-up menu.
class BankGrid : public QTableView {
  Q_OBJECT

 public:
  BankGrid(const QString& object_name, const QString& prefix, QWidget* parent = nullptr);

  BankGridModel& Model() { return model_; }
  // The selected row, or -1.
  int SelectedRow() const;
  // Moves the selection without reporting it.
  void SelectRowSilently(int row);
  // No bold cell and no highlighted row.
  void ClearBold();

  // The record a drag from `row` carries; an empty or short one starts no drag.
  void SetRecordSource(std::function<Bytes(int row)> source, QString mime_type);
  // Takes dropped records of `mime_type` from any control of the program but
  // the `refused` ones (this grid is always refused) on the row under the
  // pointer, marked while the drag is over it, and reports them.
  void AcceptRecordDrops(QString mime_type, std::vector<const QObject*> refused);
  // The mark of the row a drag would land on, for drags of files too.
  DropRow& DropMark() { return drop_row_; }

 signals:
  void CellEntered(int row, int column);
  void MenuRequested(QPoint global);
  // A drag leaves with this data (before the platform runs it).
  void DragStarting(const QMimeData* data);
  // A whole record was dropped on `row`; `write` when its source asks for writing it to the instrument.
  void RecordDropped(const Bytes& record, int row, bool write);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString&) override {}
  void focusInEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void Enter(const QModelIndex& index);
  // The row of `index` becomes current and is reported, even when it was current.
  void EnterByPress(const QModelIndex& index);

  BankGridModel model_;
  bool silent_ = false;
  bool entered_by_press_ = false;
  QPoint press_position_;
  int press_row_ = -1;
  std::function<Bytes(int)> record_source_;
  QString mime_type_;
  QString drop_type_;
  std::vector<const QObject*> refused_sources_;
  DropRow drop_row_{*this};
};

}  // namespace vexlo
