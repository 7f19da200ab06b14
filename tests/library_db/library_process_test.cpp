/*
 * Runs the command-line program as child processes against one library file, so the tests span
 * process boundaries. An import killed at random moments must leave a database that passes its
 * integrity check and holds only whole files. Two imports running at once on one file must both
 * finish without duplicate sounds. A library in a folder without write access must open read-only
 * and say so. Results are read straight from the database through SQLite's C interface, and the
 * kill timing comes from a seed that the trace shows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "core/file_io.h"
#include "crash/child.h"
#include "crash/crash_helpers.h"
#include "library_fixture.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// 30 files of 256 distinct sounds give 7680 sounds in all.
constexpr int kFiles = 30;
constexpr int kSoundsPerFile = 256;

// Library files of distinct sounds: file k holds sounds 256 k .. 256 k + 255.
void WriteLibraryFiles(const fs::path& folder, int first, int count) {
  fs::create_directories(folder);
  for (int k = first; k < first + count; ++k) {
    // For k from 0 to 29 the names run from file100.zsl to file129.zsl, all the same length.
    ASSERT_TRUE(WriteFileAtomically(folder / ("file" + std::to_string(100 + k) + ".zsl"),
                                    TestSounds(kSoundsPerFile, kSoundsPerFile * k)));
  }
}

// One number from a query on the library file, read past the program's own code.
std::int64_t Query(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  std::int64_t result = -1;
  // Any failure to open, prepare or step leaves -1. A text result counts as 1 when it is "ok", the
  // text an integrity check returns for a sound file, and as 0 otherwise. Other results are read
  // as integers.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    result = sqlite3_column_type(statement, 0) == SQLITE_TEXT
                 ? std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok"
                 : sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

// The places recorded for the file's records.
std::int64_t PlacesOf(const fs::path& db, const fs::path& file) {
  // Counts places that start with the path followed by a space, the form a place takes for a slot
  // in a library file. The CAST makes places stored as blobs compare too.
  return Query(db, "SELECT count(*) FROM sound_origins WHERE substr(CAST(place AS TEXT), 1, " +
                       std::to_string(file.string().size() + 1) + ") = '" + file.string() + " '");
}

std::vector<std::string> ImportCommand(const fs::path& db, const fs::path& folder) {
  return {VEXLO_CLI_PATH, "library", "--db", db.string(), "import", folder.string()};
}

TEST(LibraryProcess, AnImportKilledAtAnyMomentKeepsWholeFilesOnly) {
  crash::Folder folder;
  const fs::path in = folder.path() / "in";
  const fs::path db = folder.path() / SoundLibrary::kFileName;
  WriteLibraryFiles(in, 0, kFiles);
  const std::uint32_t seed = crash::Seed();
  SCOPED_TRACE("VEXLO_CRASH_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  for (int run = 0; run < 3; ++run) {
    crash::Child child;
    ASSERT_TRUE(child.Start(ImportCommand(db, in)));
    // On the three runs the test waits for progress on file 2, 7 and then 12, then lets the import
    // run up to about 20 ms more before killing it.
    ASSERT_TRUE(child.WaitFor("[" + std::to_string(2 + run * 5) + "/"));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    child.Kill();

    SCOPED_TRACE(child.Output());
    EXPECT_EQ(Query(db, "PRAGMA integrity_check"), 1);
    // Every sound row must have its record row, even when the kill came in the middle of a file.
    EXPECT_EQ(Query(db, "SELECT count(*) FROM sounds"), Query(db, "SELECT count(*) FROM sound_records"));
    std::int64_t whole = 0;
    for (int k = 0; k < kFiles; ++k) {
      const std::int64_t places = PlacesOf(db, in / ("file" + std::to_string(100 + k) + ".zsl"));
      // A file is either recorded whole or not at all, so its places count is 0 or 256 and never
      // anything in between.
      EXPECT_TRUE(places == 0 || places == kSoundsPerFile) << k << ": " << places;
      whole += places == kSoundsPerFile;
    }
    // Once progress "[n/" has appeared, at least n - 1 files must be whole; run 0, for example,
    // waits for "[2/" and needs 1.
    EXPECT_GE(whole, 2 + run * 5 - 1) << "the files reported done";
    // No two files share a sound, so the number of sounds must be exactly the whole files times
    // 256.
    EXPECT_EQ(Query(db, "SELECT count(*) FROM sounds"), whole * kSoundsPerFile);
  }
  // The next opening is clean, and the import finishes what was cut short.
  SoundLibrary library(db);
  EXPECT_EQ(library.notice(), "");
  crash::Child child;
  ASSERT_TRUE(child.Start(ImportCommand(db, in)));
  EXPECT_EQ(child.Wait(), 0) << child.Output();
  // The library opened before this last import sees its result: all 30 × 256 = 7680 sounds.
  EXPECT_EQ(library.SoundCount(), kFiles * kSoundsPerFile);
}

TEST(LibraryProcess, TwoImportsAtOnceBothFinishAndLoseNothing) {
  crash::Folder folder;
  const fs::path db = folder.path() / SoundLibrary::kFileName;
  // Files 10..19 are in both folders: the same sounds, seen in two places.
  WriteLibraryFiles(folder.path() / "one", 0, 20);
  // Files 10 to 19 are written to both folders, so there are 30 distinct files' sounds but 40
  // files' places.
  WriteLibraryFiles(folder.path() / "two", 10, 20);
  crash::Child first, second;
  crash::ChildOptions options;
  options.capture_errors = true;
  ASSERT_TRUE(first.Start(ImportCommand(db, folder.path() / "one"), options));
  ASSERT_TRUE(second.Start(ImportCommand(db, folder.path() / "two"), options));
  EXPECT_EQ(first.Wait(), 0) << first.Output();
  EXPECT_EQ(second.Wait(), 0) << second.Output();
  // 30 × 256 sounds, 40 × 256 places and no hash held by two sounds show that neither import added
  // a sound the other had already added.
  EXPECT_EQ(Query(db, "SELECT count(*) FROM sounds"), 30 * kSoundsPerFile);
  EXPECT_EQ(Query(db, "SELECT count(*) FROM sound_origins"), 40 * kSoundsPerFile);
  EXPECT_EQ(Query(db, "SELECT count(*) FROM (SELECT hash FROM sounds GROUP BY hash HAVING count(*) > 1)"), 0);
}

// Runs `check` in a child process that cannot write the folder even as root
// (it becomes the user "nobody" then): its exit status, 0 for success.
int AsUserWithoutWriteAccess(const std::function<int()>& check) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // When run as root, the child switches to group and user 65534 so that the folder permissions
    // apply to it. Exit code 100 marks a failed switch, and 101 below marks a child that did not
    // exit normally.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST(LibraryProcess, AReadOnlyFolderOpensTheLibraryReadOnlyAndSaysSo) {
  crash::Folder folder;
  const fs::path with = folder.path() / "with";
  const fs::path without = folder.path() / "without";
  fs::create_directories(without);
  {
    SoundLibrary library(with / SoundLibrary::kFileName);
    library.Add(std::vector{Seen(TestSound(1))});
  }
  const std::vector<std::string> before = {SoundLibrary::kFileName};
  // The folders become 0555 and the file 0444, so nothing in them can be written or created.
  for (const fs::path& path : {folder.path(), with, without}) ASSERT_EQ(::chmod(path.c_str(), 0555), 0);
  ASSERT_EQ(::chmod((with / SoundLibrary::kFileName).c_str(), 0444), 0);

  EXPECT_EQ(AsUserWithoutWriteAccess([&] {
              SoundLibrary library(with / SoundLibrary::kFileName);
              // Return codes 1 to 3 name the check that failed. Add must throw SqliteError because
              // the library is read-only.
              if (!library.read_only() || library.notice().find("open read-only") == std::string::npos) return 1;
              if (library.SoundCount() != 1 || library.Search({}).size() != 1) return 2;
              try {
                library.Add(std::vector{Seen(TestSound(2))});
                return 3;
              } catch (const SqliteError&) {
              }
              return 0;
            }),
            0);
  EXPECT_EQ(AsUserWithoutWriteAccess([&] {
              SoundLibrary library(without / SoundLibrary::kFileName);
              // Without a file and without write access, the library opens empty and read-only
              // with the default categories.
              if (!library.read_only() || library.notice().find("empty and read-only") == std::string::npos) return 1;
              return library.SoundCount() == 0 && library.Categories() == DefaultCategories() ? 0 : 2;
            }),
            0);
  std::vector<std::string> after;
  for (const auto& entry : fs::directory_iterator(with)) after.push_back(entry.path().filename());
  EXPECT_EQ(after, before) << "nothing was made beside the library";
  EXPECT_TRUE(fs::is_empty(without));
  for (const fs::path& path : {folder.path(), with, without}) ::chmod(path.c_str(), 0755);
}

}  // namespace
}  // namespace vexlo
