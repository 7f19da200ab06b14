#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

#include "library/db/sound_library.h"
#include "session/session.h"

namespace vexlo::test {

// The session's sound library once everything it was given is written: the
// recorder is finished, and the library read past it.
inline std::filesystem::path RecordedLibrary(Session& session) {
  EXPECT_EQ(session.library.Finish(std::chrono::seconds(20)), 0u);
  return session.workspace.data_dir / SoundLibrary::kFileName;
}

// The places the library keeps of the sound whose record this is; none when it does not hold it.
inline std::vector<SoundPlace> RecordedPlaces(const std::filesystem::path& file, const Bytes& record) {
  SoundLibrary library(file);
  for (const LibraryRow& row : library.Search({})) {
    const std::optional<SoundDetails> details = library.Details(row.id);
    if (details && details->record == record) return details->places;
  }
  return {};
}

}  // namespace vexlo::test
