/*
 * Turns drags over the on-screen pad and a polled PC joystick into Control Change messages on the
 * transmit channel. Both kinds of input go through x_ and y_, and SendBoth plays them as the right
 * controller (x) and then the left one (y). Stick input needs StickPressed before StickMoved,
 * because the pressed button chooses how stick coordinates are scaled, and SetStickRange must
 * supply the stick's limits first. The settings are read at each send, so changing controllers or
 * channel takes effect at once.
 */
#include "play/joystick_player.h"

#include <algorithm>
#include <cmath>

namespace vexlo {

namespace {

constexpr int kControlChange = 0xB0;
constexpr int kChannelPressure = 0xD0;
constexpr int kPitchBend = 0xE0;

// Truncates toward zero and then clamps to 0..127.
int ToControllerValue(double value) { return std::clamp(static_cast<int>(value), 0, JoystickPlayer::kPadUnits); }

// The part of the stick's range one controller step covers.
double Step(int min, int max) { return std::max(1.0, static_cast<double>(max - min) / JoystickPlayer::kPadUnits); }

}  // namespace

JoystickPlayer::JoystickPlayer(Settings& settings, MidiOutput& output) : settings_(settings), output_(output) {}

std::string JoystickPlayer::Position() const { return std::to_string(x_) + "/" + std::to_string(y_); }

// Only the low four bits are used: channel 0..15.
int JoystickPlayer::Channel() const { return settings_.transmit_channel & 0x0F; }

void JoystickPlayer::SendController(int controller, int value) {
  // Both data bytes are masked to seven bits, so value 130 is sent as 2.
  output_.SendChannel(kControlChange + Channel(), controller & 0x7F, value & 0x7F);
}

// The settings hold list positions, and entry n of the list is controller n.
void JoystickPlayer::SendLeft(int value) { SendController(settings_.joystick_left_controller, value); }

void JoystickPlayer::SendRight(int value) { SendController(settings_.joystick_right_controller, value); }

// The value goes into the most significant data byte; the least significant byte is always 0.
void JoystickPlayer::SendPitchBend(int value) { output_.SendChannel(kPitchBend + Channel(), 0, value & 0x7F); }

// Channel pressure has a single data byte; the second argument is 0.
void JoystickPlayer::SendPressure(int value) { output_.SendChannel(kChannelPressure + Channel(), value & 0x7F, 0); }

void JoystickPlayer::SendBoth() {
  SendRight(x_);
  SendLeft(y_);
}

bool JoystickPlayer::PadMove(double x, double y, bool left, bool right) {
  // Points on the edge or outside the pad, or a drag with no button, send nothing.
  if (!(x > 0 && x < kPadUnits && y > 0 && y < kPadUnits) || !(left || right)) return false;
  // Halves to the even number, as the pad always has.
  const int pad_x = static_cast<int>(std::nearbyint(x));
  // y is turned so that up is high: y 27.5 gives 99.5, which rounds to 100.
  const int pad_y = static_cast<int>(std::nearbyint(kPadUnits - y));
  x_ = pad_x;
  if (!left) {
    // Only x_ changes; y_ keeps its last value.
    SendRight(x_);
    return true;
  }
  y_ = pad_y;
  SendBoth();
  return true;
}

bool JoystickPlayer::PadRelease(bool left, bool right) {
  // A nonzero auto-reset setting keeps the values, so nothing is sent.
  if (settings_.joystick_auto_reset != 0 || !(left || right)) return false;
  x_ = 0;
  if (!left) {
    SendRight(0);
    return true;
  }
  y_ = 0;
  SendBoth();
  return true;
}

void JoystickPlayer::SetStickRange(const JoystickRange& range) { range_ = range; }

void JoystickPlayer::StickPressed(int button) {
  if (button != 1 && button != 2) return;
  stick_button_ = button;
  // The first move after a press always sends, even if it lands on the current values.
  stick_sent_ = false;
}

bool JoystickPlayer::StickReleased(int button) {
  // Another button, or none held, leaves everything as it is.
  if (button != stick_button_ || stick_button_ == 0) return false;
  stick_button_ = 0;
  x_ = 0;
  y_ = 0;
  SendBoth();
  return true;
}

bool JoystickPlayer::StickMoved(int x, int y) {
  const double step_x = Step(range_.x_min, range_.x_max);
  const double step_y = Step(range_.y_min, range_.y_max);
  int stick_x = 0;
  int stick_y = 0;
  if (stick_button_ == 1) {
    stick_x = ToControllerValue((x - range_.x_min) / step_x);
    // y_max minus y, because the stick's y grows downward; at y_max this is 0.
    stick_y = ToControllerValue((range_.y_max - y) / step_y);
  } else if (stick_button_ == 2) {
    const double middle_x = (range_.x_min + range_.x_max) / 2.0;
    const double middle_y = (range_.y_min + range_.y_max) / 2.0;
    // Only the upper right quarter counts: right of the middle and above it.
    if (!(x > middle_x && y < middle_y)) return false;
    // A half step spreads the quarter over 0..127: with range 0..254, middle 127, x 200 gives 73.
    stick_x = ToControllerValue((x - middle_x) / (step_x / 2));
    stick_y = ToControllerValue((middle_y - y) / (step_y / 2));
  } else {
    return false;
  }
  // Unchanged values after the first send are not repeated.
  if (stick_sent_ && stick_x == x_ && stick_y == y_) return false;
  x_ = stick_x;
  y_ = stick_y;
  stick_sent_ = true;
  SendBoth();
  return true;
}

}  // namespace vexlo
