#pragma once

#include <string>
#include <vector>

namespace vexlo {

// Where a PC joystick's stick can go, x to the right and y downward.
struct JoystickRange {
  int x_min = 0;
  int x_max = 0;
  int y_min = 0;
  int y_max = 0;
};

struct JoystickEvent {
  enum class Kind {
    kPressed,   // `button` (1 for the first) went down
    kReleased,  // `button` went up
    kMoved,     // the stick is at `x`, `y` now
    kLost,      // the joystick is gone (unplugged); the source has closed it
  };
  Kind kind = Kind::kMoved;
  int button = 0;
  int x = 0;
  int y = 0;
};

// A PC joystick or game pad: the first one present, read by polling.
class JoystickSource {
 public:
  virtual ~JoystickSource() = default;

  // Opens the first joystick present; false, with the reason for the user,
  // when there is none or it cannot be used.
  virtual bool Open(std::string& error) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual std::string Name() const = 0;
  virtual JoystickRange Range() const = 0;
  // What happened since the last poll, in order.
  virtual std::vector<JoystickEvent> Poll() = 0;
};

}  // namespace vexlo
