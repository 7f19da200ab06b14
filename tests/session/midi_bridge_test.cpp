#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "midi/dispatch_recorders.h"
#include "midi/messages.h"
#include "ui/ui_fixture.h"

namespace vexlo {
namespace {

using testing::NamedRecord;

// Runs the event loop until `done` or ten seconds have passed.
template <class Done>
bool ProcessEventsUntil(Done done) {
  QDeadlineTimer deadline(std::chrono::seconds(10));
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return done();
}

// Notes on which thread each stored sound was told.
class ThreadNotingObserver : public WorkspaceObserver {
 public:
  void SoundStored(const StoredSound&) override {
    ++stored;
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++elsewhere;
  }
  int stored = 0;
  int elsewhere = 0;
};

// An output whose failures are reported on a thread of its own, as a real
// port's sending thread does.
class FailingOutput : public MidiOutput {
 public:
  std::vector<std::string> ListDevices() override { return {"Failing"}; }
  bool Open(int, std::string&) override { return true; }
  void Close() override {}
  bool IsOpen() const override { return true; }
  void SendSysex(const Bytes&) override {}
  void SendChannel(int, int, int) override {}
  const Bytes& LastMessage() const override { return last_; }
  std::thread FailFromAnotherThread(int times) {
    return std::thread([this, times] {
      for (int i = 0; i < times; ++i) ReportError("lost " + std::to_string(i));
    });
  }

 private:
  Bytes last_;
};

// The instrument's dumps are sent from another thread, as RtMidi delivers
// them; they are stored by the dispatch on the session's thread, every one,
// in the order sent.
TEST(MidiBridge, DumpsFromTheMidiThreadReachTheDispatchOnTheSessionThread) {
  test::UiFixture fx;
  ThreadNotingObserver observer;
  fx.observers.Add(&observer);

  std::vector<Bytes> records;
  for (int i = 0; i < 128; ++i) records.push_back(NamedRecord("Sound " + std::to_string(i), static_cast<char>(i)));
  std::thread instrument([&] {
    for (int i = 0; i < 128; ++i) {
      fx.cable.DeviceOut().SendSysex(msg::DumpImage(0, msg::kSoundDumpId, msg::kBankB, i, records[i]));
    }
  });
  // The session's thread works on meanwhile, as the user would.
  const bool all_stored = ProcessEventsUntil([&] { return observer.stored == 128; });
  instrument.join();
  fx.Settle();

  ASSERT_TRUE(all_stored) << observer.stored << " of 128 dumps were stored";
  EXPECT_EQ(observer.elsewhere, 0);
  for (int i = 0; i < 128; ++i) EXPECT_EQ(fx.workspace.sound_banks[1][i], records[i]) << "sound " << i;
  fx.observers.Remove(&observer);
}

// Switching the input off and on (as every file dialog does) while dumps
// arrive drops some, never half of one; once it is on, the next ones arrive.
TEST(MidiBridge, SwitchingTheInputWhileDumpsArriveDropsOnlyWholeOnes) {
  test::UiFixture fx;
  const SoundBank before = fx.workspace.sound_banks[0];
  std::vector<Bytes> records;
  for (int i = 0; i < 64; ++i) records.push_back(NamedRecord("Take " + std::to_string(i), static_cast<char>(i)));
  auto send_all = [&] {
    for (int i = 0; i < 64; ++i) {
      fx.cable.DeviceOut().SendSysex(msg::DumpImage(0, msg::kSoundDumpId, msg::kBankA, i, records[i]));
    }
  };
  std::thread instrument([&] {
    for (int round = 0; round < 20; ++round) send_all();
  });
  MidiInput& input = fx.ports.Input();
  for (int i = 0; i < 200; ++i) {
    input.SetEnabled(i % 2 == 1);
    QCoreApplication::processEvents();
  }
  input.SetEnabled(false);
  instrument.join();
  fx.Settle();

  for (int i = 0; i < 64; ++i) {
    const Bytes& stored = fx.workspace.sound_banks[0][i];
    EXPECT_TRUE(stored == before[i] || stored == records[i]) << "sound " << i;
  }

  input.SetEnabled(true);
  std::thread again(send_all);
  again.join();
  fx.Settle();
  for (int i = 0; i < 64; ++i) EXPECT_EQ(fx.workspace.sound_banks[0][i], records[i]) << "sound " << i;
}

// Errors reported on a port's own thread are shown on the session's thread:
// each one, with its tag, and counted where it happened.
TEST(MidiBridge, PortErrorsFromAnotherThreadAreShownOnTheSessionThread) {
  VirtualCable cable{"In"};
  VirtualCable keyboard_cable{"Keyboard"};
  FailingOutput output;
  test::RecordingSink messages;
  test::ScriptedDialogs dialogs;
  Session session{output, cable.ProgramIn(), keyboard_cable.ProgramIn(), messages, dialogs};

  std::thread port = output.FailFromAnotherThread(500);
  // Shown while the port's thread goes on reporting.
  const bool all_shown = ProcessEventsUntil([&] { return messages.messages.size() == 500; });
  port.join();
  EXPECT_EQ(session.ports.OutputErrors(), 500u);

  ASSERT_TRUE(all_shown) << messages.messages.size() << " of 500 errors were shown";
  EXPECT_EQ(messages.messages.front(), std::string(kOutputTag) + kLineBreak + "lost 0");
  EXPECT_EQ(messages.messages.back(), std::string(kOutputTag) + kLineBreak + "lost 499");
}

}  // namespace
}  // namespace vexlo
