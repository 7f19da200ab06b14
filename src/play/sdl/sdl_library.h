#pragma once

#include <optional>
#include <string>

#include <SDL.h>

namespace vexlo {

// The file SDL2 is loaded from: its run-time name, which needs no development package.
inline constexpr char kSdlLibraryFile[] = "libSDL2-2.0.so.0";

// The few SDL2 functions the joystick uses. SDL2 and the libraries it pulls in
// are loaded only when a joystick is first asked for, not at every start, and
// the program runs where SDL2 is not installed.
struct SdlLibrary {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_GetError) GetError;
  decltype(&SDL_NumJoysticks) NumJoysticks;
  decltype(&SDL_JoystickOpen) JoystickOpen;
  decltype(&SDL_JoystickClose) JoystickClose;
  decltype(&SDL_JoystickInstanceID) JoystickInstanceID;
  decltype(&SDL_JoystickName) JoystickName;
  decltype(&SDL_JoystickEventState) JoystickEventState;
  decltype(&SDL_JoystickGetAxis) JoystickGetAxis;
  decltype(&SDL_FlushEvents) FlushEvents;
  decltype(&SDL_PollEvent) PollEvent;
};

// SDL2 loaded from `file` with every function above; none, and `error` for
// the user, when the file is missing or lacks one of them.
std::optional<SdlLibrary> LoadSdl(const std::string& file, std::string& error);

}  // namespace vexlo
