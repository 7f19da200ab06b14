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

// A program run once on a data folder of its own, which leaves the files of
// a session behind, then started again under a file-size limit.
class ExitOnAFullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    options_.environment = ProgramEnvironment(folder_.path());
    options_.capture_errors = true;
    Child first;
    ASSERT_TRUE(first.Start(run_, options_));
    ASSERT_EQ(first.Wait(), 0) << first.Output();
    before_ = FilesIn(data_);
  }

  const Folder folder_;
  const fs::path data_ = folder_.path() / "data";
  const fs::path shot_ = folder_.path() / "shot.png";
  ChildOptions options_;
  const std::vector<std::string> run_ = {VEXLO_APP_PATH, "--data-dir", data_.string(), "--screenshot", shot_.string()};
  std::map<fs::path, Bytes> before_;
};

// The disk fills up during a session: the saves at exit fail, the user is told
// what could not be saved in the message the exit shows (its text goes to
// standard error too), and every file of the previous run stays whole.
TEST_F(ExitOnAFullDisk, TellsWhatWasNotSavedAndKeepsThePreviousFiles) {
  const std::optional<Bytes> picture = ReadWholeFile(shot_);
  for (const char* name : {kWorkingSoundFile, kWorkingMultiFile, ConfigFile::kFileName, kSimMemoryFile}) {
    ASSERT_TRUE(before_.contains(name)) << name;
  }

  // The next one cannot make a file longer than a byte: the start's check of
  // the data folder passes, every save after it fails.
  options_.file_size_limit = 1;
  Child full;
  ASSERT_TRUE(full.Start(run_, options_));
  // The message waits for a click; the terminal has its text.
  ASSERT_TRUE(full.WaitFor("this session are lost.")) << full.Output();
  full.Signal(SIGTERM);
  EXPECT_EQ(full.Wait(), 1);

  const std::string& told = full.Output();
  EXPECT_NE(told.find("vexlo: the picture could not be saved as " + shot_.string()), std::string::npos) << told;
  EXPECT_NE(told.find("vexlo: The working banks (mwsound.dat, mwmulti.dat) and the settings (vexlo.ini) could not be "
                      "saved in the folder\n" + data_.string() + "\n" +
                      "No rescue copy could be written either: the changes of this session are lost."),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("Vexlo could not save the memory of the simulated instrument"), std::string::npos) << told;
  EXPECT_EQ(FilesIn(data_), before_) << "a file changed, or something was left beside them";
  EXPECT_EQ(ReadWholeFile(shot_), picture);
}

// A file-size limit (ulimit -f) that the working banks and the picture fit
// under, but not the simulated instrument's memory: the exit's save of it
// fails like any write, without ending the program halfway through it. The
// failure is told, the old file stays whole, and nothing is left beside it.
TEST_F(ExitOnAFullDisk, AFileSizeLimitFailsTheExitSaveWithoutEndingTheProgram) {
  const std::uintmax_t limit = 100000;
  ASSERT_GT(FileLength(data_ / kSimMemoryFile), limit);
  ASSERT_LT(FileLength(shot_), limit);

  options_.file_size_limit = limit;
  Child limited;
  ASSERT_TRUE(limited.Start(run_, options_));
  // The message waits for a click; the terminal has its text.
  EXPECT_TRUE(limited.WaitFor(std::string("vexlo: Vexlo could not save the memory of the simulated instrument (") +
                              kSimMemoryFile + ") in the folder\n" + data_.string() + "\n"))
      << limited.Output();
  limited.Signal(SIGTERM);
  const std::optional<int> status = limited.WaitStatus(std::chrono::seconds(10));
  ASSERT_TRUE(status.has_value()) << limited.Output();
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << limited.Output();
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_EQ(FilesIn(data_), before_) << "a file changed, or something was left beside them";
}

}  // namespace
}  // namespace vexlo::crash

#endif
