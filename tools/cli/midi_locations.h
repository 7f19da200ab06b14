#pragma once

#include <optional>
#include <string>

namespace vexlo::cli {

struct SoundLocation {
  int bank = 0;    // 0 = A, 1 = B
  int number = 0;  // 0..127
};

// "A001".."B128" (either case); nothing for anything else.
std::optional<SoundLocation> ParseSoundLocation(const std::string& text);
// "001".."128" as 0..127; nothing for anything else.
std::optional<int> ParseMultiLocation(const std::string& text);

}  // namespace vexlo::cli
