// The program's RtMidi ports against the vexlo-sim process over a JACK server
// (scripts/test starts a dummy one). Without a server the tests skip, unless
// VEXLO_REQUIRE_JACK=1 makes that a failure.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/sound_record.h"
#include "jack/child_process.h"
#include "midi/messages.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"
#include "midi/recognition.h"
#include "sim/sim_instrument.h"
#include "sim/sim_memory.h"

namespace vexlo {
namespace {

int FindDevice(const std::vector<std::string>& names, const std::string& part) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].find(part) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// Without a server the simulator says so in one line, without libjack's or
// RtMidi's noise, and ends.
TEST(SimWithoutJack, SaysThereIsNoMidiSystem) {
  if (JackServerRuns()) GTEST_SKIP() << "a JACK server runs";
  std::string errors;
  EXPECT_EQ(RunForErrors({VEXLO_SIM_PATH, "--api", "jack"}, errors), 1);
  EXPECT_EQ(errors, "vexlo-sim: no MIDI system: start a JACK server\n");
}

TEST(SimWithJack, AMemoryFileThatCannotBeWrittenStopsItAtOnce) {
  if (!JackServerRuns()) GTEST_SKIP() << "no JACK server runs";
  std::string errors;
  EXPECT_EQ(RunForErrors({VEXLO_SIM_PATH, "--api", "jack", "--memory", "/no-such-folder/memory.dat"}, errors), 1);
  EXPECT_EQ(errors, "vexlo-sim: the memory cannot be written to /no-such-folder/memory.dat\n");
}

class SimOverJack : public ::testing::Test {
 protected:
  void SetUp() override {
    VEXLO_NEEDS_JACK_SERVER();
    input_.SetNotifier([this] {
      std::vector<Bytes> arrived = input_.Drain();
      {
        std::lock_guard lock(mutex_);
        for (Bytes& m : arrived) received_.push_back(std::move(m));
      }
      changed_.notify_all();
    });
    ASSERT_NO_FATAL_FAILURE(StartSim({"--verbose"}));
  }

  // A new vexlo-sim process with the given options, and the test's ports on its ports.
  void StartSim(const std::vector<std::string>& options) {
    std::vector<std::string> args = {VEXLO_SIM_PATH, "--api", "jack"};
    args.insert(args.end(), options.begin(), options.end());
    sim_ = std::make_unique<SimProcess>();
    ASSERT_TRUE(sim_->StartReady(args));
    output_.Close();
    input_.Close();
    std::string error;
    const int out_index = FindDevice(output_.ListDevices(), "Vexlo Sim In");
    ASSERT_GE(out_index, 0);
    ASSERT_TRUE(output_.Open(out_index, error)) << error;
    const int in_index = FindDevice(input_.ListDevices(), "Vexlo Sim Out");
    ASSERT_GE(in_index, 0);
    ASSERT_TRUE(input_.Open(in_index, error)) << error;
  }

  // Sends `message` and waits for the first reply after it.
  Bytes Ask(const Bytes& message) {
    std::unique_lock lock(mutex_);
    received_.clear();
    lock.unlock();
    output_.SendSysex(message);
    lock.lock();
    if (!changed_.wait_for(lock, kWait, [this] { return !received_.empty(); })) return {};
    return received_.front();
  }

  // What a fresh instrument answers: the process started with the same factory content.
  static Bytes FreshAnswer(const Bytes& request) {
    SimInstrument fresh;
    const std::vector<Bytes> replies = fresh.Receive(request);
    return replies.empty() ? Bytes() : replies.front();
  }

