#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QWidget>

#include "session/session.h"
#include "sound/zsynth_model.h"
#include "windows/session_window.h"

class QGroupBox;
class QLabel;
class QTimer;

namespace vexlo {

class Knob;
class PanelLabel;
class ParameterControl;

// The zSynth front panel: knobs, sliders and lit buttons, each wired to a few
// fixed sound parameters that it sends through the edit path at once. The
// panel shows its own state only (a ZSynthPanel, which holds its rules);
// closing it brings back its opening state, which "Initialize" makes the
// instrument's sound.
class ZSynthWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr int kTag = 29;

  explicit ZSynthWindow(Session& session, QWidget* parent = nullptr);
  ~ZSynthWindow() override;

  // The filter's special knob shows for the filter types that have one.
  void Refresh() override;
  // The controls in their opening state; nothing is sent.
  void Load();
  // Sends the opening state's sound and the values it leaves out.
  void Initialize();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct ToggleLamp {
    PanelLabel* button = nullptr;
    QColor lit;
    QColor dark;
  };

  void Send(int p, int v);
  void Build();
  QWidget* Banner();
  QGroupBox* Oscillator(int n);
  QGroupBox* Filter();
  QGroupBox* Envelope(const QString& title, const std::vector<std::pair<int, const char*>>& sliders,
                      ZSynthPanel::Row trigger_row, std::optional<ZSynthPanel::Toggle> double_click);
  QGroupBox* Lfo(int n);
  QGroupBox* Mixer();
  QGroupBox* VoiceEffectGlide();
  QGroupBox* MouseMod();
  QWidget* FmSyncWave();

  // Controls, made once; their signals wired to the panel's rules.
  Knob* MakeKnob(const QString& name, const QString& caption, int value_p, QWidget* parent);
  Knob* GenericKnob(int p, const QString& caption, QWidget* parent);
  ParameterControl* MakeSlider(int p, const char* caption, QWidget* parent);
  QWidget* MakeRow(ZSynthPanel::Row row, const std::vector<std::string>& labels, QWidget* parent,
                   bool vertical = false);
  // A toggle of ZSynthToggles().
  PanelLabel* TableToggle(ZSynthPanel::Toggle t, QWidget* parent);
  Knob* DialKnob(ZSynthPanel::Dial d, const QString& caption, QWidget* parent);
  PanelLabel* MakeToggle(ZSynthPanel::Toggle t, const QString& label, ToggleButton::Colours colours,
                         QWidget* parent);

  void ShowRow(ZSynthPanel::Row row);
  void ShowToggle(ZSynthPanel::Toggle t);
  void SendAll(const ZSynthPanel::Sends& sends);
  void RowClicked(ZSynthPanel::Row row, int index);
  // The knob a row's click reads: a route's amount, or the oscillator's pulse width.
  int RowKnob(ZSynthPanel::Row row) const;
  void ToggleClicked(ZSynthPanel::Toggle t);

  void KnobChanged(int p, int v);
  void DialChanged(ZSynthPanel::Dial d, int v);
  void PulseWidthKnob(int osc, int v);
  void KnobReset(Knob* knob);
  void SliderChanging(int p, int v);
  void RunSlider(int p);
  void TuningLamps();
  void ShowFilterSpecial();
  void ShowLock();
  void BlinkLed(QWidget* led);
  void PadMoved(QPointF at, QSizeF size);
  void PadReleased();

  ZSynthPanel panel_;
  std::map<int, Knob*> knobs_;                // Knob(p)
  std::array<Knob*, ZSynthPanel::kDialCount> dials_{};
  std::array<Knob*, 2> pulse_width_knobs_{};  // PW1Knob, PW2Knob
  std::map<int, ParameterControl*> sliders_;  // VSlider(p)
  std::array<std::vector<PanelLabel*>, ZSynthPanel::kRowCount> rows_;
  std::array<ToggleLamp, ZSynthPanel::kToggleCount> toggles_{};
  QWidget* led_[2] = {nullptr, nullptr};
  int led_flag_[2] = {0, 0};
  QWidget* tuned_[2] = {nullptr, nullptr};
  QTimer* timer_[2] = {nullptr, nullptr};
  QLabel* lfo2_label_ = nullptr;
  QLabel* special_label_ = nullptr;
  bool loading_ = false;
};

}  // namespace vexlo
