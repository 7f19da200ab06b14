// The program's RtMidi ports against the vexlo-sim process over a JACK server
// (scripts/test starts a dummy one). Without a server the tests skip, unless
// VEXLO_REQUIRE_JACK=1 makes that a failure.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

#include "midi/messages.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"
#include "midi/recognition.h"
#include "sim/sim_instrument.h"
#include "sim/sim_memory.h"

extern char** environ;

namespace vexlo {
namespace {

using namespace std::chrono_literals;
constexpr auto kWait = 10s;  // for an event, not a timing requirement

// Runs a program with the given arguments, its output discarded; returns its exit status (-1 when it could not run).
int RunQuietly(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program with its standard output discarded; returns its exit status
// (-1 when it could not run) and what it wrote on standard error.
int RunForErrors(const std::vector<std::string>& args, std::string& errors) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (failed == 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) errors.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool JackServerRuns() {
  setenv("JACK_NO_START_SERVER", "1", 1);
  return RunQuietly({"jack_lsp"}) == 0;
}

// vexlo-sim as a child process; its standard output is collected line by line.
class SimProcess {
 public:
  bool Start(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed != 0) {
      close(fds[0]);
      pid_ = -1;
      return false;
    }
    reader_ = std::thread([this, fd = fds[0]] { Read(fd); });
    return true;
  }

  ~SimProcess() { Stop(); }

  // Ends it with SIGTERM; returns its exit status (-1 when it had to be killed or never ran).
  int Stop() {
    int status = -1;
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      const auto deadline = std::chrono::steady_clock::now() + kWait;
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          kill(pid_, SIGKILL);
          waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(10ms);
      }
      pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();  // ends when the pipe closes
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Waits until a line of its output satisfies `match`.
  bool WaitForLine(const std::function<bool(const std::string&)>& match) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWait, [&] {
      for (const std::string& line : lines_)
        if (match(line)) return true;
      return false;
    });
  }

 private:
  void Read(int fd) {
    std::string pending;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(n));
      std::size_t end;
      while ((end = pending.find('\n')) != std::string::npos) {
        {
          std::lock_guard lock(mutex_);
          lines_.push_back(pending.substr(0, end));
        }
        pending.erase(0, end + 1);
        changed_.notify_all();
      }
    }
    close(fd);
  }

  pid_t pid_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
};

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
    if (!JackServerRuns()) {
      if (const char* require = std::getenv("VEXLO_REQUIRE_JACK"); require && std::string(require) == "1") {
        FAIL() << "no JACK server runs";
      }
      GTEST_SKIP() << "no JACK server runs";
    }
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
    ASSERT_TRUE(sim_->Start(args));
    ASSERT_TRUE(sim_->WaitForLine([](const std::string& l) { return l.rfind("vexlo-sim ready", 0) == 0; }));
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
  RtMidiOutput output_{"Vexlo Test", "jack"};
  RtMidiInput input_{"Vexlo Test", "jack"};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Bytes> received_;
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
  Bytes sound(256, '\x05');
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