  std::unique_ptr<SimProcess> sim_;
  // Declared before the input, whose thread fills them until it is gone.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Bytes> received_;
  RtMidiOutput output_{"Vexlo Test", "jack"};
  RtMidiInput input_{"Vexlo Test", "jack"};
};

TEST_F(SimOverJack, AnswersTheIdentityRequest) {
  const Bytes reply = Ask(msg::IdentityRequest());
  ASSERT_EQ(RecognizeMessage(reply), MessageKind::kIdentityReply);
  EXPECT_EQ(ByteAt(reply, 7), 2);
  EXPECT_EQ(reply.substr(9, 4), "2.31");
  // --verbose shows what arrived.
  EXPECT_TRUE(sim_->WaitForLine([](const std::string& l) { return l == "F0 7E 7F 06 01 F7"; }));
}

TEST_F(SimOverJack, SendsTheRequestedSound) {
  const Bytes request = msg::SoundRequest(0, msg::kBankA, 3);
  const Bytes reply = Ask(request);
  ASSERT_EQ(reply.size(), 265u);
  EXPECT_EQ(RecognizeMessage(reply), MessageKind::kSoundDump);
  EXPECT_EQ(reply, FreshAnswer(request));
}

TEST_F(SimOverJack, AppliesAParameterChangeToTheEditBuffer) {
  output_.SendSysex(msg::SoundParameterChange(0, 0, 240, 0x41));
  output_.SendSysex(msg::SoundParameterChange(0, 0, 62, 5));
  const Bytes reply = Ask(msg::SoundRequest(0, msg::kEditBuffer, 0));
  ASSERT_EQ(reply.size(), 265u);
  EXPECT_EQ(ByteAt(reply, 5), msg::kEditBuffer);
  EXPECT_EQ(ByteAt(reply, 7 + 240), 0x41);
  EXPECT_EQ(ByteAt(reply, 7 + 62), 5);
}

TEST_F(SimOverJack, BankDumpsCrossWholeBothWays) {
  const Bytes request = msg::SoundRequest(0, msg::kAll, 0);
  const Bytes reply = Ask(request);
  ASSERT_EQ(reply.size(), 65545u);
  EXPECT_EQ(reply, FreshAnswer(request));

  // A whole bank image back to the instrument, then one sound of it.
  Bytes banks = reply.substr(7, 65536);
  const Bytes name = "Sent Over JACK  ";
  banks.replace((128 + 127) * 256 + 240, 16, name);
  output_.SendSysex(msg::SoundBankDump(0, banks));
  const Bytes sound = Ask(msg::SoundRequest(0, msg::kBankB, 127));
  ASSERT_EQ(sound.size(), 265u);
  EXPECT_EQ(sound.substr(7 + 240, 16), name);
}

TEST_F(SimOverJack, KeepsItsMemoryInAFileBetweenRuns) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vexlo-sim-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const std::string file = (folder / "memory.dat").string();
  ASSERT_EQ(sim_->Stop(), 0);
  ASSERT_NO_FATAL_FAILURE(StartSim({"--memory", file}));
  Bytes sound = InitSound();
  sound.replace(240, 16, "Kept Across Runs");
  output_.SendSysex(msg::SoundDump(0, msg::kBankB, 127, sound));
  output_.SendSysex(msg::ModeChange(0, SimInstrument::kMultiMode));
  // Answered after the two before it were applied.
  ASSERT_EQ(Ask(msg::ModeRequest(0)), msg::ModeChange(0, SimInstrument::kMultiMode));

  // Written on SIGTERM.
  ASSERT_EQ(sim_->Stop(), 0);
  SimInstrument saved;
  EXPECT_EQ(ReadSimMemory(file, saved).result, SimMemoryRead::kLoaded);
  EXPECT_EQ(saved.Sound(1, 127), sound);

  ASSERT_NO_FATAL_FAILURE(StartSim({"--memory", file}));
  EXPECT_EQ(Ask(msg::SoundRequest(0, msg::kBankB, 127)), msg::SoundDump(0, msg::kBankB, 127, sound));
  EXPECT_EQ(Ask(msg::ModeRequest(0)), msg::ModeChange(0, SimInstrument::kMultiMode));
  sim_.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vexlo
