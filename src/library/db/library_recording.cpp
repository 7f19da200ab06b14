/*
 * Forwards the workspace's seen records and loaded files to a LibraryRecorder that Start creates;
 * before Start, or while record_library is 0, they are dropped. The recorder's callbacks reach
 * observers_ only through post_.
 */
#include "library/db/library_recording.h"

#include <utility>

namespace vexlo {

LibraryRecording::LibraryRecording(const Settings& settings, WorkspaceObserver& observers, Post post)
    : settings_(settings), observers_(observers), post_(std::move(post)) {}

void LibraryRecording::Start(const std::filesystem::path& file) {
  LibraryRecorder::Callbacks callbacks;
  callbacks.recorded = [this](const AddCounts&) {
    // exchange returns the old value: when a LibraryRecorded is already posted, this turn shares
    // it.
    if (telling_->exchange(true)) return;
    // The task keeps its own reference to the flag.
    post_([this, telling = telling_] {
      // Lowered first: a turn that ends from here on tells again.
      telling->store(false);
      observers_.LibraryRecorded();
    });
  };
  callbacks.notice = [this](const std::string& text) { post_([this, text] { observers_.StatusText(text); }); };
  recorder_ = std::make_unique<LibraryRecorder>(file, std::move(callbacks));
}

std::size_t LibraryRecording::Finish(std::chrono::milliseconds limit) {
  return recorder_ != nullptr ? recorder_->Finish(limit) : 0;
}

void LibraryRecording::RecordsSeen(const std::vector<SeenRecord>& seen) {
  if (On()) recorder_->Record(seen);
}

void LibraryRecording::FileLoaded(const std::filesystem::path& file, const Bytes& contents) {
  if (On()) recorder_->RecordFile(file, contents);
}

}  // namespace vexlo
