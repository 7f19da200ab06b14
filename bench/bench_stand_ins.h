#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/message_sink.h"
#include "core/reply_timer.h"
#include "library/file_dialogs.h"

namespace vexlo::bench {

// Shows nothing, so no window waits for an "OK"; counts what it was given,
// for a benchmark that must end on a quiet run.
class CountingSink : public MessageSink {
 public:
  void ShowMessage(const std::string&) override { ++shown; }
  int shown = 0;
};

// A reply timer that never fires: the benchmarks answer at once.
class IdleTimer : public ReplyTimer {
 public:
  void Start(int) override {}
  void Stop() override {}
};

// Every file dialog is cancelled.
class NoDialogs : public FileDialogs {
 public:
  std::optional<std::filesystem::path> Ask(const FileDialogRequest&) override { return std::nullopt; }
};

}  // namespace vexlo::bench
