#pragma once

#include <cstdint>

#include "library/db/sqlite_database.h"

namespace vexlo {

// "VXLB" in the file's header (PRAGMA application_id): a database of another
// program is told from ours before anything is read.
constexpr std::int64_t kLibraryApplicationId = 0x56584C42;

// The schema version this program writes (PRAGMA user_version).
int LatestLibraryVersion();

// Brings the database from its version up to the latest, one step after the
// other, each step with its version number in one transaction, so a step
// cut short leaves the version before it. Needs the write lock.
void MigrateLibrary(SqliteDatabase& db);

}  // namespace vexlo
