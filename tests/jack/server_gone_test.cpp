// The JACK server stopped under running ports, transfers and the program:
// each port says so once and counts as closed, nothing waits for the dead
// server, a transfer stops with an error and leaves its files as they were,
// and the ports open again on a server started anew. Every test runs a
// server of its own, stopped and started by the test.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/file_io.h"
#include "library/bank_files.h"
#include "jack/child_process.h"
#include "jack/private_jack_server.h"
#include "midi/messages.h"
#include "midi/ports/rtmidi_devices.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"
#include "midi/recognition.h"
#include "sim/sim_instrument.h"
#include "waves/wave_files.h"

namespace vexlo {
namespace {

std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

int Find(const std::vector<std::string>& names, const std::string& part) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].find(part) != std::string::npos) return static_cast<int>(i);
  return -1;
}

class JackServerGone : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTestFolder("vexlo-server-gone");
    ASSERT_FALSE(folder_.empty());
    if (!server_.Start()) {
      const char* require = std::getenv("VEXLO_REQUIRE_JACK");
      if (require != nullptr && std::string(require) == "1") FAIL() << "no JACK server could be started";
      GTEST_SKIP() << "no JACK server could be started";
    }
    ASSERT_NO_FATAL_FAILURE(StartSim());
  }
  void TearDown() override {
    sim_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void StartSim() {
    sim_ = std::make_unique<SimProcess>();
    ASSERT_TRUE(sim_->StartReady({VEXLO_SIM_PATH, "--api", "jack", "--verbose"}));
  }
  // Until the simulator printed that it received `message`.
  bool SimReceived(const Bytes& message) {
    const std::string line = Hex(message);
    return sim_->WaitForLine([&](const std::string& l) { return l == line; });
  }

  PrivateJackServer server_{"vexlo-gone-" + std::to_string(::getpid())};
  std::filesystem::path folder_;
  std::unique_ptr<SimProcess> sim_;
};

// What the program's ports reported, and what arrived.
struct Heard {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> errors;
  std::vector<Bytes> received;

  std::function<void(const std::string&)> Errors(const std::string& tag) {
    return [this, tag](const std::string& text) {
      std::lock_guard lock(mutex);
      errors.push_back(tag + text);
      changed.notify_all();
    };
  }
  template <class Ready>
  bool WaitFor(Ready ready) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kWait, ready);
  }
};

TEST_F(JackServerGone, OpenPortsSayItOnceStopSendingAndOpenAgainOnANewServer) {
  Heard heard;
  RtMidiOutput output("Vexlo Test", "jack");
  RtMidiInput input("Vexlo Test", "jack");
  output.SetErrorHandler(heard.Errors("out: "));
  input.SetErrorHandler(heard.Errors("in: "));
  input.SetNotifier([&] {
    std::vector<Bytes> arrived = input.Drain();
    std::lock_guard lock(heard.mutex);
    for (Bytes& m : arrived) heard.received.push_back(std::move(m));
    heard.changed.notify_all();
  });
  auto open_on_sim = [&] {
    std::string error;
    const int out = Find(output.ListDevices(), "Vexlo Sim In");
    const int in = Find(input.ListDevices(), "Vexlo Sim Out");
    ASSERT_GE(out, 0);
    ASSERT_GE(in, 0);
    ASSERT_TRUE(output.Open(out, error)) << error;
    ASSERT_TRUE(input.Open(in, error)) << error;
  };
  auto identity_answered = [&] {
    {
      std::lock_guard lock(heard.mutex);
      heard.received.clear();
    }
    output.SendSysex(msg::IdentityRequest());
    return heard.WaitFor([&] {
      return !heard.received.empty() && RecognizeMessage(heard.received.back()) == MessageKind::kIdentityReply;
    });
  };
  ASSERT_NO_FATAL_FAILURE(open_on_sim());
  ASSERT_TRUE(identity_answered());

  // Three bank dumps take the paced output some six seconds: the server goes in the middle.
  const Bytes banks = msg::SoundBankDump(0, SimInstrument().SoundBanksImage());
  for (int i = 0; i < 3; ++i) output.SendSysex(banks);
  server_.Stop();
  ASSERT_TRUE(heard.WaitFor([&] { return heard.errors.size() >= 2; }));
  EXPECT_FALSE(output.IsOpen());
  EXPECT_FALSE(input.IsOpen());
  // What is handed over now goes nowhere and waits for nothing; closing does not wait either.
  output.SendSysex(banks);
  output.Close();
  input.Close();
  {
    std::lock_guard lock(heard.mutex);
    std::sort(heard.errors.begin(), heard.errors.end());
    EXPECT_EQ(heard.errors, (std::vector<std::string>{std::string("in: ") + rtmidi::kJackServerStopped,
                                                      std::string("out: ") + rtmidi::kJackServerStopped}));
  }

  // A server started anew: the lists show its ports, which open and answer.
  sim_.reset();
  ASSERT_TRUE(server_.Start());
  ASSERT_NO_FATAL_FAILURE(StartSim());
  ASSERT_NO_FATAL_FAILURE(open_on_sim());
  EXPECT_TRUE(identity_answered());
}

