#pragma once

#include <array>

#include <QWidget>

#include "session/session.h"
#include "windows/session_window.h"

class QLabel;

namespace vexlo {

class PanelLabel;
class ZonePicture;

// "Keyboard Zones" and "Velocity Zones": while the window is active, two
// notes played on the keyboard-controller input set the current instrument's
// key zone (by their note numbers) or velocity zone (by their velocities).
// Clicking a row's panels makes that instrument the current one. The window
// closes when it loses the focus, and takes no notes while closed.
class ZoneWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  enum class Kind { kKeys, kVelocities };

  ZoneWindow(Kind kind, Session& session, QWidget* parent = nullptr);

  void Refresh() override;

  // Whether notes set zones now.
  bool Learning() const { return learning_; }

  // WorkspaceObserver
  void KeyboardZoneNote(int note, int velocity) override;
  void MultiParameterChanged(int instrument, int index) override;

 protected:
  bool event(QEvent* event) override;

 private:
  void ShowRow(int i);
  void MarkRow(int i);
  // The look of row i's panels, marked as the current instrument's or not.
  void StyleRow(int i, bool marked);

  Kind kind_;
  Workspace& ws_;
  int low_n_;
  int high_n_;
  ZonePicture* picture_ = nullptr;
  std::array<PanelLabel*, kInstrumentCount> lows_{};
  std::array<PanelLabel*, kInstrumentCount> highs_{};
  QLabel* text_ = nullptr;
  int marked_ = -1;  // the row drawn as the current instrument's, -1 before the first
  std::array<int, 2> slots_{};  // the two values played, 0 = empty
  int pointer_ = 0;
  bool learning_ = false;
};

}  // namespace vexlo
