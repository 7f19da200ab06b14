/*
 * Wraps the run-time-loaded SDL2 joystick calls as a JoystickSource. Open loads SDL once and keeps
 * it, starts the joystick part, opens device 0 and records its instance id, name and starting
 * axes; Close undoes the opening and stops the joystick part, so each successful StartSdl is
 * paired with one StopSdl. Poll empties SDL's queue, keeps only events of the open stick, folds
 * axis motion into single moves, and closes itself when the stick is removed. The axis positions
 * stay in x_ and y_ from one poll to the next.
 */
#include "play/sdl/sdl_joystick.h"

#include <utility>

namespace vexlo {

namespace {

// Adding it shifts an axis into 0..65535: -32768 becomes 0, 0 becomes 32768, 32767 becomes 65535.
constexpr int kAxisOffset = 32768;  // SDL's axes run -32768..32767

}  // namespace

SdlJoystick::SdlJoystick(std::string library_file) : library_file_(std::move(library_file)) {}

SdlJoystick::~SdlJoystick() { Close(); }

bool SdlJoystick::StartSdl(std::string& error) {
  // A failed load leaves sdl_ empty and is tried again on the next Open; once loaded it stays,
  // even after Close.
  if (!sdl_) sdl_ = LoadSdl(library_file_, error);
  if (!sdl_) return false;
  // The program handles its own signals and reads the stick behind other windows.
  sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl_->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (sdl_->InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    error = std::string("PC joysticks cannot be used: ") + sdl_->GetError();
    return false;
  }
  return true;
}

void SdlJoystick::StopSdl() { sdl_->QuitSubSystem(SDL_INIT_JOYSTICK); }

bool SdlJoystick::Open(std::string& error) {
  if (IsOpen()) return true;
  if (!StartSdl(error)) return false;
  // The joystick part is already started here, so it is stopped before failing to keep starts and
  // stops paired.
  if (sdl_->NumJoysticks() < 1) {
    StopSdl();
    error = "No PC joystick found";
    return false;
  }
  joystick_ = sdl_->JoystickOpen(0);
  if (joystick_ == nullptr) {
    error = std::string("The PC joystick cannot be opened: ") + sdl_->GetError();
    StopSdl();
    return false;
  }
  // Poll compares every event's device against this id to ignore other sticks.
  instance_ = sdl_->JoystickInstanceID(joystick_);
  const char* name = sdl_->JoystickName(joystick_);
  name_ = name != nullptr ? name : "PC joystick";
  // Without this SDL would queue no joystick events for Poll to read.
  sdl_->JoystickEventState(SDL_ENABLE);
  // Read directly so the first move reports both axes, even when only one of them changes.
  x_ = sdl_->JoystickGetAxis(joystick_, 0) + kAxisOffset;
  y_ = sdl_->JoystickGetAxis(joystick_, 1) + kAxisOffset;
  // What happened before the opening is not the user's move.
  sdl_->FlushEvents(SDL_JOYAXISMOTION, SDL_JOYDEVICEREMOVED);
  return true;
}

void SdlJoystick::Close() {
  // Makes a second Close, such as the destructor's after the stick was lost, do nothing.
  if (!IsOpen()) return;
  sdl_->JoystickClose(joystick_);
  joystick_ = nullptr;
  instance_ = -1;
  StopSdl();
}

// Both axes 0..65535, matching the offset added to each reading.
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
  // Reads until the queue is empty; events of other kinds are taken and discarded.
  while (sdl_->PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_JOYAXISMOTION:
        if (event.jaxis.which != instance_ || event.jaxis.axis > 1) break;
        (event.jaxis.axis == 0 ? x_ : y_) = event.jaxis.value + kAxisOffset;
        moved = true;
        break;
      case SDL_JOYBUTTONDOWN:
      case SDL_JOYBUTTONUP:
        if (event.jbutton.which != instance_) break;
        // The pending move goes out first, so the button event follows the move that came before
        // it.
        flush_move();
        events.push_back(
            {event.type == SDL_JOYBUTTONDOWN ? JoystickEvent::Kind::kPressed : JoystickEvent::Kind::kReleased,
             event.jbutton.button + 1, x_, y_});
        break;
      case SDL_JOYDEVICEREMOVED:
        if (event.jdevice.which != instance_) break;
        flush_move();
        events.push_back({JoystickEvent::Kind::kLost, 0, x_, y_});
        // After Close the joystick part is stopped, so polling ends here and nothing later in the
        // queue is read.
        Close();
        return events;
      default:
        break;
    }
  }
  // Motion after the last button event comes out as a final move.
  flush_move();
  return events;
}

}  // namespace vexlo
