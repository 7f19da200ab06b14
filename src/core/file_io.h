#pragma once

#include <filesystem>
#include <optional>

#include "core/bytes.h"

namespace vexlo {

// The whole file, or nothing when it cannot be read.
std::optional<Bytes> ReadWholeFile(const std::filesystem::path& file);
// Size of a file, or nothing when it does not exist or is not a regular file.
std::optional<std::uintmax_t> FileLength(const std::filesystem::path& file);
// Writes to a temporary file beside the target and renames it over the target,
// so a crash or a full disk leaves the previous file whole. False on failure.
bool WriteFileAtomically(const std::filesystem::path& file, const Bytes& contents);
// Whether a new file can be made in the folder: a small one is made and removed again.
bool CanWriteIn(const std::filesystem::path& folder);

}  // namespace vexlo