// The program on the simulator's ports: the server goes and comes back
// while it runs; it neither ends nor hangs, and a signal still closes it
// normally, writing its files.
TEST_F(JackServerGone, TheProgramOutlivesItsServerAndClosesNormally) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  SimProcess vexlo;
  ASSERT_TRUE(vexlo.Start({VEXLO_APP_PATH, "--data-dir", folder_.string(), "--midi-in", "Vexlo Sim Out", "--midi-out",
                           "Vexlo Sim In"}));
  // The main window asks the instrument for its mode as it loads.
  ASSERT_TRUE(SimReceived(msg::ModeRequest(0)));
  server_.Stop();
  sim_.reset();
  ASSERT_TRUE(server_.Start());
  EXPECT_EQ(vexlo.Stop(), 0);
  EXPECT_EQ(FileLength(folder_ / kWorkingMultiFile), kMultiBankLength);
}

TEST_F(JackServerGone, ACliSendStopsWithAnErrorAndTheFileStaysAsItWas) {
  SimInstrument fresh;
  const Bytes banks = fresh.SoundBanksImage();
  const std::filesystem::path file = folder_ / "banks.zsb";
  ASSERT_TRUE(WriteFileAtomically(file, banks));
  std::string errors;
  int status = -1;
  std::thread cli([&] {
    status = RunForErrors({VEXLO_CLI_PATH, "--midi-out", "Vexlo Sim In", "send", file.string(), "--delay", "20"}, errors);
  });
  ASSERT_TRUE(SimReceived(msg::SoundDump(0, 0, 10, banks.substr(10 * 256, 256))));
  server_.Stop();
  cli.join();
  EXPECT_EQ(status, 2) << errors;
  EXPECT_NE(errors.find(std::string("vexlo-cli: MIDI output: ") + rtmidi::kJackServerStopped), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("the MIDI output closed after"), std::string::npos) << errors;
  EXPECT_EQ(ReadWholeFile(file), banks);
}

TEST_F(JackServerGone, ACliWaveReceiveStopsWithAnErrorAndTheOldFileStays) {
  const Bytes old_file = "the waves received last time";
  const std::filesystem::path file = folder_ / "all.wvu";
  ASSERT_TRUE(WriteFileAtomically(file, old_file));
  std::string errors;
  int status = -1;
  std::thread cli([&] {
    status = RunForErrors({VEXLO_CLI_PATH, "--midi-in", "Vexlo Sim Out", "--midi-out", "Vexlo Sim In", "receive",
                           "waves", file.string()},
                          errors);
  });
  ASSERT_TRUE(SimReceived(msg::WaveRequest(0, kFirstUserWave + 10)));
  server_.Stop();
  cli.join();
  EXPECT_EQ(status, 2) << errors;
  EXPECT_NE(errors.find(rtmidi::kJackServerStopped), std::string::npos) << errors;
  EXPECT_EQ(ReadWholeFile(file), old_file);
}

}  // namespace
}  // namespace vexlo
