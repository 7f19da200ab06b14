#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/settings.h"
#include "core/workspace_observer.h"
#include "library/db/library_recorder.h"

namespace vexlo {

// The sound library follows what the program sees while the option is on:
// the notices of records seen and files loaded go to a recorder, which
// writes them on its own thread. What that thread says comes back through
// `post` to the thread that owns the Workspace: the library's notices on the
// status line, and one LibraryRecorded however many turns of writing ended
// before it ran.
class LibraryRecording : public WorkspaceObserver {
 public:
  // Runs a task later on the Workspace's thread; called on the recorder's.
  using Post = std::function<void(std::function<void()>)>;

  LibraryRecording(const Settings& settings, WorkspaceObserver& observers, Post post);

  // Records into the library `file` from now on; nothing is recorded before.
  void Start(const std::filesystem::path& file);
  // At exit: waits up to `limit` for what is queued, then stops. How many
  // records were left unwritten (LibraryRecorder::Finish).
  std::size_t Finish(std::chrono::milliseconds limit);

  void RecordsSeen(const std::vector<SeenRecord>& seen) override;
  void FileLoaded(const std::filesystem::path& file, const Bytes& contents) override;

 private:
  bool On() const { return recorder_ != nullptr && settings_.record_library != 0; }

  const Settings& settings_;
  WorkspaceObserver& observers_;
  Post post_;
  // Raised while a LibraryRecorded is on its way.
  std::shared_ptr<std::atomic<bool>> telling_ = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<LibraryRecorder> recorder_;
};

}  // namespace vexlo
