/*
 * Tests how JoystickPlayer turns pad points and stick readings into control changes on the
 * transmit channel, as caught by a RecordingOutput. X goes to the right controller (7 here) and an
 * inverted y goes to the left one (1 here). Releasing the button that drove them sends zeros
 * unless auto reset is set. The stick sends only when a value changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "midi/ports/recording_output.h"
#include "play/joystick_player.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

using test::BytesOf;

class JoystickPlayerTest : public ::testing::Test {
 protected:
  JoystickPlayerTest() {
    // Channel 3 makes every expected control change start with status byte 0xB3.
    settings.transmit_channel = 3;
    settings.joystick_left_controller = 1;
    settings.joystick_right_controller = 7;
    // Stick readings span 0 to 65535 on both axes.
    player.SetStickRange({0, 65535, 0, 65535});
  }
  std::vector<Bytes> Sent() {
    std::vector<Bytes> sent = output.Messages();
    output.Clear();
    return sent;
  }
  static Bytes Cc(int controller, int value) { return BytesOf({0xB3, controller, value}); }

  Settings settings;
  RecordingOutput output;
  // Declared after settings and output so that both are constructed before the player that is
  // given them.
  JoystickPlayer player{settings, output};
};

// Y is inverted as 127 - y, and both axes round half to even. For example, y 100.6 gives 26.4, so
// 26, and y 126.5 gives 0.5, so 0. A point on the edge 0 or 127, a point outside the pad, or no
// button sends nothing.
TEST_F(JoystickPlayerTest, PadPointsRoundToControllerValuesOnlyStrictlyInsideThePad) {
  const struct {
    double x, y;
    bool left, right;
    std::vector<Bytes> sent;
  } cases[] = {
      {40.4, 100.6, true, true, {Cc(7, 40), Cc(1, 26)}},
      {0.5, 126.5, true, true, {Cc(7, 0), Cc(1, 0)}},  // halves go to the even number
      {1.5, 0.5, true, true, {Cc(7, 2), Cc(1, 126)}},
      {126.9, 63.2, true, false, {Cc(7, 127), Cc(1, 64)}},  // the left button plays both
      {126.9, 63.2, false, true, {Cc(7, 127)}},
      {0, 50, true, true, {}},
      {50, 127, true, true, {}},
      {-3, 50, true, true, {}},
      {50, 50, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "/" << c.y);
    EXPECT_EQ(player.PadMove(c.x, c.y, c.left, c.right), !c.sent.empty());
    EXPECT_EQ(Sent(), c.sent);
  }
}

// Position keeps the last values sent: x 30 and y 127 - 27 = 100.
TEST_F(JoystickPlayerTest, ReleasingAPadButtonResetsItsControllersUnlessAutoResetKeepsThem) {
  player.PadMove(30, 27, false, true);
  Sent();
  EXPECT_TRUE(player.PadRelease(false, true));
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(7, 0)}));
  player.PadMove(30, 27, true, false);
  Sent();
  EXPECT_TRUE(player.PadRelease(true, false));
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(7, 0), Cc(1, 0)}));
  EXPECT_EQ(player.Position(), "0/0");

  settings.joystick_auto_reset = 1;
  player.PadMove(30, 27, true, true);
  Sent();
  EXPECT_FALSE(player.PadRelease(true, true));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(player.Position(), "30/100");
}

// Button 1 maps the whole range with y inverted, so 32768 gives 63 and 517 from either end gives
// 1. Button 2 maps only x from 32768 and y up to 32767 onto 0 to 127, so 49152/16383 gives 63/63.
// A point outside that quarter, or any other button, sends nothing.
TEST_F(JoystickPlayerTest, Button1SpreadsTheStickAndButton2ItsUpperRightQuarter) {
  const struct {
    int button;
    int x, y;
    int cc_x, cc_y;  // -1: nothing sent
  } cases[] = {
      {1, 0, 65535, 0, 0},       {1, 65535, 0, 127, 127}, {1, 32768, 32768, 63, 63}, {1, 517, 65535 - 517, 1, 1},
      {2, 65535, 0, 127, 127},   {2, 32768, 32767, 0, 0}, {2, 49152, 16383, 63, 63}, {2, 32767, 0, -1, -1},
      {2, 65535, 32768, -1, -1}, {3, 65535, 0, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << " at " << c.x << "/" << c.y);
    player.StickPressed(c.button);
    EXPECT_EQ(player.StickMoved(c.x, c.y), c.cc_x >= 0);
    if (c.cc_x >= 0) {
      EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(7, c.cc_x), Cc(1, c.cc_y)}));
    } else {
      EXPECT_TRUE(Sent().empty());
    }
    // Releasing resets both controllers; the zeros are drained so the next case sees only its own
    // messages.
    player.StickReleased(c.button);
    Sent();
  }
}

TEST_F(JoystickPlayerTest, TheStickSendsOnlyChangesAndItsButtonsReleaseResetsBoth) {
  EXPECT_FALSE(player.StickMoved(65535, 0)) << "no button held";
  player.StickPressed(1);
  EXPECT_TRUE(player.StickMoved(60000, 5000));
  EXPECT_FALSE(player.StickMoved(60100, 4990)) << "the same values again";
  Sent();
  EXPECT_FALSE(player.StickReleased(2));
  EXPECT_TRUE(player.StickReleased(1));
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(7, 0), Cc(1, 0)}));
  EXPECT_EQ(player.Position(), "0/0");
}

// The new channel takes effect without rebuilding the player. Per MIDI, 0xEF, 0xDF and 0xBF are
// pitch bend, channel pressure and control change on the sixteenth channel. The bend value 100
// goes into the high data byte, with a low byte of 0.
TEST_F(JoystickPlayerTest, SliderMessagesGoOutOnTheTransmittingChannel) {
  settings.transmit_channel = 15;
  player.SendPitchBend(100);
  player.SendPressure(90);
  player.SendController(2, 55);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{BytesOf({0xEF, 0, 100}), BytesOf({0xDF, 90}), BytesOf({0xBF, 2, 55})}));
}

}  // namespace
}  // namespace vexlo
