#pragma once

#include <array>

#include <QWidget>

#include "play/mouse_sweep.h"
#include "session/session.h"
#include "windows/session_window.h"

class QCheckBox;
class QPushButton;
class QScrollBar;
class QSlider;

namespace vexlo {

class PanelLabel;
class PianoKeys;

// "V -Piano": five octaves played by sweeping the mouse over the keys, with
// the transmitting channel, the note velocity and the octave. It stays on top
// of the other windows without taking the focus; the computer keyboard plays
// on while it is shown.
class MousePiano : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr int kFirstOctave = 3;

  explicit MousePiano(Session& session, QWidget* parent = nullptr);

  void Refresh() override;
  ~MousePiano() override;

  PianoKeys* Keys() const { return keys_; }
  PanelLabel* ChannelPanel(int channel) const { return channels_[channel]; }
  QSlider* Velocity() const { return velocity_; }
  PanelLabel* VelocityPanel() const { return velocity_panel_; }
  QScrollBar* Octave() const { return octave_; }
  PanelLabel* OctavePanel() const { return octave_panel_; }
  QCheckBox* AlwaysOnTop() const { return on_top_; }

  // WorkspaceObserver
  void OctaveBaseChanged(int base) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Dragged(int key);
  void EndSweep();
  void ChooseChannel(int channel);
  void ColourChannels();
  void OctaveMoved(int octave);
  void VelocityMoved(int velocity);
  void KeepOnTop(bool on_top);
  void ShowPressedKeys();

  MouseSweep sweep_;
  PianoKeys* keys_ = nullptr;
  std::array<PanelLabel*, 16> channels_{};
  QSlider* velocity_ = nullptr;
  PanelLabel* velocity_panel_ = nullptr;
  QScrollBar* octave_ = nullptr;
  PanelLabel* octave_panel_ = nullptr;
  QCheckBox* on_top_ = nullptr;
};

}  // namespace vexlo
