#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "library/library_files.h"

namespace vexlo {

// A real record has every byte within its range, or a few outside after an
// edit elsewhere; a text or random bytes of the right length have dozens.
// A record with more than this many bytes out of range is garbage.
inline constexpr int kStrayBytesPerRecord = 8;

// Why a file's records are not sounds (multis): more than half of its whole
// records (256 bytes each from the first byte) are garbage. Nothing when the
// file may be loaded, as it is: its few stray bytes are limited only when sent.
// The reason reads after the file's name: "holds no sounds: 10 of its 10
// records are full of values out of range" (of a single record: "holds no
// sound: its record is full of values out of range").
std::optional<std::string> GarbageRefusal(RecordKind kind, std::string_view records);

}  // namespace vexlo
