/*
 * Tests the recorder that writes records received from the instrument, or loaded from files, into
 * the library database on a thread of its own. It also tests LibraryRecording, which records only
 * while a setting is on and reports back to a workspace observer. Records are queued with Record
 * or RecordFile. Finish waits up to a limit and returns how many are left unwritten. Callbacks
 * arrive on the recorder's thread and are gathered in Told under a mutex. Tasks posted to the
 * workspace side are held in a vector and run only when a test calls RunPosted, so each test
 * decides when the observer hears of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/file_io.h"
#include "core/texts.h"
#include "library/db/library_recorder.h"
#include "library/db/library_recording.h"
#include "library_fixture.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Longer than any turn of writing takes: a test that reaches it has failed.
constexpr auto kPatience = 20s;

// Every received record is tagged as seen on the instrument; the kind is a sound unless a multi is
// asked for.
SeenRecord Received(const Bytes& record, const std::string& place, RecordKind kind = RecordKind::kSound) {
  return {kind, record, OriginKind::kInstrument, place};
}

// A bank of `count` sounds as a dump from the instrument brings them: "A001", "A002", ...
std::vector<SeenRecord> ReceivedBank(int count, int first) {
  std::vector<SeenRecord> seen;
  // The record bytes come from first + k, and the place text from the row k of bank 0. For
  // example, ReceivedBank(1, 3) is one record, TestSound(3), at the first row.
  for (int k = 0; k < count; ++k) seen.push_back(Received(TestSound(first + k), BankRowText(0, k)));
  return seen;
}

// What the recorder's thread tells, kept for the test's thread.
struct Told {
  // The first callback adds up the new counts and the second keeps each notice. Both lock the
  // mutex, because the recorder's thread calls them while the test thread later reads the fields.
  LibraryRecorder::Callbacks Callbacks() {
    return {[this](const AddCounts& counts) {
              std::lock_guard lock(mutex);
              new_sounds += counts.new_sounds;
              new_multis += counts.new_multis;
            },
            [this](const std::string& text) {
              std::lock_guard lock(mutex);
              notices.push_back(text);
            }};
  }
  // Guards new_sounds, new_multis and notices against the two threads.
  std::mutex mutex;
  int new_sounds = 0;
  int new_multis = 0;
  std::vector<std::string> notices;
};

class LibraryRecorderTest : public LibraryTest {
 protected:
  // Every record the library holds, in no particular order.
  std::vector<Bytes> Records() {
    // A new SoundLibrary is opened on each call, so it reads what the recorder committed. The
    // result is sorted so tests can compare it with a sorted expected list.
    SoundLibrary library(File());
    std::vector<std::int64_t> ids;
    for (const LibraryRow& row : library.Search({})) ids.push_back(row.id);
    std::vector<Bytes> records = library.Records(ids);
    std::sort(records.begin(), records.end());
    return records;
  }
  // The places the library keeps of the record.
  std::vector<SoundPlace> PlacesOf(const Bytes& record) {
    // Scans every row and compares whole record bytes. A record that is not found adds a nonfatal
    // failure and returns no places, so the caller's size checks fail too.
    SoundLibrary library(File());
    for (const LibraryRow& row : library.Search({})) {
      const std::optional<SoundDetails> details = library.Details(row.id);
      if (details && details->record == record) return details->places;
    }
    ADD_FAILURE() << "not in the library";
    return {};
  }
};

// Queues 128 bank sounds, two file sounds and a second batch. In that batch, TestSound(16),
// already queued as the seventeenth bank row, comes back at another place.
TEST_F(LibraryRecorderTest, WritesWhatIsQueuedWithItsPlacesAndFilesAsAnImportReadsThem) {
  Told told;
  const fs::path file = folder_ / "pads.zsl";
  LibraryRecorder recorder(File(), told.Callbacks());
  recorder.Record(ReceivedBank(128, 0));
  recorder.RecordFile(file, NamedSound("Warm Pad", 500) + NamedSound("Dark Pad", 501));
  recorder.Record({Received(TestMulti(2), "Multi 003", RecordKind::kMulti), Received(TestSound(16), "A099")});
  // Zero unwritten means every queued batch reached the library before the limit.
  EXPECT_EQ(recorder.Finish(kPatience), 0u);

  SoundLibrary library(File());
  // 128 + 2 = 130 sounds, because the repeated TestSound(16) adds a place, not a sound.
  EXPECT_EQ(library.SoundCount(), 130);
  EXPECT_EQ(library.MultiCount(), 1);
  EXPECT_EQ(told.new_sounds, 130);
  EXPECT_EQ(told.new_multis, 1);
  EXPECT_TRUE(told.notices.empty());
  const std::vector<SoundPlace> pad = PlacesOf(NamedSound("Warm Pad", 500));
  ASSERT_EQ(pad.size(), 1u);
  EXPECT_EQ(pad[0].kind, OriginKind::kFile);
  // A file's sound is placed at the file path followed by its position in the file.
  EXPECT_EQ(pad[0].place, file.string() + " 001");
  const std::vector<SoundPlace> seventeenth = PlacesOf(TestSound(16));
  ASSERT_EQ(seventeenth.size(), 2u) << "received at two places";
  EXPECT_EQ(seventeenth[0].kind, OriginKind::kInstrument);
  EXPECT_EQ(seventeenth[0].place, "A017");
  EXPECT_EQ(seventeenth[1].place, "A099");
  // The seen text of an instrument place is only checked to be ten characters long.
  EXPECT_EQ(seventeenth[0].seen.size(), 10u) << "the day it was received: " << seventeenth[0].seen;
}

TEST_F(LibraryRecorderTest, ALibraryAnotherConnectionHoldsKeepsTheRecordsQueuedUntilItIsFree) {
  { SoundLibrary made(File()); }
  // The library is created first so that the second connection opens an existing schema. The open
  // transaction then holds the file against the recorder.
  SqliteDatabase other(File(), SqliteDatabase::Mode::kWrite);
  std::optional<SqliteTransaction> holding(std::in_place, other);
  LibraryRecorder recorder(File(), {});
  recorder.Record(ReceivedBank(3, 0));
  // Gives the recorder's thread time to try. Waiting still at 3 shows that it keeps the batch
  // rather than dropping it.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(recorder.Waiting(), 3u);
  // Ending the transaction frees the library for the recorder.
  holding.reset();
  EXPECT_EQ(recorder.Finish(kPatience), 0u);
  EXPECT_EQ(SoundLibrary(File()).SoundCount(), 3);
}

TEST_F(LibraryRecorderTest, AnExitWhileAnotherConnectionHoldsTheLibraryEndsWithoutIt) {
  { SoundLibrary made(File()); }
  SqliteDatabase other(File(), SqliteDatabase::Mode::kWrite);
  std::optional<SqliteTransaction> holding(std::in_place, other);
  LibraryRecorder recorder(File(), {});
  recorder.Record(ReceivedBank(3, 0));
  // With the library still held, Finish gives up after 100ms and reports all 3 records as
  // unwritten.
  EXPECT_EQ(recorder.Finish(100ms), 3u) << "left unwritten, and said";
  holding.reset();
  // The records left unwritten at exit are not written later either.
  EXPECT_EQ(SoundLibrary(File()).SoundCount(), 0);
}

TEST_F(LibraryRecorderTest, ALibraryThatCannotBeWrittenRecordsNothingAndSaysSoOnceOrBeginsAnew) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    const char* notice;
    int recorded;
  };
  // Each case spoils the file before the recorder opens it. A newer schema makes the library
  // read-only, so nothing is recorded. A file of 4096 'x' bytes is set aside and a new library
  // begun, which takes the two distinct sounds.
  const std::vector<Case> cases = {
      {"made by a newer version",
       [](const fs::path& file) {
         SoundLibrary made(file);
         SqliteDatabase(file, SqliteDatabase::Mode::kWrite).Execute("PRAGMA user_version = 999");
       },
       "was made by a newer version of the program: it is open read-only. Nothing is recorded in it.", 0},
      {"damaged",
       [](const fs::path& file) { ASSERT_TRUE(WriteFileAtomically(file, Bytes(4096, 'x'))); },
       "It was set aside as library.sqlite.damaged and a new library begun.", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears any library or set-aside file left by the previous case.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c.spoil(File());
    Told told;
    LibraryRecorder recorder(File(), told.Callbacks());
    recorder.Record(ReceivedBank(2, 0));
    // The same two sounds are queued again. This checks that the notice is given only once and
    // that repeats are not counted as new.
    recorder.Record(ReceivedBank(2, 0));
    EXPECT_EQ(recorder.Finish(kPatience), 0u);
    ASSERT_EQ(told.notices.size(), 1u);
    EXPECT_NE(told.notices[0].find(c.notice), std::string::npos) << told.notices[0];
    EXPECT_EQ(told.new_sounds, c.recorded);
  }
}

// The option, and what comes back to the Workspace's thread.
class LibraryRecordingTest : public LibraryRecorderTest {
 protected:
  // Counts LibraryRecorded calls and keeps each status text, as the workspace thread would see
  // them.
  struct Listener : WorkspaceObserver {
    void LibraryRecorded() override { ++recorded; }
    void StatusText(const std::string& text) override { status.push_back(text); }
    int recorded = 0;
    std::vector<std::string> status;
  };
  // The tasks posted to the Workspace's thread, run when the test says.
  void RunPosted() {
    std::vector<std::function<void()>> tasks;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(posted_);
    }
    for (const auto& task : tasks) task();
  }
  std::size_t Posted() {
    std::lock_guard lock(mutex_);
    return posted_.size();
  }

  Settings settings_;
  Listener listener_;
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  // Declared after settings_, listener_, mutex_ and posted_, because members are built in
  // declaration order and recording_ takes references to all of them.
  LibraryRecording recording_{settings_, listener_, [this](std::function<void()> task) {
                                std::lock_guard lock(mutex_);
                                posted_.push_back(std::move(task));
                              }};
};

TEST_F(LibraryRecordingTest, OnlyWhatComesWhileTheOptionIsOnIsRecordedAndTheListIsToldOnce) {
  // ReceivedBank(1, 0) is TestSound(0). Coming before Start, it must not be recorded.
  recording_.RecordsSeen(ReceivedBank(1, 0));  // before the start
  recording_.Start(File());
  // With the option off, TestSound(1) and the file's TestSound(2) are ignored.
  settings_.record_library = 0;
  recording_.RecordsSeen(ReceivedBank(1, 1));
  recording_.FileLoaded(folder_ / "off.zsl", TestSound(2));
  settings_.record_library = 1;
  recording_.RecordsSeen(ReceivedBank(1, 3));
  recording_.FileLoaded(folder_ / "on.zsl", TestSound(4));
  recording_.RecordsSeen(ReceivedBank(1, 5));
  EXPECT_EQ(recording_.Finish(kPatience), 0u);

  // Only the records from 3 to 5 came while the option was on.
  std::vector<Bytes> expected = {TestSound(3), TestSound(4), TestSound(5)};
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(Records() == expected);

  // Several write turns still post a single task, so the list is refreshed once.
  EXPECT_EQ(Posted(), 1u) << "however many turns wrote before it ran";
  RunPosted();
  EXPECT_EQ(listener_.recorded, 1);
  EXPECT_TRUE(listener_.status.empty());
}

TEST_F(LibraryRecordingTest, WhatTheLibrarySaysGoesToTheStatusLine) {
  { SoundLibrary made(File()); }
  // A user_version beyond any known one makes the recorder open the library read-only.
  SqliteDatabase(File(), SqliteDatabase::Mode::kWrite).Execute("PRAGMA user_version = 999");
  recording_.Start(File());
  recording_.RecordsSeen(ReceivedBank(1, 0));
  EXPECT_EQ(recording_.Finish(kPatience), 0u);
  RunPosted();
  ASSERT_EQ(listener_.status.size(), 1u);
  EXPECT_NE(listener_.status[0].find("Nothing is recorded in it."), std::string::npos) << listener_.status[0];
  // Nothing was written, so no refresh is announced.
  EXPECT_EQ(listener_.recorded, 0);
}

}  // namespace
}  // namespace vexlo
