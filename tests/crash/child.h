#pragma once

// A program started as a child process, optionally under a file-size limit
// (a disk that fills up: writes beyond the limit fail with EFBIG once the
// program ignores SIGXFSZ, as each of ours does), its standard output (and
// error) read as it comes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vexlo::crash {

struct ChildOptions {
  std::optional<rlim_t> file_size_limit;
  // "NAME=value" entries set on top of this process's environment.
  std::vector<std::string> environment;
  // Standard error into the same pipe as standard output (otherwise it is this process's).
  bool capture_errors = false;
};

class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) Kill();
    if (fd_ >= 0) ::close(fd_);
  }

  bool Start(const std::vector<std::string>& args, const ChildOptions& options = {}) {
    // Everything the child needs is made before the fork: after it only
    // async-signal-safe calls are allowed.
    std::vector<std::string> environment = options.environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      bool overridden = false;
      for (const std::string& set : options.environment) {
        overridden = overridden || text.compare(0, set.find('=') + 1, set, 0, set.find('=') + 1) == 0;
      }
      if (!overridden) environment.push_back(text);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    struct rlimit limit {};
    if (options.file_size_limit) {
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = *options.file_size_limit;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      if (options.file_size_limit) {
        // As a shell leaves it: whether the limit ends the program is the program's to decide.
        ::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      ::dup2(fds[1], 1);
      if (options.capture_errors) ::dup2(fds[1], 2);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    fd_ = fds[0];
    return pid_ > 0;
  }

  // Reads the output until it holds `text`; false when the output ends or
  // `limit` passes first.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (output_.find(text) == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
    }
    return true;
  }

  void Signal(int signal) const { ::kill(pid_, signal); }

  // Ends it with SIGKILL; what it wrote before is read.
  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
  }

  // Reads the rest of the output and waits for the end; the exit status, or
  // -1 when a signal ended it.
  int Wait() {
    while (ReadSome(-1)) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Waits at most `limit` for the end, reading the output meanwhile: the
  // wait status (as waitpid gives it), or nothing while it still runs.
  std::optional<int> WaitStatus(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        while (ReadSome(0)) {
        }
        pid_ = -1;
        return status;
      }
      if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
      if (!ReadSome(10)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  const std::string& Output() const { return output_; }

 private:
  // False at the end of the output or when nothing came within `milliseconds` (-1: no limit).
  bool ReadSome(int milliseconds) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string output_;
};

}  // namespace vexlo::crash
