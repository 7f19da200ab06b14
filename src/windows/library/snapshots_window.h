#pragma once

#include <QMainWindow>

#include "session/session.h"
#include "windows/session_window.h"

class QAction;
class QTableWidget;
class QTableWidgetItem;

namespace vexlo {

// "Snapshots" (SNAP): the snapshots of the sound under edit, newest first.
// A click recalls one (with "Auto Audition"), a double-click renames it; the
// Edit menu copies, pastes and renames with the program's copied sound.
class SnapshotsWindow : public QMainWindow, public SessionWindow {
  Q_OBJECT

 public:
  explicit SnapshotsWindow(Session& session, QWidget* parent = nullptr);

  void Refresh() override;

  QTableWidget* Grid() const { return grid_; }

  void SnapshotAdded() override;

 protected:

 private:
  // One row per snapshot labelled with its place, when the row count differs.
  void FillGrid();
  void SetRow(int row, const QString& label);
  void Recall(int row);
  void Rename();
  void Renamed(QTableWidgetItem* item);
  void RefreshEditEntries();

  QTableWidget* grid_ = nullptr;
  QAction* audition_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* rename_ = nullptr;
  bool shown_once_ = false;
};

}  // namespace vexlo
