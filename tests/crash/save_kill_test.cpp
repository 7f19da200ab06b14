#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/file_io.h"
#include "crash/child.h"
#include "crash/crash_helpers.h"
#include "crash/save_kinds.h"
#include "support/recording_sink.h"

namespace vexlo::crash {
namespace {

namespace fs = std::filesystem;

constexpr int kKillsPerKind = 30;
// Kills land anywhere from at once to well past a whole save (a few milliseconds each, most of it the disk).
constexpr int kLongestDelayMicroseconds = 25000;

// Each target's contents after a save of variant 0 and of variant 1, made in this process by the same code.
std::vector<std::array<Bytes, 2>> ReferenceContents(const SaveKind& kind) {
  std::vector<std::array<Bytes, 2>> contents(kind.targets.size());
  for (int variant = 0; variant < 2; ++variant) {
    const Folder folder;
    test::RecordingSink messages;
    if (!kind.make(folder.path(), messages)->Save(variant)) return {};
    for (std::size_t t = 0; t < kind.targets.size(); ++t) {
      contents[t][variant] = ReadWholeFile(folder.path() / kind.targets[t]).value_or("");
    }
  }
  return contents;
}

std::vector<std::string> DriverCall(const SaveKind& kind, const fs::path& folder, std::vector<std::string> rest) {
  std::vector<std::string> args = {SAVE_DRIVER_PATH, kind.name, folder.string()};
  args.insert(args.end(), rest.begin(), rest.end());
  return args;
}

class SaveKill : public ::testing::TestWithParam<std::string> {
 protected:
  const SaveKind& Kind() const { return *FindSaveKind(GetParam()); }
};

// The driver saves the old and the new contents in turn as fast as it can and
// is killed at a random moment; every time, each target must be the one or the
// other, whole, and read by the program's own reader. A killed save may leave
// its temporary file; the next start's first save removes it.
TEST_P(SaveKill, EveryKillLeavesTheOldOrTheNewFileWhole) {
  const SaveKind& kind = Kind();
  const std::vector<std::array<Bytes, 2>> reference = ReferenceContents(kind);
  ASSERT_EQ(reference.size(), kind.targets.size());
  for (const auto& contents : reference) ASSERT_NE(contents[0], contents[1]);

  const std::uint32_t seed = Seed();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, kLongestDelayMicroseconds);
  SCOPED_TRACE("VEXLO_CRASH_SEED=" + std::to_string(seed) + " replays these kills");

  const Folder folder;
  std::array<int, 2> found{};
  int left_temporary = 0;
  std::size_t saves = 0;
  for (int kill = 0; kill < kKillsPerKind; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    Child driver;
    ASSERT_TRUE(driver.Start(DriverCall(kind, folder.path(), {"loop"})));
    ASSERT_TRUE(driver.WaitFor("ready\n")) << driver.Output();
    // On a loaded machine a save can outlast every random delay: the last
    // kill waits for one whole save, so a kill after a save is always tried.
    if (kill == kKillsPerKind - 1) ASSERT_TRUE(driver.WaitFor(".")) << driver.Output();
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    driver.Kill();
    saves += std::count(driver.Output().begin(), driver.Output().end(), '.');

    std::vector<int> variants;
    bool temporary = false;
    for (std::size_t t = 0; t < kind.targets.size(); ++t) {
      const fs::path target = folder.path() / kind.targets[t];
      const std::optional<Bytes> contents = ReadWholeFile(target);
      ASSERT_TRUE(contents.has_value()) << target << " is gone";
      const int variant = *contents == reference[t][0] ? 0 : *contents == reference[t][1] ? 1 : -1;
      ASSERT_NE(variant, -1) << target << " is neither the old nor the new file (" << contents->size() << " bytes)";
      variants.push_back(variant);
      ++found[variant];
      const int temporaries = TemporariesOf(target);
      EXPECT_LE(temporaries, 1) << "temporary files pile up beside " << target;
      temporary = temporary || temporaries > 0;
    }
    left_temporary += temporary;
    if (kind.reads) {
      ASSERT_TRUE(kind.reads(folder.path(), variants)) << "the program does not read what it wrote";
    }
  }
  // The next save cleans up after the last kill.
  Child last;
  ASSERT_TRUE(last.Start(DriverCall(kind, folder.path(), {"once", "0"})));
  EXPECT_EQ(last.Wait(), 0) << last.Output();
  for (const fs::path& target : kind.targets) EXPECT_EQ(TemporariesOf(folder.path() / target), 0) << target;
  // Saves completed between the kills: not every kill came before the first.
  EXPECT_GT(saves, 0u);

  std::cout << "[ kills    ] " << kind.name << ": " << kKillsPerKind << " kills, nothing lost; " << saves
            << " saves completed between them; targets found old " << found[0] << " times, new " << found[1]
            << " times; " << left_temporary << " kills landed inside a save (a temporary file was left); seed " << seed
            << std::endl;
}

// A disk that fills up during the save: the save fails, the user hears of it
// where the program tells of failed saves, and the old file stays whole with
// nothing left beside it.
TEST_P(SaveKill, AFullDiskFailsTheSaveAndKeepsTheOldFile) {
  const SaveKind& kind = Kind();
  const std::vector<std::array<Bytes, 2>> reference = ReferenceContents(kind);
  ASSERT_EQ(reference.size(), kind.targets.size());
  const Folder folder;
  Child first;
  ASSERT_TRUE(first.Start(DriverCall(kind, folder.path(), {"once", "0"})));
  ASSERT_EQ(first.Wait(), 0) << first.Output();
  const std::size_t entries = std::distance(fs::recursive_directory_iterator(folder.path()), {});

  Child full;
  ChildOptions full_disk;
  full_disk.file_size_limit = 16;
  ASSERT_TRUE(full.Start(DriverCall(kind, folder.path(), {"once", "1"}), full_disk));
  EXPECT_EQ(full.Wait(), 1) << "the save was not found failed";

  for (std::size_t t = 0; t < kind.targets.size(); ++t) {
    EXPECT_EQ(ReadWholeFile(folder.path() / kind.targets[t]), reference[t][0]) << kind.targets[t];
  }
  if (kind.reads) {
    EXPECT_TRUE(kind.reads(folder.path(), std::vector<int>(kind.targets.size(), 0)));
  }
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.path()), {}), entries) << "something was left";

  // Where the save's own code tells the user (the others are told by their windows and at exit).
  const std::map<std::string, std::string> told = {
      {"sound-banks", "message: File could not be written!\r\n" + (folder.path() / "banks.zsb").string() + "\n"},
      {"multi-bank", "message: File could not be written!\r\n" + (folder.path() / "multis.zmb").string() + "\n"},
      {"single-sound", "message: File could not be written!\r\n" + (folder.path() / "one.zss").string() + "\n"},
      {"patch-names", "message: Invalid Path\r\n"},
  };
  const auto message = told.find(kind.name);
  if (message == told.end()) {
    EXPECT_EQ(full.Output(), "");
  } else {
    EXPECT_TRUE(full.Output().starts_with(message->second)) << full.Output();
  }
}

std::vector<std::string> KindNames() {
  std::vector<std::string> names;
  for (const SaveKind& kind : SaveKinds()) names.push_back(kind.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SaveKill, ::testing::ValuesIn(KindNames()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace vexlo::crash
