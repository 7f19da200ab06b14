#pragma once

#include <string>

#include "core/settings.h"
#include "midi/midi_output.h"
#include "play/joystick_source.h"

namespace vexlo {

// What the joystick window plays, without the window: drags over its pad and
// a PC joystick turned into the two assigned controllers on TransmitChannel.
// X follows horizontal moves (the right controller), Y vertical moves (the
// left one), both 0..127.
class JoystickPlayer {
 public:
  static constexpr int kPadUnits = 127;

  JoystickPlayer(Settings& settings, MidiOutput& output);

  int X() const { return x_; }
  int Y() const { return y_; }
  // "X/Y" as the window shows it.
  std::string Position() const;

  // A drag over the pad, in pad units with y downward: the left button plays
  // both controllers, the right one alone only the horizontal one. Only
  // points strictly inside the pad count. False when nothing was sent.
  bool PadMove(double x, double y, bool left, bool right);
  // A button let go after a drag: unless auto reset keeps the values, the
  // controllers it played go back to 0. False when nothing was sent.
  bool PadRelease(bool left, bool right);

  void SetStickRange(const JoystickRange& range);
  // Buttons 1 and 2 steer the stick; other buttons do nothing.
  void StickPressed(int button);
  // Letting go of the steering button resets both controllers. False when it
  // was not the steering button.
  bool StickReleased(int button);
  // Button 1 spreads the whole stick over 0..127, button 2 its upper right
  // quarter. False when nothing was sent (no button, outside that quarter, or
  // no change).
  bool StickMoved(int x, int y);
  int StickButton() const { return stick_button_; }

  void SendLeft(int value);
  void SendRight(int value);
  void SendController(int controller, int value);
  void SendPitchBend(int value);
  void SendPressure(int value);

 private:
  int Channel() const;
  void SendBoth();

  Settings& settings_;
  MidiOutput& output_;
  int x_ = 0;
  int y_ = 0;
  JoystickRange range_;
  int stick_button_ = 0;
  bool stick_sent_ = false;  // since the press: a move that changes nothing sends nothing
};

}  // namespace vexlo
