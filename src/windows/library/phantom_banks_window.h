#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include <QMainWindow>
#include <QTableWidget>

#include "library/dropped_file.h"
#include "library/library_files.h"
#include "session/session.h"
#include "widgets/record_drag.h"
#include "windows/session_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;

namespace vexlo {

// The rows of a Phantom bank (LPrGrid, LMlGrid): label and name. A left press
// reports its row (also when it is the current one), the arrow keys too; held
// and moved over a row with a record it drags the record; the right button
// selects the row under the pointer and asks for the Edit menu. A record
// dropped here lands on the row under the pointer, marked while dragging.
class PhantomGrid : public QTableWidget {
  Q_OBJECT

 public:
  PhantomGrid(RecordKind kind, QWidget* parent = nullptr);

  int SelectedRow() const;
  // Moves the selection without reporting it.
  void SelectRowSilently(int row);
  // What a drag from `row` carries; a row without a whole record starts none.
  void SetDragData(std::function<QMimeData*(int row)> data) { drag_data_ = std::move(data); }
  // The mark of the row a drag would land on, for drags of files too.
  DropRow& DropMark() { return drop_row_; }

 signals:
  void RowClicked(int row);
  void MenuRequested(QPoint global);
  // A drag leaves with this data (before the platform runs it).
  void DragStarting(const QMimeData* data);
  void RecordDropped(const Bytes& record, int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString type_;
  DropRow drop_row_{*this};
  bool silent_ = false;
  int press_row_ = -1;
  QPoint press_position_;
  std::function<QMimeData*(int)> drag_data_;
};

// "Sound Banks" (sounds) and "Multi Banks" (multis): the fifteen Phantom banks
// of the kind, one shown at a time, filled from files, the working banks and
// drops, sorted, renamed, auditioned, and dumped whole into the working banks
// and, through the bulk transfer window, the instrument. Every change of a
// bank is a step of the history.
class PhantomBanksWindow : public QMainWindow, public SessionWindow {
  Q_OBJECT

 public:
  PhantomBanksWindow(Session& session, RecordKind kind, QWidget* parent = nullptr);

  void Refresh() override;

  PhantomGrid* Grid() const { return grid_; }

  void PhantomBankChanged(bool multis, int bank) override;

  // A file the main window was given: into the shown bank when it is empty,
  // else into the first empty bank, else into the shown one, from its first slot.
  void OpenFile(const DroppedFile& file);
  // The file's records of the window's kind into the shown bank from slot
  // `row` on, as far as it goes; records there are replaced only when the
  // user says so. A file without such records is told in a message; with
  // `tell_not_placed`, the status also tells the records of the other kind
  // and the wave dumps the file holds. Whether the bank took the records.
  bool DropFile(const DroppedFile& file, int row, bool tell_not_placed);

  // The shown window of `kind`, if any.
  static PhantomBanksWindow* Shown(RecordKind kind);

 private:
  // Files dropped from a file manager on slot `row` (one after another).
  void FilesDropped(const std::vector<std::filesystem::path>& files, int row);
  PhantomBank& Bank();
  int Number() const;
  // "Phantom 3", "Phantom 3 A005": the shown bank and one of its slots in step names.
  std::string BankText() const;
  std::string SlotText(int slot) const;
  // `change` on the shown bank as the step `step` of the history.
  bool Change(std::string step, const std::function<bool(PhantomBank&)>& change);
  void BuildMenus();
  // Every name cell from the bank (the selection stays).
  void FillGrid();
  void ShowRow(int row);
  void BankChosen(int index);
  void ShowBankName();
  void RowClicked(int row);
  // Copy, paste, rename and "Genetics Top Offspring" enabled as the
  // selection, the bank, the copied record and the top offspring allow, so
  // their keys work whether or not a menu was opened; Undo and Redo named.
  void RefreshEntries();
  void RefreshUndoEntries();

  void LoadLibrary();
  void SaveAs();
  void LoadFromSoundBanks(bool bank_a, bool bank_b);
  void LoadTopOffspring();
  void LoadFromMultiBank();
  void Copy();
  void Paste();
  void Rename();
  void Renamed(QTableWidgetItem* item);
  void InsertInitial();
  void Clear();
  void Sort();
  void Dump();
  void Dropped(const Bytes& record, int row);

  const RecordKind kind_;
  QComboBox* banks_ = nullptr;
  PhantomGrid* grid_ = nullptr;
  QCheckBox* audition_ = nullptr;
  QCheckBox* drag_replace_ = nullptr;
  QMenu* edit_ = nullptr;
  QAction* top_offspring_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* rename_ = nullptr;
  QAction* dump_entry_ = nullptr;
  // The end of the bulk transfer the last Dump Bank started.
  QMetaObject::Connection transfer_end_;
  QLabel* status_ = nullptr;
};

}  // namespace vexlo
