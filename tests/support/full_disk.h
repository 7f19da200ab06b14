#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace vexlo::test {

// While it lives, no file of this process can grow beyond a few bytes, as on
// a full disk: a write past that fails (SIGXFSZ ignored). Process-wide, so it
// lives only for the one save a test makes.
class FullDisk {
 public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit full = saved_;
    full.rlim_cur = 16;
    handler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &full);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, handler_);
  }

 private:
  struct rlimit saved_ {};
  sighandler_t handler_ = SIG_DFL;
};

}  // namespace vexlo::test
