#include "core/config_file.h"
#include "core/settings.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"

namespace vexlo::fuzz {

// The configuration file read at start-up, the main window placed from it,
// and the file written back at exit.
void Config(std::string_view data) {
  ScratchFolder();
  const std::filesystem::path file = ScratchFile(ConfigFile::kFileName, data);
  ConfigFile config;
  Settings settings;
  config.Load(file, settings);
  ApplyWindowPosition(settings, 1920, 1080, WindowRect{600, 600, 9000, 7000});
  config.Contents(settings);
}

}  // namespace vexlo::fuzz
