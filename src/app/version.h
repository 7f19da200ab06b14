#pragma once

#include <string>

namespace vexlo {

// "major.minor.revision" of this build.
inline std::string VersionNumber() {
  return std::to_string(VEXLO_VERSION_MAJOR) + "." + std::to_string(VEXLO_VERSION_MINOR) + "." +
         std::to_string(VEXLO_VERSION_PATCH);
}

// What the start-up window and the "Ver." entry show.
inline std::string VersionText() { return "Version " + VersionNumber(); }

}  // namespace vexlo
