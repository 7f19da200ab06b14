#pragma once

#include <QWidget>

#include "session/session.h"
#include "windows/session_window.h"

class QTableWidget;

namespace vexlo {

// The small WaveTable chooser: the 128 wavetable names in three columns; a
// click gives the current sound that wavetable.
class WavetableWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr int kRows = 43;  // three columns hold the 128 names

  explicit WavetableWindow(Session& session, QWidget* parent = nullptr);

  // The activation steps: the current instrument and its wavetable, selected quietly.
  void Refresh() override;
  QTableWidget* List() const { return list_; }
  static QPoint Cell(int table) { return {table / kRows, table % kRows}; }

  // WorkspaceObserver
  void ParameterChanged(int p, int instrument) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int table);
  void SelectQuietly(int table);

  QTableWidget* list_ = nullptr;
  int remembered_ = 0;
};

}  // namespace vexlo
