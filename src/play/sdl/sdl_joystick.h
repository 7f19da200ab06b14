#pragma once

#include <string>
#include <vector>

#include "play/joystick_source.h"

struct _SDL_Joystick;

namespace vexlo {

// The first PC joystick or game pad SDL finds. Only SDL's joystick part is
// started, while a joystick is open: no video, no signal handlers of its own,
// and the stick is read while another program has the focus. Its axes 0 and 1
// are reported over 0..65535.
class SdlJoystick : public JoystickSource {
 public:
  SdlJoystick() = default;
  SdlJoystick(const SdlJoystick&) = delete;
  SdlJoystick& operator=(const SdlJoystick&) = delete;
  ~SdlJoystick() override;

  // SDL's joystick part, counted: every successful start needs its stop.
  static bool StartSdl(std::string& error);
  static void StopSdl();

  bool Open(std::string& error) override;
  void Close() override;
  bool IsOpen() const override { return joystick_ != nullptr; }
  std::string Name() const override { return name_; }
  JoystickRange Range() const override;
  std::vector<JoystickEvent> Poll() override;

 private:
  _SDL_Joystick* joystick_ = nullptr;
  int instance_ = -1;
  std::string name_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace vexlo
