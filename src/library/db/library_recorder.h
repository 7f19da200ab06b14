#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/bytes.h"
#include "core/seen_record.h"
#include "library/db/sound_library.h"

namespace vexlo {

// Writes what the program sees into the sound library on a thread of its own.
// Record and RecordFile only queue: the calling thread never waits on SQLite,
// however long another program holds the library. The thread opens the
// library itself when the first record comes, and writes what waits in
// short transactions; a library
// another program holds is waited for, and what waits is written once it is
// free. A library that cannot be written (read-only, or a write that fails)
// records nothing from then on, and says so once.
class LibraryRecorder {
 public:
  struct Callbacks {
    // After a turn of writing: what it brought. On the recorder's thread.
    std::function<void(const AddCounts&)> recorded;
    // What the user is to be told about the library, on the recorder's thread:
    // how the opening went (set aside, read-only), or that writing failed.
    std::function<void(const std::string&)> notice;
  };

  LibraryRecorder(std::filesystem::path file, Callbacks callbacks);
  LibraryRecorder(const LibraryRecorder&) = delete;
  LibraryRecorder& operator=(const LibraryRecorder&) = delete;
  // Stops without waiting for what is queued (Finish waits).
  ~LibraryRecorder();

  void Record(std::vector<SeenRecord> records);
  // A file the user opened: its records, each with the file and its slot as
  // an import gives them, are read from `contents` on the recorder's thread.
  void RecordFile(std::filesystem::path file, Bytes contents);

  // Waits up to `limit` for everything queued to be written, then stops the
  // thread; a write that waits for another program gives up. Returns how
  // many records were left unwritten (a file counts as one); those a library
  // that cannot be written dropped are not counted: they were told.
  std::size_t Finish(std::chrono::milliseconds limit);
  // Records queued and not yet written (a file counts as one).
  std::size_t Waiting() const;

 private:
  struct Job {
    std::vector<SeenRecord> records;
    std::filesystem::path file;  // with `contents`, when the job is a file
    Bytes contents;
  };

  void Run();
  // Writes the jobs; those a busy library kept back go to the queue's front again.
  void Write(SoundLibrary& library, std::vector<Job> jobs);
  void Tell(const std::string& text);
  // Nothing more is written: what waits is dropped, and so is what comes.
  void Close();
  bool Stopping() const;

  const std::filesystem::path file_;
  const Callbacks callbacks_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::size_t waiting_ = 0;  // records in the queue and in the turn being written
  bool stopping_ = false;
  bool closed_ = false;
  std::thread thread_;
};

}  // namespace vexlo
