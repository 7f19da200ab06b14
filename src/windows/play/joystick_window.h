#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "play/joystick_player.h"
#include "play/joystick_source.h"
#include "session/session.h"
#include "windows/session_window.h"

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QSlider;

namespace vexlo {

class JoystickPad;
class PanelLabel;
class PopupList;

// "Joystick Controls": a pad, a PC joystick and sliders that play the
// assigned controllers, pitch bend, pressure and breath on TransmitChannel.
// It stays on top of the other windows without taking the focus; closing it
// only hides it.
class JoystickWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr int kPollMilliseconds = 10;

  // Without a source the first PC joystick SDL finds is used.
  explicit JoystickWindow(Session& session, std::unique_ptr<JoystickSource> source = nullptr,
                          QWidget* parent = nullptr);

  void Refresh() override;
  ~JoystickWindow() override;

  JoystickPad* Pad() const { return pad_; }
  PanelLabel* Stat1() const { return stat1_; }
  PanelLabel* Stat2() const { return stat2_; }
  PanelLabel* RightPanel() const { return right_panel_; }
  PanelLabel* LeftPanel() const { return left_panel_; }
  PopupList* ControllerList() const { return controller_list_; }
  QComboBox* Channels() const { return channels_; }
  QSlider* LeftSlider() const { return left_slider_; }
  QSlider* RightSlider() const { return right_slider_; }
  PanelLabel* LeftValue() const { return left_value_; }
  PanelLabel* RightValue() const { return right_value_; }
  QSlider* PitchBend() const { return pitch_bend_; }
  QSlider* Pressure() const { return pressure_; }
  QSlider* Breath() const { return breath_; }
  QProgressBar* Indicator() const { return indicator_; }
  QCheckBox* EnableJoystick() const { return enable_; }
  QCheckBox* AutoReset() const { return auto_reset_; }
  const std::vector<std::string>& ControllerNames() const { return names_; }

  // Reads what the PC joystick did since the last call (the timer's job while it is enabled).
  void PollJoystick();

  // WorkspaceObserver
  void KeyboardIndicator(int value) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPad();
  QWidget* BuildSliders();
  QSlider* AddSlider(const char* name, const QString& caption, const QString& tip, QWidget* parent);
  void LoadControllerNames();

  void PadDragged(QPointF units, Qt::MouseButtons buttons);
  void PadReleased(Qt::MouseButton button);
  void ShowPosition();
  void ResetAfterStick();

  void OpenControllerList(bool right);
  void ControllerChosen(int entry);
  void ShowAssignments();
  void ShowChannel();

  void EnableToggled(bool on);
  void JoystickLost();

  void SliderReleased(QSlider* slider);
  void SetQuietly(QSlider* slider, int value);

  JoystickPlayer player_;
  std::unique_ptr<JoystickSource> source_;
  QTimer poll_;
  std::vector<std::string> names_;
  bool choosing_right_ = false;

  JoystickPad* pad_ = nullptr;
  PanelLabel* stat1_ = nullptr;
  PanelLabel* stat2_ = nullptr;
  PanelLabel* right_panel_ = nullptr;
  PanelLabel* left_panel_ = nullptr;
  PopupList* controller_list_ = nullptr;
  QComboBox* channels_ = nullptr;
  QSlider* left_slider_ = nullptr;
  QSlider* right_slider_ = nullptr;
  PanelLabel* left_value_ = nullptr;
  PanelLabel* right_value_ = nullptr;
  QSlider* pitch_bend_ = nullptr;
  QSlider* pressure_ = nullptr;
  QSlider* breath_ = nullptr;
  QProgressBar* indicator_ = nullptr;
  QCheckBox* enable_ = nullptr;
  QCheckBox* auto_reset_ = nullptr;
  QPushButton* exit_ = nullptr;
};

}  // namespace vexlo
