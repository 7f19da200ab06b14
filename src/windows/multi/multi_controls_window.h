#pragma once

#include <array>

#include <QWidget>

#include "session/session.h"
#include "windows/session_window.h"

class QSlider;

namespace vexlo {

class PanelLabel;

// "Controls": sliders for the multi's user controllers W, X, Y, Z and the
// arpeggiator tempo, each change stored and sent through the edit path's multi
// route, with Restore to the values they had when the window opened or
// another multi became the multi under edit.
class MultiControlsWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr int kSliderCount = 5;  // W, X, Y, Z, tempo: the multi's common values 1..5

  explicit MultiControlsWindow(Session& session, QWidget* parent = nullptr);

  // Sliders and panels from the multi under edit.
  void Refresh() override;

  QSlider* Slider(int i) const { return sliders_[i]; }
  PanelLabel* Panel(int i) const { return panels_[i]; }

  // WorkspaceObserver
  void MultiParameterChanged(int instrument, int index) override;
  // Another multi became the multi under edit.
  void MultiStored(const StoredMulti& stored) override;
  void MultiShown(const Bytes& record) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Restore's values from the multi under edit.
  void TakeRestoreMemory();
  // The values of the last memory back, as one Undo step.
  void Restore();
  void Show(int i, int value);
  void Moved(int i, int value);

  std::array<QSlider*, kSliderCount> sliders_{};
  std::array<PanelLabel*, kSliderCount> panels_{};
  std::array<int, kSliderCount> restore_{};
};

}  // namespace vexlo
