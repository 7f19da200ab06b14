#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo {

// Why `count` sounds of the library cannot be exported to a file with this
// extension (in lower case with its dot, as LowerExtension gives it);
// nothing when they can. A sound library (.zsl) holds 1 to 256 sounds, a
// sound bank file (.zsb) exactly 256, as the program reads each back by its
// length. The reason reads after the file's name: "a sound bank file holds
// exactly 256 sounds; 10 are chosen".
std::optional<std::string> SoundExportRefusal(std::string_view extension, std::size_t count);

}  // namespace vexlo
