#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "crash/child.h"
#include "crash/crash_helpers.h"
#include "library/bank_files.h"
#include "sim/sim_instrument.h"

#ifdef VEXLO_CLI_PATH

namespace vexlo::crash {
namespace {

namespace fs = std::filesystem;

// vexlo-cli under a file-size limit (ulimit -f) its output does not fit
// under: the write fails like any other, with its one line and exit status 2,
// and leaves neither the file nor a temporary one.
TEST(CliFileSizeLimit, AFileTooLargeFailsTheCommandAndLeavesNothing) {
  const Folder folder;
  const fs::path banks = folder.path() / "banks.zsb";
  const fs::path out = folder.path() / "banks.syx";
  ASSERT_TRUE(WriteFileAtomically(banks, SimInstrument().SoundBanksImage()));
  ChildOptions options;
  options.capture_errors = true;
  options.file_size_limit = 4096;
  Child cli;
  ASSERT_TRUE(cli.Start({VEXLO_CLI_PATH, "convert", banks.string(), out.string()}, options));
  const std::optional<int> status = cli.WaitStatus(std::chrono::seconds(30));
  ASSERT_TRUE(status.has_value()) << cli.Output();
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 2);
  EXPECT_EQ(cli.Output(), "vexlo-cli: " + out.string() + ": cannot write the file\n");
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(TemporariesOf(out), 0);
}

}  // namespace
}  // namespace vexlo::crash

#endif
