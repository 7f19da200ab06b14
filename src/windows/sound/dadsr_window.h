#pragma once

#include <array>
#include <optional>

#include <QWidget>

#include "session/session.h"
#include "sound/section_table.h"
#include "sound/wave_envelope_edit.h"
#include "windows/session_window.h"

class QSlider;

namespace vexlo {

class PanelLabel;
class ParameterControl;

// The DADSR macro: five sliders (delay, attack, decay, sustain, release) that
// shape the eight-stage wave envelope. Opening the window changes nothing;
// the first move of one of its controls clears the envelope to the macro's
// shape, then each slider sets the stages it stands for. Every wave-envelope
// value that changes is stored and sent through the edit path; the trigger
// list is the wave envelope's own.
class DadsrWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  enum Stage { kDelay, kAttack, kDecay, kSustain, kRelease, kStageCount };

  explicit DadsrWindow(Session& session, QWidget* parent = nullptr);

  void Refresh() override;

  QSlider* Slider(Stage stage) const { return sliders_[stage]; }
  PanelLabel* Panel(Stage stage) const { return panels_[stage]; }
  ParameterControl* Trigger() const { return trigger_; }

  // WorkspaceObserver
  void ParameterChanged(int p, int instrument) override;

 protected:
  bool event(QEvent* event) override;

 private:
  // The macro's start, once: at the first move of one of its controls.
  void Start();
  void Moved(Stage stage, int v);
  // Takes v as the wave envelope's control of p would: stored and sent when it changes.
  void Set(int p, int v);

  WaveEnvelopeEdit edit_;
  SectionRow trigger_row_;
  std::array<QSlider*, kStageCount> sliders_{};
  std::array<PanelLabel*, kStageCount> panels_{};
  ParameterControl* trigger_ = nullptr;
  bool started_ = false;
  // The changes while the window is active are one step of the history.
  std::optional<EditPath::Group> step_;
};

}  // namespace vexlo
