/*
 * Gives each fuzz process its own scratch root, named with the process id, under /dev/shm when
 * that is a folder and under the system temp folder otherwise. Root makes the root once and
 * registers its removal at exit. ScratchFolder empties the work subfolder for each input.
 * ScratchFile writes an input inside that subfolder and throws when the write fails.
 */
#include "fuzz_input.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace vexlo::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path MakeRoot() {
  std::error_code error;
  fs::path base = "/dev/shm";
  if (!fs::is_directory(base, error)) base = fs::temp_directory_path();
  fs::path root = base / ("vexlo-fuzz-" + std::to_string(::getpid()));
  // Clears whatever an earlier process with the same id left behind.
  fs::remove_all(root, error);
  fs::create_directories(root);
  return root;
}

const fs::path& Root() {
  // Never destroyed, so the exit handler can still use it.
  static const fs::path* const root = [] {
    const fs::path* made = new fs::path(MakeRoot());
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Root(), ignored);
    });
    return made;
  }();
  return *root;
}

}  // namespace

fs::path ScratchFolder() {
  const fs::path folder = Root() / "work";
  std::error_code error;
  fs::remove_all(folder, error);
  fs::create_directories(folder);
  return folder;
}

fs::path ScratchFile(const fs::path& name, std::string_view contents) {
  const fs::path file = Root() / "work" / name;
  fs::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!stream) throw std::runtime_error("cannot write the fuzz input to " + file.string());
  return file;
}

}  // namespace vexlo::fuzz
