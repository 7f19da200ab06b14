#pragma once

// Child processes for the tests across processes: vexlo-sim and vexlo-cli
// started, watched and stopped, and whether a JACK server runs.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vexlo {

constexpr auto kWait = std::chrono::seconds(10);  // for an event, not a timing requirement

// Runs a program with the given arguments, its output discarded; returns its exit status (-1 when it could not run).
inline int RunQuietly(const std::vector<std::string>& args) {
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

// Runs a program with one of its standard outputs (1 or 2) read into `text`
// and the other discarded; returns its exit status (-1 when it could not run).
inline int RunReading(const std::vector<std::string>& args, int read_fd, std::string& text) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, read_fd == 1 ? 2 : 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], read_fd);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (failed == 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Standard output discarded, standard error into `errors`.
inline int RunForErrors(const std::vector<std::string>& args, std::string& errors) {
  return RunReading(args, 2, errors);
}

inline bool JackServerRuns() {
  setenv("JACK_NO_START_SERVER", "1", 1);
  return RunQuietly({"jack_lsp"}) == 0;
}

// In a test's body or SetUp: without a JACK server the test is skipped, or
// fails where the run demands one (VEXLO_REQUIRE_JACK=1, as scripts/test sets).
#define VEXLO_NEEDS_JACK_SERVER()                                              \
  do {                                                                        \
    if (!::vexlo::JackServerRuns()) {                                         \
      const char* require = std::getenv("VEXLO_REQUIRE_JACK");                \
      if (require != nullptr && std::string(require) == "1") {                \
        FAIL() << "no JACK server runs";                                      \
      }                                                                       \
      GTEST_SKIP() << "no JACK server runs";                                  \
    }                                                                         \
  } while (false)

// A new folder under the system's temporary folder, for one test's files.
inline std::filesystem::path MakeTestFolder(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

// vexlo-sim as a child process; its standard output is collected line by line.
class SimProcess {
 public:
  bool Start(const std::vector<std::string>& args) {
    {
      std::lock_guard lock(mutex_);
      lines_.clear();
      ended_ = false;
    }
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

  // Starts it and waits until it says it is ready. A machine under load can
  // keep a JACK server from taking a new client for a moment; the simulator
  // then ends at once, and is started again, as that is not what the tests try.
  bool StartReady(const std::vector<std::string>& args) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!Start(args)) return false;
      if (WaitForLine([](const std::string& l) { return l.rfind("vexlo-sim ready", 0) == 0; })) return true;
      Stop();
    }
    return false;
  }

  // Ends it with `signal`; returns its exit status (-1 when it had to be killed or never ran).
  int Stop(int signal = SIGTERM) {
    int status = -1;
    if (pid_ > 0) {
      kill(pid_, signal);
      const auto deadline = std::chrono::steady_clock::now() + kWait;
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          kill(pid_, SIGKILL);
          waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();  // ends when the pipe closes
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Waits until a line of its output satisfies `match`; false when none
  // does in time or the simulator ended first.
  bool WaitForLine(const std::function<bool(const std::string&)>& match,
                   std::chrono::milliseconds timeout = kWait) {
    std::unique_lock lock(mutex_);
    bool matched = false;
    changed_.wait_for(lock, timeout, [&] {
      for (const std::string& line : lines_)
        if (match(line)) matched = true;
      return matched || ended_;
    });
    return matched;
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
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
    }
    changed_.notify_all();
  }

  pid_t pid_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  bool ended_ = false;  // its output closed: it ended
};

}  // namespace vexlo
