#include "library/db/library_listing.h"

#include <algorithm>
#include <string>

#include "library/db/library_row_sql.h"

namespace vexlo {

LibraryListing::LibraryListing(const std::filesystem::path& file) : db_(file, SqliteDatabase::Mode::kRead) {
  // A file another program holds locked is not waited for: the list then
  // waits for the library instead, and never freezes the window.
  db_.WaitWhileBusy([] { return false; });
  // The count and the first page from one snapshot.
  db_.Execute("BEGIN");
  count_ = static_cast<int>(db_.QueryInt("SELECT count(*) FROM sounds"));
  pages_.emplace(0, ReadPage(0));
  db_.Execute("COMMIT");
}

std::vector<LibraryRow> LibraryListing::ReadPage(int page) {
  SqliteStatement statement = db_.Prepare(std::string("SELECT ") + kLibraryRowColumns + " FROM sounds s ORDER BY " +
                                          kLibraryListOrder + " LIMIT ? OFFSET ?");
  statement.Bind(1, kPageRows).Bind(2, static_cast<std::int64_t>(page) * kPageRows);
  std::vector<LibraryRow> rows;
  while (statement.Step()) rows.push_back(ReadLibraryRow(statement));
  return rows;
}

const LibraryRow& LibraryListing::RowAt(int position) {
  static const LibraryRow kUnread;
  if (position < 0 || position >= count_) return kUnread;
  const int page = position / kPageRows;
  auto found = pages_.find(page);
  if (found == pages_.end()) {
    std::vector<LibraryRow> rows;
    try {
      rows = ReadPage(page);
    } catch (const SqliteError&) {
      // Kept empty, so that painting the rows does not ask the file again and again.
    }
    found = pages_.emplace(page, std::move(rows)).first;
  }
  const auto at = static_cast<std::size_t>(position % kPageRows);
  return at < found->second.size() ? found->second[at] : kUnread;
}

bool LibraryListing::SameRows(std::span<const std::int64_t> ids) const {
  if (ids.size() != static_cast<std::size_t>(count_)) return false;
  for (const auto& [page, rows] : pages_) {
    const auto first = static_cast<std::size_t>(page) * kPageRows;
    const std::size_t expected = std::min<std::size_t>(kPageRows, ids.size() - first);
    if (rows.size() != expected) return false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      if (rows[k].id != ids[first + k]) return false;
    }
  }
  return true;
}

}  // namespace vexlo
