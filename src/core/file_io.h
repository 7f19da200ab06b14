#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

// The whole file, or nothing when it cannot be read.
std::optional<Bytes> ReadWholeFile(const std::filesystem::path& file);
// Size of a file, or nothing when it does not exist or is not a regular file.
std::optional<std::uintmax_t> FileLength(const std::filesystem::path& file);
// Writes to a temporary file beside the target (".<name>.<pid>.<n>.tmp"),
// flushes it to the disk and renames it over the target, so a crash or a full
// disk leaves the previous file whole. A temporary file a killed writer left
// behind is removed by the next write of the same target. False on failure.
bool WriteFileAtomically(const std::filesystem::path& file, const Bytes& contents);
// Several files written the same way, each whole or not at all, waiting for
// the disk once for all of them rather than file after file. Whether each was written.
struct FileContents {
  std::filesystem::path file;
  Bytes contents;
};
std::vector<bool> WriteFilesAtomically(const std::vector<FileContents>& files);
// Whether a new file can be made in the folder: a small one is made and removed again.
bool CanWriteIn(const std::filesystem::path& folder);
// A file-size limit (ulimit -f) ends a process with SIGXFSZ by default, in
// the middle of a write. Ignored, a write past the limit fails like any other
// and the writer's failure path runs: the temporary file goes, the failure is
// told. Each program calls it as it starts.
void IgnoreFileSizeSignal();

}  // namespace vexlo
