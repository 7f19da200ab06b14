#pragma once

#include <optional>
#include <string>
#include <vector>

#include "play/joystick_source.h"
#include "play/sdl/sdl_library.h"

namespace vexlo {

// The first PC joystick or game pad SDL finds. SDL2 is loaded from
// `library_file` on the first opening, and only its joystick part is started,
// while a joystick is open: no video, no signal handlers of its own, and the
// stick is read while another program has the focus. Its axes 0 and 1 are
// reported over 0..65535.
class SdlJoystick : public JoystickSource {
 public:
  explicit SdlJoystick(std::string library_file = kSdlLibraryFile);
  SdlJoystick(const SdlJoystick&) = delete;
  SdlJoystick& operator=(const SdlJoystick&) = delete;
  ~SdlJoystick() override;

  bool Open(std::string& error) override;
  void Close() override;
  bool IsOpen() const override { return joystick_ != nullptr; }
  std::string Name() const override { return name_; }
  JoystickRange Range() const override;
  std::vector<JoystickEvent> Poll() override;

 private:
  // SDL's joystick part, counted: every successful start needs its stop.
  bool StartSdl(std::string& error);
  void StopSdl();

  std::string library_file_;
  std::optional<SdlLibrary> sdl_;
  SDL_Joystick* joystick_ = nullptr;
  int instance_ = -1;
  std::string name_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace vexlo
