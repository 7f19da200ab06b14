#include "play/sdl/sdl_joystick.h"

#include <SDL.h>

namespace vexlo {

namespace {

constexpr int kAxisOffset = 32768;  // SDL's axes run -32768..32767

}  // namespace

SdlJoystick::~SdlJoystick() { Close(); }

bool SdlJoystick::StartSdl(std::string& error) {
  // The program handles its own signals and reads the stick behind other windows.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    error = std::string("PC joysticks cannot be used: ") + SDL_GetError();
    return false;
  }
  return true;
}

void SdlJoystick::StopSdl() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }

bool SdlJoystick::Open(std::string& error) {
  if (IsOpen()) return true;
  if (!StartSdl(error)) return false;
  if (SDL_NumJoysticks() < 1) {
    StopSdl();
    error = "No PC joystick found";
    return false;
  }
  joystick_ = SDL_JoystickOpen(0);
  if (joystick_ == nullptr) {
    error = std::string("The PC joystick cannot be opened: ") + SDL_GetError();
    StopSdl();
    return false;
  }
  instance_ = SDL_JoystickInstanceID(joystick_);
  const char* name = SDL_JoystickName(joystick_);
  name_ = name != nullptr ? name : "PC joystick";
  SDL_JoystickEventState(SDL_ENABLE);
  x_ = SDL_JoystickGetAxis(joystick_, 0) + kAxisOffset;
  y_ = SDL_JoystickGetAxis(joystick_, 1) + kAxisOffset;
  // What happened before the opening is not the user's move.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYDEVICEREMOVED);
  return true;
}

void SdlJoystick::Close() {
  if (!IsOpen()) return;
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  instance_ = -1;
  StopSdl();
}

JoystickRange SdlJoystick::Range() const { return {0, 2 * kAxisOffset - 1, 0, 2 * kAxisOffset - 1}; }

std::vector<JoystickEvent> SdlJoystick::Poll() {
  std::vector<JoystickEvent> events;
  if (!IsOpen()) return events;
  // Axis moves between two button events come out as one move to where the stick went.
  bool moved = false;
  const auto flush_move = [&] {
    if (moved) events.push_back({JoystickEvent::Kind::kMoved, 0, x_, y_});
    moved = false;
  };
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_JOYAXISMOTION:
        if (event.jaxis.which != instance_ || event.jaxis.axis > 1) break;
        (event.jaxis.axis == 0 ? x_ : y_) = event.jaxis.value + kAxisOffset;
        moved = true;
        break;
      case SDL_JOYBUTTONDOWN:
      case SDL_JOYBUTTONUP:
        if (event.jbutton.which != instance_) break;
        flush_move();
        events.push_back(
            {event.type == SDL_JOYBUTTONDOWN ? JoystickEvent::Kind::kPressed : JoystickEvent::Kind::kReleased,
             event.jbutton.button + 1, x_, y_});
        break;
      case SDL_JOYDEVICEREMOVED:
        if (event.jdevice.which != instance_) break;
        flush_move();
        events.push_back({JoystickEvent::Kind::kLost, 0, x_, y_});
        Close();
        return events;
      default:
        break;
    }
  }
  flush_move();
  return events;
}

}  // namespace vexlo
