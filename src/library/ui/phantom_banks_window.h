#pragma once

#include <functional>

#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>

#include "library/library_files.h"
#include "library/phantom_dump.h"
#include "session/session.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QProgressBar;

namespace vexlo {

// The rows of a Phantom bank (LPrGrid, LMlGrid): label and name. A left press
// reports its row (also when it is the current one), the arrow keys too; held
// and moved over a row with a record it drags the record; the right button
// selects the row under the pointer and asks for the Edit menu.
class PhantomGrid : public QTableWidget {
  Q_OBJECT

 public:
  PhantomGrid(RecordKind kind, QWidget* parent = nullptr);

  int SelectedRow() const;
  // Moves the selection without reporting it.
  void SelectRowSilently(int row);
  // What a drag from `row` carries; a row without a whole record starts none.
  void SetDragData(std::function<QMimeData*(int row)> data) { drag_data_ = std::move(data); }

 signals:
  void RowClicked(int row);
  void MenuRequested(QPoint global);
  // A drag leaves with this data (before the platform runs it).
  void DragStarting(const QMimeData* data);
  void RecordDropped(const Bytes& record);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QString type_;
  bool silent_ = false;
  int press_row_ = -1;
  QPoint press_position_;
  std::function<QMimeData*(int)> drag_data_;
};

// "Sound Banks" (sounds) and "Multi Banks" (multis): the fifteen Phantom banks
// of the kind, one shown at a time, filled from files, the working banks and
// drops, sorted, renamed, auditioned, and dumped whole into the working banks
// and the instrument.
class PhantomBanksWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr const char* kSoundId = "sound-banks";
  static constexpr const char* kMultiId = "multi-banks";

  PhantomBanksWindow(Session& session, RecordKind kind, QWidget* parent = nullptr);
  ~PhantomBanksWindow() override;

  // The dump timer's tick; public so tests step the dump without waiting.
  void DumpTick();
  PhantomGrid* Grid() const { return grid_; }

 protected:
  bool event(QEvent* event) override;

 private:
  PhantomBank& Bank();
  std::string SlotName(int slot);
  void BuildMenus();
  // Every name cell from the bank, the selection on row 0 (nothing sent).
  void FillGrid();
  void ShowRow(int row);
  void BankChosen(int index);
  void ShowBankName();
  void RowClicked(int row);
  void RefreshEditEntries();

  void LoadLibrary();
  void SaveAs();
  void LoadFromSoundBanks(bool bank_a, bool bank_b);
  void LoadFromMultiBank();
  void Copy();
  void Paste();
  void Rename();
  void Renamed(QTableWidgetItem* item);
  void InsertInitial();
  void Clear();
  void Sort();
  void Dump();
  void Dropped(const Bytes& record);

  Session& ctx_;
  const RecordKind kind_;
  QComboBox* banks_ = nullptr;
  PhantomGrid* grid_ = nullptr;
  QCheckBox* audition_ = nullptr;
  QCheckBox* drag_replace_ = nullptr;
  QMenu* edit_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* rename_ = nullptr;
  QAction* dump_entry_ = nullptr;
  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
  bool dump_enabled_ = true;
  PhantomDump dump_;
  QTimer dump_timer_;
};

}  // namespace vexlo
