#pragma once

// What the tests that kill saving processes share: a folder per test, the
// temporary files a killed save leaves, and the seed of the random kills.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace vexlo::crash {

// A fresh folder for one test, removed afterwards.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexlo-crash-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The temporary files beside a target: those of its writer's name pattern.
inline int TemporariesOf(const std::filesystem::path& target) {
  const std::string prefix = "." + target.filename().string() + ".";
  int found = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), error)) {
    const std::string name = entry.path().filename();
    found += name.starts_with(prefix) && name.ends_with(".tmp");
  }
  return found;
}

// The environment the program runs in here, on top of the test's: offscreen,
// a home of its own under `folder`, and no JACK server. A process killed
// while it is a client of the tests' synchronous JACK server leaves that
// server hanging, and with it every later test that needs it.
inline std::vector<std::string> ProgramEnvironment(const std::filesystem::path& folder) {
  return {"QT_QPA_PLATFORM=offscreen",
          "HOME=" + (folder / "home").string(),
          "XDG_DATA_HOME=" + (folder / "home" / "share").string(),
          "XDG_CACHE_HOME=" + (folder / "home" / "cache").string(),
          "JACK_DEFAULT_SERVER=vexlo-crash-tests-have-none",
          "JACK_NO_START_SERVER=1"};
}

// VEXLO_CRASH_SEED replays a run's kills; otherwise a new seed each run.
inline std::uint32_t Seed() {
  if (const char* given = std::getenv("VEXLO_CRASH_SEED")) return static_cast<std::uint32_t>(std::stoul(given));
  return std::random_device()();
}

}  // namespace vexlo::crash
