/*
 * The extension is checked first and the count after it, so a wrong extension is reported whatever
 * the count.
 */
#include "library/db/sound_export.h"

#include "core/sound_record.h"

namespace vexlo {

std::optional<std::string> SoundExportRefusal(std::string_view extension, std::size_t count) {
  constexpr std::size_t kMost = kBankCount * kSoundsPerBank;
  const std::string chosen = "; " + std::to_string(count) + (count == 1 ? " is chosen" : " are chosen");
  if (extension != ".zsl" && extension != ".zsb") return "sounds are exported to a .zsl or .zsb file";
  if (count == 0) return "no sound is chosen; nothing is written";
  if (count > kMost) return "a sound library holds " + std::to_string(kMost) + " sounds at most" + chosen;
  // Example: ".zsb" with 10 chosen gives the exact-count message, ending "; 10 are chosen".
  if (extension == ".zsb" && count != kMost) {
    return "a sound bank file holds exactly " + std::to_string(kMost) + " sounds" + chosen;
  }
  return std::nullopt;
}

}  // namespace vexlo
