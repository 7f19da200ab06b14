#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/temp_folder.h"
#include "library/db/sound_library.h"
#include "library/test_records.h"

namespace vexlo {

// A sound named `name` (cut or padded to 16 bytes) whose parameters carry n.
inline Bytes NamedSound(const std::string& name, int n = 0) {
  Bytes sound = TestSound(n);
  std::string padded = name;
  padded.resize(kNameLength, ' ');
  sound.replace(kNameOffset, kNameLength, padded);
  return sound;
}

inline SeenRecord Seen(const Bytes& record, const std::string& place = "test") {
  return {RecordKind::kSound, record, OriginKind::kFile, place};
}

// The names of rows, trailing blanks cut, in their order.
inline std::vector<std::string> Names(const std::vector<LibraryRow>& rows) {
  std::vector<std::string> names;
  for (const LibraryRow& row : rows) names.push_back(row.name.substr(0, row.name.find_last_not_of(' ') + 1));
  return names;
}

// A library file in a fresh folder per test.
class LibraryTest : public TempFolderTest {
 protected:
  std::filesystem::path File() const { return folder_ / SoundLibrary::kFileName; }
  // The id of the one sound of this name (trailing blanks aside).
  std::int64_t IdOf(SoundLibrary& library, const std::string& name) {
    LibraryQuery query;
    query.text = name;
    std::vector<LibraryRow> rows = library.Search(query);
    std::erase_if(rows, [&](const LibraryRow& row) { return Names({row})[0] != name; });
    EXPECT_EQ(rows.size(), 1u) << name;
    return rows.empty() ? 0 : rows[0].id;
  }
};

}  // namespace vexlo
