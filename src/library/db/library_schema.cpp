#include "library/db/library_schema.h"

#include <functional>
#include <string>
#include <vector>

#include "library/db/category_rules.h"

namespace vexlo {
namespace {

// Version 1, the first release: sounds (their records apart, so a search
// reads only the short rows), multis, where each was seen, tags, the
// category list and the naming rules.
void CreateFirstSchema(SqliteDatabase& db) {
  // sound_origins and multi_origins are unique on (id, kind, place), which lets Add insert places
  // with INSERT OR IGNORE.
  db.Execute(R"sql(
    CREATE TABLE sounds (
      id INTEGER PRIMARY KEY,
      hash INTEGER NOT NULL,
      parameters_hash INTEGER NOT NULL,
      name TEXT NOT NULL COLLATE NOCASE,
      words TEXT NOT NULL,
      category TEXT NOT NULL DEFAULT '',
      category_by_user INTEGER NOT NULL DEFAULT 0,
      favourite INTEGER NOT NULL DEFAULT 0,
      rating INTEGER NOT NULL DEFAULT 0 CHECK (rating BETWEEN 0 AND 5),
      note BLOB NOT NULL DEFAULT '',
      added TEXT NOT NULL DEFAULT (datetime('now')));
    CREATE INDEX sounds_by_hash ON sounds (hash);
    CREATE INDEX sounds_by_parameters ON sounds (parameters_hash);
    CREATE INDEX sounds_by_name ON sounds (name);
    CREATE TABLE sound_records (
      sound_id INTEGER PRIMARY KEY REFERENCES sounds (id) ON DELETE CASCADE,
      record BLOB NOT NULL);
    CREATE TABLE sound_origins (
      id INTEGER PRIMARY KEY,
      sound_id INTEGER NOT NULL REFERENCES sounds (id) ON DELETE CASCADE,
      kind INTEGER NOT NULL,
      place BLOB NOT NULL,
      seen TEXT NOT NULL DEFAULT (date('now')),
      UNIQUE (sound_id, kind, place));
    CREATE TABLE sound_tags (
      sound_id INTEGER NOT NULL REFERENCES sounds (id) ON DELETE CASCADE,
      tag TEXT NOT NULL,
      PRIMARY KEY (sound_id, tag)) WITHOUT ROWID;
    CREATE TABLE multis (
      id INTEGER PRIMARY KEY,
      hash INTEGER NOT NULL,
      name TEXT NOT NULL COLLATE NOCASE,
      record BLOB NOT NULL,
      added TEXT NOT NULL DEFAULT (datetime('now')));
    CREATE INDEX multis_by_hash ON multis (hash);
    CREATE TABLE multi_origins (
      id INTEGER PRIMARY KEY,
      multi_id INTEGER NOT NULL REFERENCES multis (id) ON DELETE CASCADE,
      kind INTEGER NOT NULL,
      place BLOB NOT NULL,
      seen TEXT NOT NULL DEFAULT (date('now')),
      UNIQUE (multi_id, kind, place));
    CREATE TABLE categories (
      name TEXT PRIMARY KEY,
      position INTEGER NOT NULL);
    CREATE TABLE category_rules (
      position INTEGER PRIMARY KEY,
      category TEXT NOT NULL,
      patterns TEXT NOT NULL);
  )sql");
  SqliteStatement category = db.Prepare("INSERT INTO categories (name, position) VALUES (?, ?)");
  int position = 0;
  // Positions count up from 0 in the given order; Categories and CategoryRules read them back by
  // position.
  for (const std::string& name : DefaultCategories()) category.BindText(1, name).Bind(2, position++).Run();
  SqliteStatement rule = db.Prepare("INSERT INTO category_rules (position, category, patterns) VALUES (?, ?, ?)");
  position = 0;
  for (const CategoryRule& r : DefaultCategoryRules()) {
    rule.Bind(1, position++).BindText(2, r.category).BindText(3, r.patterns).Run();
  }
}

// Step k brings version k to k + 1. Steps are only ever added at the end.
const std::vector<std::function<void(SqliteDatabase&)>>& Migrations() {
  // The function-local static is built once, on the first call.
  static const std::vector<std::function<void(SqliteDatabase&)>> steps = {CreateFirstSchema};
  return steps;
}

}  // namespace

// The version after every step has run equals the number of steps: with the single step here, 1.
int LatestLibraryVersion() { return static_cast<int>(Migrations().size()); }

void MigrateLibrary(SqliteDatabase& db) {
  for (;;) {
    // One transaction per pass. From version 0, the first pass runs step 0 and commits
    // user_version 1, and the second pass reads 1 and returns.
    SqliteTransaction transaction(db);
    // Read under the write lock: another program may have migrated meanwhile.
    const std::int64_t version = db.QueryInt("PRAGMA user_version");
    if (version >= LatestLibraryVersion()) return;
    // Only a new file gets the application id, which Unusable later checks to know the file as a
    // library.
    if (version == 0) db.Execute("PRAGMA application_id = " + std::to_string(kLibraryApplicationId));
    // The version read is the index of the step that moves it one version further.
    Migrations()[static_cast<std::size_t>(version)](db);
    db.Execute("PRAGMA user_version = " + std::to_string(version + 1));
    transaction.Commit();
  }
}

}  // namespace vexlo
