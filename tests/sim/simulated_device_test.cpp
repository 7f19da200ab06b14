/*
 * Drives a SimulatedDevice over a VirtualCable. The program writes to ProgramOut, the device
 * answers, and Drain on ProgramIn collects the replies in order. A notifier on ProgramIn can send
 * further requests while a reply is being delivered, and a closed input loses replies.
 */
#include "sim/simulated_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/messages.h"

namespace vexlo {
namespace {

class SimulatedDeviceTest : public ::testing::Test {
 protected:
  // Both ends are opened on port 0 before each test; error receives the reason if opening fails.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(cable.ProgramOut().Open(0, error)) << error;
    ASSERT_TRUE(cable.ProgramIn().Open(0, error)) << error;
  }

  VirtualCable cable{"Simulated MicroWave XT"};
  // Members initialise in declaration order, so cable exists before device is built on it.
  SimulatedDevice device{cable};
};

TEST_F(SimulatedDeviceTest, RepliesArriveAtTheProgramInput) {
  cable.ProgramOut().SendSysex(msg::SoundRequest(0, msg::kBankA, 3));
  std::vector<Bytes> received = cable.ProgramIn().Drain();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], msg::SoundDump(0, msg::kBankA, 3, device.Instrument().Sound(0, 3)));

  cable.ProgramOut().SendSysex(msg::SoundParameterChange(0, 0, 62, 11));
  // Program change 9 on channel 0 gives no reply, but it loads sound 9 of bank A into the edit
  // buffer (checked below).
  cable.ProgramOut().SendChannel(0xC0, 9, 0);  // program change: no answer
  EXPECT_TRUE(cable.ProgramIn().Drain().empty());
  cable.ProgramOut().SendSysex(msg::SoundRequest(0, msg::kAll, 0));
  received = cable.ProgramIn().Drain();
  ASSERT_EQ(received.size(), 1u);
  // A kAll request is answered with a single message, not one message per sound.
  EXPECT_EQ(received[0].size(), 65545u);
  EXPECT_EQ(device.Instrument().SoundEditBuffer(), device.Instrument().Sound(0, 9));
}

TEST_F(SimulatedDeviceTest, AnswersRequestsSentFromTheReplyHandler) {
  // Like a receive sequence: every received wave asks for the next one from
  // the input's notifier, on the thread of the reply.
  std::vector<int> waves;
  cable.ProgramIn().SetNotifier([&] {
    for (const Bytes& m : cable.ProgramIn().Drain()) {
      // Bytes 5 and 6 carry the wave number as two 7-bit digits: for example 9 and 97 give
      // 9*128+97 = 1249.
      const int wave = ByteAt(m, 5) * 128 + ByteAt(m, 6);
      waves.push_back(wave);
      // Waves 0 to 505 and 1000 to 1249 are requested: 506 + 250 = 756 replies.
      const int next = wave == 505 ? 1000 : wave + 1;
      if (next <= 1249) cable.ProgramOut().SendSysex(msg::WaveRequest(0, next));
    }
  });
  cable.ProgramOut().SendSysex(msg::WaveRequest(0, 0));
  ASSERT_EQ(waves.size(), 756u);
  EXPECT_EQ(waves[505], 505);
  EXPECT_EQ(waves[506], 1000);
  EXPECT_EQ(waves.back(), 1249);
  // The notifier captures locals of this test, so it is cleared before they go.
  cable.ProgramIn().SetNotifier({});
}

TEST_F(SimulatedDeviceTest, AClosedProgramInputReceivesNothing) {
  cable.ProgramIn().Close();
  // This reply arrives while the input is closed; it is dropped, not kept for later.
  cable.ProgramOut().SendSysex(msg::ModeRequest(0));
  std::string error;
  ASSERT_TRUE(cable.ProgramIn().Open(0, error));
  EXPECT_TRUE(cable.ProgramIn().Drain().empty());
  cable.ProgramOut().SendSysex(msg::ModeRequest(0));
  EXPECT_EQ(cable.ProgramIn().Drain(), std::vector<Bytes>{msg::ModeChange(0, 0)});
}

}  // namespace
}  // namespace vexlo
