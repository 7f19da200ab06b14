/*
 * Writes seen records and loaded files to a SoundLibrary from a worker thread that the constructor
 * starts; the worker opens the library only when the first job is queued. mutex_ guards queue_,
 * waiting_, stopping_ and closed_. changed_ wakes the worker when jobs come or stopping begins,
 * and wakes Finish as waiting_ falls. Each turn, Write takes the whole queue, commits it in
 * batches and puts what a busy library kept back at the front of the queue.
 */
#include "library/db/library_recorder.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

#include "library/db/library_import.h"

namespace vexlo {
namespace {

// Records per transaction: a received bank is one, and another program
// waiting for the library waits no longer than that takes.
constexpr std::size_t kTransactionRecords = 256;

// Extended codes such as SQLITE_BUSY_SNAPSHOT keep the primary code in their low byte.
bool IsBusy(const SqliteError& error) { return (error.code() & 0xff) == SQLITE_BUSY; }

}  // namespace

LibraryRecorder::LibraryRecorder(std::filesystem::path file, Callbacks callbacks)
    : file_(std::move(file)), callbacks_(std::move(callbacks)), thread_([this] { Run(); }) {}

// With a zero limit the predicate is checked once and nothing is waited for.
LibraryRecorder::~LibraryRecorder() { Finish(std::chrono::milliseconds(0)); }

void LibraryRecorder::Record(std::vector<SeenRecord> records) {
  if (records.empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (closed_ || stopping_) return;
    // waiting_ counts records, not jobs: a call with 10 records adds 10.
    waiting_ += records.size();
    queue_.push_back({std::move(records), {}, {}});
  }
  changed_.notify_all();
}

void LibraryRecorder::RecordFile(std::filesystem::path file, Bytes contents) {
  {
    std::lock_guard lock(mutex_);
    if (closed_ || stopping_) return;
    ++waiting_;
    queue_.push_back({{}, std::move(file), std::move(contents)});
  }
  changed_.notify_all();
}

std::size_t LibraryRecorder::Finish(std::chrono::milliseconds limit) {
  std::size_t left = 0;
  {
    std::unique_lock lock(mutex_);
    // This also ends early when Close sets waiting_ to 0.
    changed_.wait_for(lock, limit, [this] { return waiting_ == 0; });
    left = waiting_;
    stopping_ = true;
  }
  changed_.notify_all();
  // A write that waits on a busy library ends, because keep_waiting reads Stopping().
  if (thread_.joinable()) thread_.join();
  return left;
}

std::size_t LibraryRecorder::Waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

bool LibraryRecorder::Stopping() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

void LibraryRecorder::Tell(const std::string& text) {
  if (callbacks_.notice) callbacks_.notice(text);
}

void LibraryRecorder::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    queue_.clear();
    waiting_ = 0;
  }
  changed_.notify_all();
}

void LibraryRecorder::Run() {
  // Opened once there is something to write: a session that sees no record leaves the library alone.
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
  }
  std::optional<SoundLibrary> library;
  try {
    library.emplace(file_, [this] { return !Stopping(); });
  } catch (const SqliteError& error) {
    if (!Stopping()) {
      Tell("The sound library could not be opened (" + std::string(error.what()) + "): nothing is recorded in it.");
    }
    Close();
    return;
  }
  if (library->read_only()) {
    Tell(library->notice() + " Nothing is recorded in it.");
    Close();
    return;
  }
  if (!library->notice().empty()) Tell(library->notice());
  for (;;) {
    std::vector<Job> jobs;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Finish has waited for the queue as long as it may: what is left stays unwritten.
      if (stopping_) return;
      // Jobs queued while this turn is being written wait for the next turn.
      std::move(queue_.begin(), queue_.end(), std::back_inserter(jobs));
      queue_.clear();
    }
    Write(*library, std::move(jobs));
  }
}

void LibraryRecorder::Write(SoundLibrary& library, std::vector<Job> jobs) {
  std::size_t taken = 0;
  std::vector<SeenRecord> records;
  for (Job& job : jobs) {
    if (job.file.empty()) {
      taken += job.records.size();
      std::move(job.records.begin(), job.records.end(), std::back_inserter(records));
    } else {
      ++taken;
      // Files are parsed here, off the caller's thread.
      FileRecords found = RecordsInFile(job.file, job.contents);
      std::move(found.records.begin(), found.records.end(), std::back_inserter(records));
    }
  }
  AddCounts total;
  std::size_t done = 0;
  while (done < records.size()) {
    // 600 records are written as 256, 256 and 88, each batch in its own transaction.
    const std::size_t count = std::min(kTransactionRecords, records.size() - done);
    try {
      const AddCounts counts = library.Add(std::span(records).subspan(done, count));
      total.sounds += counts.sounds;
      total.new_sounds += counts.new_sounds;
      total.multis += counts.multis;
      total.new_multis += counts.new_multis;
      done += count;
    } catch (const SqliteError& error) {
      // Any other error, SQLITE_READONLY included, ends all recording.
      if (!IsBusy(error)) {
        Tell("The sound library could not be written (" + std::string(error.what()) +
             "): nothing more is recorded in it.");
        Close();
        return;
      }
      // Another program held it past the busy timeout, or Finish gave up
      // waiting: the rest waits at the front of the queue.
      break;
    }
  }
  {
    std::lock_guard lock(mutex_);
    const std::size_t left = records.size() - done;
    // Example: 600 records with the second batch busy give done 256 and left 344. A job for one
    // file counts 1 in taken, but its unwritten records count one each in left.
    if (left != 0) queue_.push_front({std::vector<SeenRecord>(records.begin() + static_cast<std::ptrdiff_t>(done), records.end()), {}, {}});
    // Jobs queued during the write stay counted in waiting_.
    waiting_ = waiting_ - taken + left;
  }
  changed_.notify_all();
  // total covers committed batches only.
  if (done != 0 && callbacks_.recorded) callbacks_.recorded(total);
}

}  // namespace vexlo
