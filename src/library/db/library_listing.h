#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <unordered_map>
#include <vector>

#include "library/db/sound_library.h"
#include "library/db/sqlite_database.h"

namespace vexlo {

// Every sound of a library file by name, read straight from the file a page
// at a time, as a list shows them: a screenful costs a page however many
// sounds there are. It lets a window list a library at once, while the
// SoundLibrary that searches and changes it (checked, and with its search
// copy read) is still being opened on another thread. It only reads: the
// file is never made, migrated, checked or set aside from here.
class LibraryListing {
 public:
  // Rows read by one query: a screenful and more.
  static constexpr int kPageRows = 64;

  // Counts the sounds and reads the first page. Throws SqliteError when the
  // file is missing, is no library, or cannot be read.
  explicit LibraryListing(const std::filesystem::path& file);

  int Count() const { return count_; }
  // The row at a position (0 to Count() - 1) in the order of the library's
  // list, by name. A page that cannot be read, or that a write from another
  // program has shortened meanwhile, gives rows without name or id.
  const LibraryRow& RowAt(int position);
  // Whether a list of these ids, in this order, is the sounds this listing
  // shows: as many, and the same at every position read so far.
  bool SameRows(std::span<const std::int64_t> ids) const;

 private:
  std::vector<LibraryRow> ReadPage(int page);

  SqliteDatabase db_;
  int count_ = 0;
  std::unordered_map<int, std::vector<LibraryRow>> pages_;
};

}  // namespace vexlo
