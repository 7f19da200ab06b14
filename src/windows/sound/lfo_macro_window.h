#pragma once

#include <optional>

#include <QWidget>

#include "session/session.h"
#include "sound/section_table.h"
#include "sound/wave_envelope_edit.h"
#include "windows/session_window.h"

class QCheckBox;
class QListWidget;
class QSlider;

namespace vexlo {

class PanelLabel;
class ParameterControl;

// The LFO macro of the wave envelope: fills the envelope with one of the
// periodic shapes at the chosen rate. Opening the window changes nothing; the
// first move of one of its controls clears the envelope, loops it over all
// eight points and gives it the shape shown; each change sends what it changed.
class LfoMacroWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  explicit LfoMacroWindow(Session& session, QWidget* parent = nullptr);

  void Refresh() override;

  QSlider* Rate() const { return rate_; }
  PanelLabel* RateDisplay() const { return rate_display_; }
  QListWidget* Shapes() const { return shapes_; }
  ParameterControl* Trigger() const { return trigger_; }
  QCheckBox* KeyOffLoop() const { return key_off_; }

  // WorkspaceObserver
  void ParameterChanged(int p, int instrument) override;

 protected:
  bool event(QEvent* event) override;

 private:
  // The macro's start, once: at the first move of one of its controls, with
  // the shape and rate shown. Returns whether it started now.
  bool Start();

  WaveEnvelopeEdit edit_;
  QSlider* rate_ = nullptr;
  PanelLabel* rate_display_ = nullptr;
  QListWidget* shapes_ = nullptr;
  ParameterControl* trigger_ = nullptr;
  QCheckBox* key_off_ = nullptr;
  bool started_ = false;
  // The changes while the window is active are one step of the history.
  std::optional<EditPath::Group> step_;
};

}  // namespace vexlo
