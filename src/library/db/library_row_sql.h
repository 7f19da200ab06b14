#pragma once

#include "library/db/sound_library.h"
#include "library/db/sqlite_database.h"

namespace vexlo {

// What a list shows of a sound, in SQL over the sounds table named s: the
// columns a LibraryRow is read from, and the order of the library's list.
inline constexpr const char* kLibraryRowColumns =
    "s.id, s.name, s.category, s.rating, s.favourite, "
    "(SELECT count(*) FROM sound_origins o WHERE o.sound_id = s.id)";
inline constexpr const char* kLibraryListOrder = "s.name, s.id";

// The row from the first six columns, in the order of kLibraryRowColumns.
inline LibraryRow ReadLibraryRow(const SqliteStatement& statement) {
  return {statement.Int(0),  statement.Text(1), statement.Text(2), static_cast<int>(statement.Int(3)),
          statement.Int(4) != 0, static_cast<int>(statement.Int(5))};
}

}  // namespace vexlo
