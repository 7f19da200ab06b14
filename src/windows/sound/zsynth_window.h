#pragma once

#include <array>
#include <map>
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
// panel shows its own state only; closing it brings back its opening state,
// which "Initialize" makes the instrument's sound.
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
  struct Row {
    std::vector<PanelLabel*> buttons;
    int lit_index = -1;
  };
  struct Toggle {
    PanelLabel* button = nullptr;
    QColor lit;
    QColor dark;
    int flag = 0;
  };
  // One oscillator's pulse-width controls.
  struct PulseWidth {
    std::string wave_row;  // the lit "Pulse" button of this row enables them
    std::string mod_row;
    Knob* knob = nullptr;
    int mode = 0;  // the last chosen source, 4 = manual
    int source_p, amount_p, destination_p, destination_value, width_p;
  };

  void Send(int p, int v);
  void Build();
  QWidget* Banner();
  QGroupBox* Oscillator(int n);
  QGroupBox* Filter();
  QGroupBox* Envelope(const QString& title, const std::vector<std::pair<int, const char*>>& sliders,
                      const std::string& trigger_row, const char* double_click);
  QGroupBox* Lfo(int n);
  QGroupBox* Mixer();
  QGroupBox* VoiceEffectGlide();
  QGroupBox* MouseMod();
  QWidget* FmSyncWave();

  // Controls, made once; their signals wired to the rules below.
  Knob* MakeKnob(const QString& name, const QString& caption, int value_p, QWidget* parent);
  Knob* GenericKnob(int p, const QString& caption, QWidget* parent);
  ParameterControl* MakeSlider(int p, const char* caption, QWidget* parent);
  QWidget* MakeRow(const std::string& name, const std::vector<std::string>& labels, QWidget* parent,
                   bool vertical = false);
  // A toggle of ZSynthToggles().
  PanelLabel* TableToggle(const std::string& name, QWidget* parent);
  Knob* DedicatedKnob(const QString& name, const QString& caption, int value_p, QWidget* parent);
  PanelLabel* MakeToggle(const std::string& name, const QString& label, ToggleButton::Colours colours,
                         QWidget* parent);

  void Light(const std::string& row, int index);
  bool IsLit(const std::string& row, int index) const;
  void SetToggle(const std::string& name, bool lit, int flag);
  void RowClicked(const std::string& row, int index);
  void ToggleClicked(const std::string& name);

  void KnobChanged(int p, int v);
  void DedicatedKnobChanged(const QString& name, int v);
  void KnobReset(Knob* knob);
  void SliderChanging(int p, int v);
  void RunSlider(int p);
  void TuningLamps();
  void FilterTypeChosen(int index);
  void PulseWidthMod(PulseWidth& pw, int index);
  void PulseWidthKnob(PulseWidth& pw, int v);
  void Lock();
  void DoubleClick(const std::string& name, int slider_p);
  void GlideModeClicked();
  void RetriggerClicked(const std::string& name, int slider_p);
  void BlinkLed(QWidget* led);
  void PadMoved(QPointF at, QSizeF size);
  void PadReleased();

  std::map<int, Knob*> knobs_;                // Knob(p)
  std::map<QString, Knob*> dedicated_;        // Osc1Mod1Knob .. bendVCF, PW1Knob, PW2Knob
  std::map<int, ParameterControl*> sliders_;  // VSlider(p)
  std::map<std::string, Row> rows_;
  std::map<std::string, Toggle> toggles_;
  std::array<PulseWidth, 2> pulse_widths_{};
  QWidget* led_[2] = {nullptr, nullptr};
  int led_flag_[2] = {0, 0};
  QWidget* tuned_[2] = {nullptr, nullptr};
  QTimer* timer_[2] = {nullptr, nullptr};
  QLabel* lfo2_label_ = nullptr;
  QLabel* special_label_ = nullptr;
  bool loading_ = false;
};

}  // namespace vexlo
