// The JACK server stopped while a program opens its ports, and while
// vexlo-cli waits for an answer: the program neither crashes nor stays
// behind, and vexlo-cli ends at once with its one line. Every run has a
// server of its own, stopped by the test.

#include <gtest/gtest.h>

#include <jack/jack.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "crash/child.h"
#include "jack/child_process.h"
#include "jack/private_jack_server.h"
#include "midi/messages.h"
#include "midi/ports/rtmidi_devices.h"

namespace vexlo {
namespace {

using namespace std::chrono_literals;

// Hears the first client that comes to the server after it: the program's,
// as it starts. Its server is stopped before it goes.
class FirstClient {
 public:
  FirstClient() {
    // What libjack says as the server goes is not the test's.
    jack_set_error_function([](const char*) {});
    client_ = jack_client_open("vexlo-test-ear", JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    jack_set_client_registration_callback(client_, &FirstClient::Registered, this);
    jack_activate(client_);
  }
  ~FirstClient() {
    if (client_ != nullptr) jack_client_close(client_);
  }
  bool Opened() const { return client_ != nullptr; }
  bool Heard() {
    std::unique_lock lock(mutex_);
    return came_.wait_for(lock, kWait, [&] { return heard_; });
  }

 private:
  static void Registered(const char*, int registered, void* self) {
    auto& ear = *static_cast<FirstClient*>(self);
    if (registered == 0) return;
    std::lock_guard lock(ear.mutex_);
    ear.heard_ = true;
    ear.came_.notify_all();
  }

  jack_client_t* client_ = nullptr;
  std::mutex mutex_;
  std::condition_variable came_;
  bool heard_ = false;
};

class JackServerStops : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTestFolder("vexlo-server-stops");
    ASSERT_FALSE(folder_.empty());
    if (!server_.Start()) {
      const char* require = std::getenv("VEXLO_REQUIRE_JACK");
      if (require != nullptr && std::string(require) == "1") FAIL() << "no JACK server could be started";
      GTEST_SKIP() << "no JACK server could be started";
    }
    server_.Stop();
  }
  void TearDown() override {
    sim_.reset();
    // Takes back what the killed servers left in shared memory.
    if (server_.Start()) server_.Stop();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // A server with the simulator on it. A server started over what a killed
  // one left behind may not take clients: that one is killed and another
  // started, as the set-up is not what these tests try.
  void StartServerAndSim() {
    for (int attempt = 1;; ++attempt) {
      ASSERT_TRUE(server_.Start());
      sim_ = std::make_unique<SimProcess>();
      ASSERT_TRUE(sim_->Start({VEXLO_SIM_PATH, "--api", "jack", "--verbose"}));
      if (sim_->WaitForLine([](const std::string& l) { return l.rfind("vexlo-sim ready", 0) == 0; })) return;
      sim_.reset();
      server_.Kill();
      ASSERT_LT(attempt, 3) << "the simulator never came to a freshly started server";
    }
  }

  // Starts `program` and stops the server `delay` after the first client of
  // the program came to it. Killed: ended with SIGTERM, the server waits
  // seconds for a client that is still coming.
  void StopServerWhileStarting(crash::Child& program, const std::vector<std::string>& args,
                               std::chrono::milliseconds delay, const crash::ChildOptions& options = {}) {
    auto ear = std::make_unique<FirstClient>();
    ASSERT_TRUE(ear->Opened()) << "the test's own client could not open on the server";
    ASSERT_TRUE(program.Start(args, options));
    if (!ear->Heard()) {
      // Whether it ended, and what it said, tells a slow start from a failed one.
      const std::optional<int> status = program.WaitStatus(0s);
      FAIL() << "the program never came to the server; "
             << (status ? "it ended with status " + std::to_string(*status) : std::string("it still runs")) << "\n"
             << program.Output();
    }
    std::this_thread::sleep_for(delay);
    server_.Kill();
    ear.reset();
    sim_.reset();
  }

  PrivateJackServer server_{"vexlo-stops-" + std::to_string(::getpid())};
  std::filesystem::path folder_;
  std::unique_ptr<SimProcess> sim_;
};

// The delays after the program's first client at which the server stops: over
// the opening of its ports, which takes a few hundred milliseconds.
const std::chrono::milliseconds kStopDelays[] = {70ms, 100ms, 130ms, 160ms, 190ms, 220ms, 250ms};

std::string Described(int status) {
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

TEST_F(JackServerStops, ACliReceiveEndsAtOnceWithOneLine) {
  ASSERT_NO_FATAL_FAILURE(StartServerAndSim());
  crash::Child cli;
  crash::ChildOptions options;
  options.capture_errors = true;
  ASSERT_TRUE(cli.Start({VEXLO_CLI_PATH, "--midi-in", "Vexlo Sim Out", "--midi-out", "Vexlo Sim In", "receive",
                         "sounds", (folder_ / "banks.zsb").string()},
                        options));
  // The simulator is stopped first, so no answer is on its way.
  ASSERT_TRUE(cli.WaitFor("waiting for the sound banks", kWait)) << cli.Output();
  sim_.reset();
  server_.Stop();
  const std::optional<int> status = cli.WaitStatus(3s);
  ASSERT_TRUE(status.has_value()) << "still waiting 3 s after the server stopped\n" << cli.Output();
  EXPECT_EQ(Described(*status), "exit status 2");
  const std::string told = cli.Output().substr(cli.Output().find('\n') + 1);
  EXPECT_TRUE(told == std::string("vexlo-cli: MIDI input: ") + rtmidi::kJackServerStopped + "\n" ||
              told == std::string("vexlo-cli: MIDI output: ") + rtmidi::kJackServerStopped + "\n")
      << told;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "banks.zsb"));
}

TEST_F(JackServerStops, ACliReceiveWhosePortsAreOpeningEndsWithoutACrash) {
  for (const std::chrono::milliseconds delay : kStopDelays) {
    SCOPED_TRACE("stopped " + std::to_string(delay.count()) + " ms after the first client");
    ASSERT_NO_FATAL_FAILURE(StartServerAndSim());
    crash::Child cli;
    crash::ChildOptions options;
    options.capture_errors = true;
    ASSERT_NO_FATAL_FAILURE(StopServerWhileStarting(
        cli,
        {VEXLO_CLI_PATH, "--midi-in", "Vexlo Sim Out", "--midi-out", "Vexlo Sim In", "receive", "sounds",
         (folder_ / "banks.zsb").string()},
        delay, options));
    const std::optional<int> status = cli.WaitStatus(5s);
    ASSERT_TRUE(status.has_value()) << "still running 5 s after the server stopped\n" << cli.Output();
    EXPECT_EQ(Described(*status), "exit status 2") << cli.Output();
  }
}

TEST_F(JackServerStops, TheProgramWhosePortsAreOpeningEndsOnOneSigterm) {
  for (const std::chrono::milliseconds delay : kStopDelays) {
    SCOPED_TRACE("stopped " + std::to_string(delay.count()) + " ms after the first client");
    ASSERT_NO_FATAL_FAILURE(StartServerAndSim());
    crash::Child vexlo;
    crash::ChildOptions options;
    options.capture_errors = true;
    options.environment = {"QT_QPA_PLATFORM=offscreen", "HOME=" + (folder_ / "home").string(),
                           "XDG_DATA_HOME=" + (folder_ / "home" / "share").string(),
                           "XDG_CACHE_HOME=" + (folder_ / "home" / "cache").string()};
    ASSERT_NO_FATAL_FAILURE(StopServerWhileStarting(
        vexlo,
        {VEXLO_APP_PATH, "--data-dir", (folder_ / "data").string(), "--midi-in", "Vexlo Sim Out", "--midi-out",
         "Vexlo Sim In"},
        delay, options));
    // Whatever the start-up shows about its ports, a signal closes it.
    std::this_thread::sleep_for(300ms);
    vexlo.Signal(SIGTERM);
    const std::optional<int> status = vexlo.WaitStatus(5s);
    ASSERT_TRUE(status.has_value()) << "still running 5 s after SIGTERM\n" << vexlo.Output();
    EXPECT_EQ(Described(*status), "exit status 0") << vexlo.Output();
  }
}

}  // namespace
}  // namespace vexlo
