#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "core/config_file.h"
#include "core/file_io.h"
#include "crash/child.h"
#include "crash/crash_helpers.h"
#include "library/bank_files.h"
#include "library/phantom_files.h"
#include "library/working_banks.h"
#include "sim/sim_instrument.h"
#include "sim/sim_memory.h"

#ifdef VEXLO_APP_PATH

namespace vexlo::crash {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 10;
// The exit's saves take some tens of milliseconds after the picture is written.
constexpr int kLongestDelayMicroseconds = 60000;

// The program itself, killed while it saves at exit: it takes its picture, and
// its shutdown begins at once. Each run saves what the one before it saved,
// so every file must be as the first whole run left it and read at the next start.
TEST(ExitKill, TheProgramKilledWhileItSavesAtExitLosesNoFile) {
  const Folder folder;
  const fs::path data = folder.path() / "data";
  const fs::path picture = folder.path() / "shot.png";
  ChildOptions options;
  options.environment = ProgramEnvironment(folder.path());
  options.capture_errors = true;
  const std::vector<std::string> run = {VEXLO_APP_PATH, "--data-dir", data.string(), "--screenshot", picture.string()};

  Child first;
  ASSERT_TRUE(first.Start(run, options));
  ASSERT_EQ(first.Wait(), 0) << first.Output();
  const fs::path files[] = {kWorkingSoundFile, kWorkingMultiFile, ConfigFile::kFileName, kSimMemoryFile};
  std::map<fs::path, Bytes> saved;
  for (const fs::path& file : files) saved[file] = ReadWholeFile(data / file).value_or("");

  const std::uint32_t seed = Seed();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, kLongestDelayMicroseconds);
  SCOPED_TRACE("VEXLO_CRASH_SEED=" + std::to_string(seed) + " replays these kills");
  int left_temporary = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    fs::remove(picture);
    Child vexlo;
    ASSERT_TRUE(vexlo.Start(run, options));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(picture) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(fs::exists(picture)) << "no picture within a minute";
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    vexlo.Kill();

    bool temporary = false;
    for (const fs::path& file : files) {
      EXPECT_EQ(ReadWholeFile(data / file), saved[file]) << file << " is not whole";
      EXPECT_LE(TemporariesOf(data / file), 1) << "temporary files pile up beside " << file;
      temporary = temporary || TemporariesOf(data / file) > 0;
    }
    left_temporary += temporary;
    // The next start reads them.
    Workspace workspace;
    workspace.data_dir = data;
    ReadWorkingBanks(workspace);
    EXPECT_EQ(JoinSoundBanks(workspace.sound_banks), saved[kWorkingSoundFile]);
    EXPECT_EQ(JoinMultiBank(workspace.multi_bank), saved[kWorkingMultiFile]);
    SimInstrument instrument;
    EXPECT_EQ(ReadSimMemory(data / kSimMemoryFile, instrument).result, SimMemoryRead::kLoaded);
  }
  std::cout << "[ kills    ] the program at exit: " << kKills << " kills, nothing lost; " << left_temporary
            << " landed inside a save (a temporary file was left); seed " << seed << std::endl;
}

}  // namespace
}  // namespace vexlo::crash

#endif
