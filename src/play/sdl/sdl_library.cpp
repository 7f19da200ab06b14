/*
 * Loads SDL2 at run time with dlopen and fills an SdlLibrary through dlsym, one lookup per
 * function the joystick calls, reporting either a missing file or the first missing function.
 */
#include "play/sdl/sdl_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace vexlo {

std::optional<SdlLibrary> LoadSdl(const std::string& file, std::string& error) {
  // Never closed: SDL keeps threads of its own, and a second load finds it in place.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = "PC joysticks are unavailable: SDL2 (" + file + ") is not installed";
    return std::nullopt;
  }
  // Value-initialised, so every pointer starts null.
  SdlLibrary sdl{};
  std::string missing;
  // Casts dlsym's result to the field's exact pointer type; only the first name that fails is
  // kept, so the message names one.
  const auto resolve = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
    if (function == nullptr && missing.empty()) missing = name;
  };
  resolve(sdl.SetHint, "SDL_SetHint");
  resolve(sdl.InitSubSystem, "SDL_InitSubSystem");
  resolve(sdl.QuitSubSystem, "SDL_QuitSubSystem");
  resolve(sdl.GetError, "SDL_GetError");
  resolve(sdl.NumJoysticks, "SDL_NumJoysticks");
  resolve(sdl.JoystickOpen, "SDL_JoystickOpen");
  resolve(sdl.JoystickClose, "SDL_JoystickClose");
  resolve(sdl.JoystickInstanceID, "SDL_JoystickInstanceID");
  resolve(sdl.JoystickName, "SDL_JoystickName");
  resolve(sdl.JoystickEventState, "SDL_JoystickEventState");
  resolve(sdl.JoystickGetAxis, "SDL_JoystickGetAxis");
  resolve(sdl.FlushEvents, "SDL_FlushEvents");
  resolve(sdl.PollEvent, "SDL_PollEvent");
  // Every lookup has run before this check, whatever failed.
  if (!missing.empty()) {
    error = "PC joysticks are unavailable: the installed SDL2 (" + file + ") has no " + missing;
    return std::nullopt;
  }
  return sdl;
}

}  // namespace vexlo
