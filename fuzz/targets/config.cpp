#include "core/config_file.h"
#include "core/settings.h"
#include "play/controller_names.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"

namespace vexlo::fuzz {

// The configuration file read at start-up, the main window placed from it,
// and the file written back at exit; the same text as the joystick window's
// controller names file, which is read when the window first opens.
void Config(std::string_view data) {
  ScratchFolder();
  const std::filesystem::path file = ScratchFile(ConfigFile::kFileName, data);
  ConfigFile config;
  Settings settings;
  config.Load(file, settings);
  // These go into every message sent.
  Require(settings.device_id >= 0 && settings.device_id <= 127, "device number a data byte");
  Require(settings.global_channel >= 0 && settings.global_channel <= 15, "global channel 0..15");
  Require(settings.transmit_channel >= 0 && settings.transmit_channel <= 15, "transmit channel 0..15");
  Require(settings.controller_number >= 0 && settings.controller_number <= 127, "controller number a data byte");
  Require(settings.edit_mode == 0 || settings.edit_mode == 1, "Sound or Multi mode");
  ApplyWindowPosition(settings, 1920, 1080, WindowRect{600, 600, 9000, 7000});
  config.Contents(settings);

  const ControllerNamesLoad load = LoadControllerNames(ScratchFile(kControllerNamesFile, data).parent_path());
  // Entry n sends controller n, so the list keeps its length whatever the file holds.
  Require(load.names.size() == kControllerNameCount, "one name per controller");
  for (const std::string& name : load.names) {
    Require(!name.empty(), "every controller named");
    for (const char c : name) Require(static_cast<unsigned char>(c) >= 0x20, "no control characters in a name");
  }
  // The program writes the file only when it is missing, so only what fits the
  // part it reads back must come back.
  const Bytes written = ControllerNamesText(load.names);
  Require(written.size() > kControllerNamesReadLimit || ControllerNamesFromText(written) == load.names,
          "the names come back from the file the program writes");
}

}  // namespace vexlo::fuzz
