/*
 * Checks the in-process cable that joins a program side to a simulated device side: what
 * ProgramOut sends is drained from DeviceIn, and what DeviceOut sends is drained from ProgramIn.
 * The fixture opens all four ends on device 0 before each test, so every test starts with a live
 * link in both directions. The tests check order and wholeness, that closed ends and disabled
 * inputs pass nothing, and that notifiers fire on arrival, whether the receiver answers from
 * inside the notifier or drains on another thread. The last test covers RecordingOutput, which
 * keeps each valid message it is handed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "midi/ports/recording_output.h"
#include "midi/ports/virtual_cable.h"

namespace vexlo {
namespace {

// Builds a whole SysEx of `size` bytes: F0, then data bytes (i + seed) % 128 so each stays
// seven-bit, then F7; for size 6 and seed 0 the data are 1, 2, 3, 4. Different seeds make dumps of
// one length differ, so a swapped or repeated message fails a comparison; `size` needs at least 2
// so that start and end do not overwrite each other.
Bytes Dump(std::size_t size, int seed) {
  Bytes dump(size, '\0');
  dump.front() = static_cast<char>(0xF0);
  for (std::size_t i = 1; i + 1 < size; ++i) dump[i] = static_cast<char>((i + seed) % 128);
  dump.back() = static_cast<char>(0xF7);
  return dump;
}

class PortsVirtualCable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Index 0 is the one device every end lists; a fatal failure here keeps the test body from
    // running.
    for (MidiOutput* out : {&cable.ProgramOut(), &cable.DeviceOut()}) ASSERT_TRUE(out->Open(0, error));
    for (MidiInput* in : {&cable.ProgramIn(), &cable.DeviceIn()}) ASSERT_TRUE(in->Open(0, error));
  }

  // The single device name that ListDevices returns on each of the four ends.
  VirtualCable cable{"Simulated MicroWave XT"};
};

TEST_F(PortsVirtualCable, ListsItsOneDevice) {
  const std::vector<std::string> expected{"Simulated MicroWave XT"};
  EXPECT_EQ(cable.ProgramOut().ListDevices(), expected);
  EXPECT_EQ(cable.ProgramIn().ListDevices(), expected);
  EXPECT_EQ(cable.DeviceOut().ListDevices(), expected);
  EXPECT_EQ(cable.DeviceIn().ListDevices(), expected);
  std::string error;
  // Index 1 is one past the only device, so Open fails, fills `error` and leaves the input closed.
  EXPECT_FALSE(cable.ProgramIn().Open(1, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(cable.ProgramIn().IsOpen());
}

TEST_F(PortsVirtualCable, KeepsOrderAndWholenessBothWays) {
  std::vector<Bytes> sent_down;
  std::vector<Bytes> sent_up;
  for (int i = 0; i < 200; ++i) {
    // A 65545-byte dump at i = 0, 50, 100 and 150, short dumps of 10 + i bytes otherwise, so long
    // and short messages interleave with channel messages in the same stream.
    const Bytes sysex = i % 50 == 0 ? Dump(65545, i) : Dump(10 + i, i);
    cable.ProgramOut().SendSysex(sysex);
    sent_down.push_back(sysex);
    cable.ProgramOut().SendChannel(0x90 | (i % 16), i % 128, 100);
    // The expected bytes are taken from LastMessage, so this test checks delivery and leaves the
    // encoding to the wire tests.
    sent_down.push_back(cable.ProgramOut().LastMessage());
    cable.DeviceOut().SendChannel(0xC0, i % 128, 0);
    // Program change carries one data byte, so the third argument 0 never reaches the wire and two
    // bytes are expected.
    sent_up.push_back(Bytes{static_cast<char>(0xC0), static_cast<char>(i % 128)});
  }
  // Both directions were filled in the same loop; each input must hold only its own direction, in
  // sending order and with every dump whole.
  EXPECT_EQ(cable.DeviceIn().Drain(), sent_down);
  EXPECT_EQ(cable.ProgramIn().Drain(), sent_up);
}

TEST_F(PortsVirtualCable, LastMessageIsTheLastHandedOver) {
  const Bytes identity{"\xF0\x7E\x00\x06\x01\xF7", 6};
  cable.ProgramOut().SendSysex(identity);
  EXPECT_EQ(cable.ProgramOut().LastMessage(), identity);
  cable.ProgramOut().SendChannel(0xD2, 64, 5);
  // Channel pressure has one data byte, so the 5 is dropped.
  EXPECT_EQ(cable.ProgramOut().LastMessage(), (Bytes{"\xD2\x40", 2}));
  // A broken SysEx is not sent at all.
  cable.ProgramOut().SendSysex(Bytes{"\xF0\x3E\x0E", 3});
  // The SysEx lacks F7, so LastMessage is unchanged and DeviceIn below holds only the identity
  // request and the pressure message.
  EXPECT_EQ(cable.ProgramOut().LastMessage(), (Bytes{"\xD2\x40", 2}));
  EXPECT_EQ(cable.DeviceIn().Drain().size(), 2u);
}

TEST_F(PortsVirtualCable, NothingPassesUnlessBothEndsAreOpen) {
  // A message sent while DeviceIn is closed is lost, not held: reopening shows an empty queue.
  cable.DeviceIn().Close();
  cable.ProgramOut().SendSysex(Bytes{"\xF0\x01\xF7", 3});
  std::string error;
  ASSERT_TRUE(cable.DeviceIn().Open(0, error));
  EXPECT_TRUE(cable.DeviceIn().Drain().empty());

  cable.ProgramOut().Close();
  cable.ProgramOut().SendSysex(Bytes{"\xF0\x02\xF7", 3});
  EXPECT_TRUE(cable.DeviceIn().Drain().empty());
}

TEST_F(PortsVirtualCable, DisabledInputDiscards) {
  // A disabled input drops arrivals rather than queueing them, so enabling it again brings back
  // neither earlier message.
  cable.ProgramIn().SetEnabled(false);
  cable.DeviceOut().SendSysex(Bytes{"\xF0\x01\xF7", 3});
  cable.DeviceOut().SendChannel(0x90, 60, 1);
  EXPECT_TRUE(cable.ProgramIn().Drain().empty());
  cable.ProgramIn().SetEnabled(true);
  cable.DeviceOut().SendChannel(0x80, 60, 0);
  EXPECT_EQ(cable.ProgramIn().Drain(), std::vector<Bytes>{(Bytes{"\x80\x3C\x00", 3})});
}

TEST_F(PortsVirtualCable, SimulatorAnswersFromTheNotifier) {
  // The device side drains on notification and answers each request.
  cable.DeviceIn().SetNotifier([this] {
    // Each request of n bytes is answered with a Dump of 2n bytes, so the 3-byte and 5-byte
    // requests get 6 and 10 bytes back.
    for (const Bytes& request : cable.DeviceIn().Drain()) cable.DeviceOut().SendSysex(Dump(request.size() * 2, 0));
  });
  int notified = 0;
  cable.ProgramIn().SetNotifier([&notified] { ++notified; });
  cable.ProgramOut().SendSysex(Bytes{"\xF0\x01\xF7", 3});
  cable.ProgramOut().SendSysex(Bytes{"\xF0\x01\x02\x03\xF7", 5});
  // Two right after the two sends: delivery, the device's answer and ProgramIn's notifier all ran
  // inside the send calls.
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(cable.ProgramIn().Drain(), (std::vector<Bytes>{Dump(6, 0), Dump(10, 0)}));
}

// The user-interface thread waits for notifications and drains; the sender
// is another thread, as RtMidi's is.
TEST_F(PortsVirtualCable, NotifyAndDrainAcrossThreads) {
  std::mutex mutex;
  std::condition_variable posted;
  // Notifications not yet waited for; guarded by `mutex`, as the notifier runs on the device
  // thread.
  int pending = 0;
  cable.ProgramIn().SetNotifier([&] {
    std::lock_guard lock(mutex);
    ++pending;
    posted.notify_one();
  });

  constexpr int kMessages = 2000;
  std::vector<Bytes> expected;
  for (int i = 0; i < kMessages; ++i)
    expected.push_back(i % 400 == 0 ? Dump(65545, i) : Bytes{static_cast<char>(0xB0), static_cast<char>(i % 128), 1});

  std::thread device([&] {
    for (const Bytes& m : expected) {
      if (m.size() == 3) {
        cable.DeviceOut().SendChannel(ByteAt(m, 0), ByteAt(m, 1), ByteAt(m, 2));
      } else {
        cable.DeviceOut().SendSysex(m);
      }
    }
  });

  std::vector<Bytes> received;
  bool stalled = false;
  while (received.size() < expected.size() && !stalled) {
    std::unique_lock lock(mutex);
    // Waits for a notification, clears the count, then drains outside the lock so the sender's
    // notifier is never held up by draining. A drain may take messages whose notification comes
    // later; the count they leave only causes an empty drain. Ten seconds without any notification
    // sets `stalled` and ends the loop.
    stalled = !posted.wait_for(lock, std::chrono::seconds(10), [&] { return pending > 0; });
    pending = 0;
    lock.unlock();
    for (Bytes& m : cable.ProgramIn().Drain()) received.push_back(std::move(m));
  }
  // Joined before the checks so the thread has finished even when the loop ended on a stall.
  device.join();
  EXPECT_FALSE(stalled) << "a message was queued without a notification";
  EXPECT_EQ(received, expected);
}

TEST(PortsRecordingOutput, KeepsEveryMessageInOrder) {
  RecordingOutput out;
  out.SendSysex(Bytes{"\xF0\x3E\x0E\x00\x04\x00\xF7", 7});
  out.SendChannel(0xC3, 10, 0);
  out.SendChannel(0xB0, 0x7B, 0);
  out.SendChannel(0xF0, 1, 2);
  out.SendSysex(Bytes{"\xF0\x3E", 2});
  const std::vector<Bytes> expected{Bytes{"\xF0\x3E\x0E\x00\x04\x00\xF7", 7}, Bytes{"\xC3\x0A", 2},
                                    Bytes{"\xB0\x7B\x00", 3}};
  // Status F0 in SendChannel and the SysEx without F7 produce nothing, so only three of the five
  // calls are recorded.
  EXPECT_EQ(out.Messages(), expected);
  EXPECT_EQ(out.LastMessage(), expected.back());
  // Clear empties the record, so a test can check only what follows.
  out.Clear();
  EXPECT_TRUE(out.Messages().empty());
}

}  // namespace
}  // namespace vexlo
