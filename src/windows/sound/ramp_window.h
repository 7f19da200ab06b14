#pragma once

#include <optional>

#include <QWidget>

#include "session/session.h"
#include "sound/section_table.h"
#include "sound/wave_envelope_edit.h"
#include "windows/session_window.h"

class QCheckBox;
class QSlider;

namespace vexlo {

class PanelLabel;
class ParameterControl;

// The Ramp macro of the wave envelope: a single rising or falling ramp from
// a time and a level slider. Every showing starts afresh with its controls at
// rest and changes nothing; the first move of one of them clears the envelope
// and loops it on point 4 before the control acts.
class RampWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  explicit RampWindow(Session& session, QWidget* parent = nullptr);

  void Refresh() override;

  QSlider* Time() const { return time_; }
  QSlider* Level() const { return level_; }
  PanelLabel* TimePanel() const { return time_panel_; }
  PanelLabel* LevelPanel() const { return level_panel_; }
  QCheckBox* Down() const { return down_; }
  QCheckBox* Loop() const { return loop_; }
  ParameterControl* Trigger() const { return trigger_; }

  // WorkspaceObserver
  void ParameterChanged(int p, int instrument) override;

 protected:
  bool event(QEvent* event) override;

 private:
  // The controls as a new window's, the macro not started.
  void Rest();
  // The macro's start, once after each showing: at the first move of one of its controls.
  void Start();

  WaveEnvelopeEdit edit_;
  QSlider* time_ = nullptr;
  QSlider* level_ = nullptr;
  PanelLabel* time_panel_ = nullptr;
  PanelLabel* level_panel_ = nullptr;
  QCheckBox* down_ = nullptr;
  QCheckBox* loop_ = nullptr;
  ParameterControl* trigger_ = nullptr;
  bool started_ = false;
  // The changes while the window is active are one step of the history.
  std::optional<EditPath::Group> step_;
};

}  // namespace vexlo
