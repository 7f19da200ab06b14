#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "core/config_file.h"
#include "core/file_io.h"
#include "crash/child.h"
#include "crash/crash_helpers.h"
#include "library/bank_files.h"
#include "sim/sim_memory.h"

#ifdef VEXLO_APP_PATH

namespace vexlo::crash {
namespace {

namespace fs = std::filesystem;

std::map<fs::path, Bytes> FilesIn(const fs::path& folder) {
  std::map<fs::path, Bytes> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files[entry.path().lexically_relative(folder)] = ReadWholeFile(entry.path()).value_or("");
  }
  return files;
}

// The disk fills up during a session: the saves at exit fail, the user is told
// what could not be saved in the message the exit shows (its text goes to
// standard error too), and every file of the previous run stays whole.
TEST(ExitOnAFullDisk, TellsWhatWasNotSavedAndKeepsThePreviousFiles) {
  const Folder test_folder;
  const fs::path& folder = test_folder.path();
  const fs::path data = folder / "data";
  ChildOptions options;
  options.environment = ProgramEnvironment(folder);
  options.capture_errors = true;
  const std::vector<std::string> run = {VEXLO_APP_PATH, "--data-dir", data.string(), "--screenshot",
                                        (folder / "shot.png").string()};

  // A first run leaves the files of a session behind.
  Child first;
  ASSERT_TRUE(first.Start(run, options));
  ASSERT_EQ(first.Wait(), 0) << first.Output();
  const std::map<fs::path, Bytes> before = FilesIn(data);
  const std::optional<Bytes> picture = ReadWholeFile(folder / "shot.png");
  for (const char* name : {kWorkingSoundFile, kWorkingMultiFile, ConfigFile::kFileName, kSimMemoryFile}) {
    ASSERT_TRUE(before.contains(name)) << name;
  }

  // The next one cannot make a file longer than a byte: the start's check of
  // the data folder passes, every save after it fails.
  options.file_size_limit = 1;
  Child full;
  ASSERT_TRUE(full.Start(run, options));
  // The message waits for a click; the terminal has its text.
  ASSERT_TRUE(full.WaitFor("this session are lost.")) << full.Output();
  full.Signal(SIGTERM);
  EXPECT_EQ(full.Wait(), 1);

  const std::string& told = full.Output();
  EXPECT_NE(told.find("vexlo: the picture could not be saved as " + (folder / "shot.png").string()), std::string::npos)
      << told;
  EXPECT_NE(told.find("vexlo: The working banks (mwsound.dat, mwmulti.dat) and the settings (vexlo.ini) could not be "
                      "saved in the folder\n" + data.string() + "\n" +
                      "No rescue copy could be written either: the changes of this session are lost."),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("Vexlo could not save the memory of the simulated instrument"), std::string::npos) << told;
  EXPECT_EQ(FilesIn(data), before) << "a file changed, or something was left beside them";
  EXPECT_EQ(ReadWholeFile(folder / "shot.png"), picture);
}

// A file-size limit (ulimit -f) that the working banks and the picture fit
// under, but not the simulated instrument's memory: the exit's save of it
// fails like any write, without ending the program halfway through it. The
// failure is told, the old file stays whole, and nothing is left beside it.
TEST(ExitOnAFullDisk, AFileSizeLimitFailsTheExitSaveWithoutEndingTheProgram) {
  const Folder test_folder;
  const fs::path& folder = test_folder.path();
  const fs::path data = folder / "data";
  ChildOptions options;
  options.environment = ProgramEnvironment(folder);
  options.capture_errors = true;
  const std::vector<std::string> run = {VEXLO_APP_PATH, "--data-dir", data.string(), "--screenshot",
                                        (folder / "shot.png").string()};
  Child first;
  ASSERT_TRUE(first.Start(run, options));
  ASSERT_EQ(first.Wait(), 0) << first.Output();
  const std::map<fs::path, Bytes> before = FilesIn(data);
  const std::uintmax_t limit = 100000;
  ASSERT_GT(FileLength(data / kSimMemoryFile), limit);
  ASSERT_LT(FileLength(folder / "shot.png"), limit);

  options.file_size_limit = limit;
  Child limited;
  ASSERT_TRUE(limited.Start(run, options));
  // The message waits for a click; the terminal has its text.
  EXPECT_TRUE(limited.WaitFor(std::string("vexlo: Vexlo could not save the memory of the simulated instrument (") +
                              kSimMemoryFile + ") in the folder\n" + data.string() + "\n"))
      << limited.Output();
  limited.Signal(SIGTERM);
  const std::optional<int> status = limited.WaitStatus(std::chrono::seconds(10));
  ASSERT_TRUE(status.has_value()) << limited.Output();
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << limited.Output();
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_EQ(FilesIn(data), before) << "a file changed, or something was left beside them";
}

}  // namespace
}  // namespace vexlo::crash

#endif
