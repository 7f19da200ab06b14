#pragma once

// A JACK dummy server of the test's own, under its own name, that the test
// stops and starts again: the clients this process makes and the children it
// starts from then on use it (JACK_DEFAULT_SERVER).

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "jack/child_process.h"

namespace vexlo {

class PrivateJackServer {
 public:
  explicit PrivateJackServer(std::string name) : name_(std::move(name)) {
    if (const char* before = std::getenv("JACK_DEFAULT_SERVER")) before_ = before;
    setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
  }
  ~PrivateJackServer() {
    Stop();
    if (before_.empty()) {
      unsetenv("JACK_DEFAULT_SERVER");
    } else {
      setenv("JACK_DEFAULT_SERVER", before_.c_str(), 1);
    }
  }

  // Starts it and waits until it answers.
  bool Start() {
    // As scripts/jack-dummy starts its server: synchronous, so no late
    // client's MIDI is dropped, and with few ports, so that it takes 42 MB of
    // /dev/shm rather than 107 MB beside the tests' own server.
    const std::vector<std::string> args = {"jackd", "-n", name_, "--no-realtime", "-S", "-t", "2000",
                                           "-p", "128", "-d", "dummy"};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&pid_, "jackd", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
      pid_ = -1;
      return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < deadline) {
      if (JackServerRuns()) return true;
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // Stops it as its user would (SIGTERM), which also frees its place in
  // JACK's registry of servers.
  // A server that a killed client left hanging in its shutdown is killed.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (waitpid(pid_, nullptr, WNOHANG) != pid_) {
      if (std::chrono::steady_clock::now() > deadline) {
        Kill();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
  }

  // Ends it at once (SIGKILL): it does not wait for clients that are still
  // coming. What it leaves in shared memory the next server started and
  // stopped takes back.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  std::string name_;
  std::string before_;
  pid_t pid_ = -1;
};

}  // namespace vexlo
