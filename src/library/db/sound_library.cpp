/*
 * Keeps the sound library in an SQLite file and answers the program's questions about it. Opening
 * sets an unusable file aside, falls back to a read-only or in-memory library where the file or
 * folder cannot be written, turns on WAL and migrates the schema. Add files seen records, finding
 * each by its hash and then by its bytes, so a record already held is not stored again. Searches
 * run over entries_ and records_, in-memory copies rebuilt only when CurrentVersion changes.
 * Writers either bump writes_ to force a rebuild or patch entries_ through UpdateEntries.
 */
#include "library/db/sound_library.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/db/library_row_sql.h"
#include "library/db/library_schema.h"
#include "library/db/record_hash.h"
#include "library/db/sound_distance.h"
#include "multi/multi_record.h"

namespace fs = std::filesystem;

namespace vexlo {
namespace {

std::string LowerAscii(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative values,
  // which is undefined.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What a search looks through: the name, the tags and the note, in lower case.
std::string Words(const std::string& name, const std::vector<std::string>& tags, const std::string& note) {
  // Example: name "Pad", tag "Warm" and an empty note give "pad\nwarm\n". The newlines keep "pad"
  // and "warm" from joining into "padwarm".
  std::string words = LowerAscii(name);
  for (const std::string& tag : tags) words += '\n' + LowerAscii(tag);
  return words + '\n' + LowerAscii(PrintableText(note));
}

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The appended blank ends the last word, and runs of blanks or tabs give no empty words: "Soft
  // Pad" gives {"soft", "pad"}.
  for (const char c : LowerAscii(text) + ' ') {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// SQLite integers are signed 64-bit. The cast keeps every bit, so hashes above INT64_MAX are
// stored as negative numbers and still match, because every lookup casts the same way.
std::int64_t Stored(std::uint64_t hash) { return static_cast<std::int64_t>(hash); }

// Why the file cannot be our library; nothing when it can (an empty file is a
// new library). Only what SQLite calls no database or corrupt counts: a busy
// or unreadable file throws, and is never set aside for it.
std::optional<std::string> Unusable(SqliteDatabase& db) {
  try {
    // One statement, one snapshot: read apart, another program's first
    // commit could fall between the two and make its new library look foreign.
    SqliteStatement kind =
        db.Prepare("SELECT (SELECT application_id FROM pragma_application_id), (SELECT count(*) FROM sqlite_master)");
    kind.Step();
    const std::int64_t application = kind.Int(0);
    const std::int64_t tables = kind.Int(1);
    // Foreign means another application id, or id 0 with tables already in the file. Id 0 with no
    // tables is an empty file that becomes a new library.
    if (application != kLibraryApplicationId && (application != 0 || tables != 0)) {
      return "it is no sound library of this program";
    }
    SqliteStatement check = db.Prepare("PRAGMA quick_check(1)");
    // quick_check(1) reports at most one problem; its single row reads "ok" when none is found.
    if (check.Step() && check.Text(0) != "ok") return "it is damaged";
  } catch (const SqliteError& error) {
    if (error.code() == SQLITE_NOTADB) return "it is no database";
    if (error.code() == SQLITE_CORRUPT) return "it is damaged (" + std::string(error.what()) + ")";
    // Busy and I/O errors go on up, so OpenLibraryFileWhenFree can retry a busy file.
    throw;
  }
  return std::nullopt;
}

// The first free name of "<file>.damaged", "<file>.damaged-2", ...: an earlier one is kept.
fs::path AsideName(const fs::path& file) {
  std::error_code error;
  fs::path aside = file.string() + ".damaged";
  // Example: with "lib.db.damaged" present the result is "lib.db.damaged-2". An error from exists
  // counts as no file there.
  for (int n = 2; fs::exists(aside, error); ++n) aside = file.string() + ".damaged-" + std::to_string(n);
  return aside;
}

// Moves the file and its journal out of the way, so a new library can begin in its place.
fs::path SetAside(const fs::path& file) {
  const fs::path aside = AsideName(file);
  std::error_code error;
  fs::rename(file, aside, error);
  // SQLITE_CANTOPEN is not a busy code, so the opening is not retried.
  if (error) throw SqliteError("cannot set " + file.string() + " aside: " + error.message(), SQLITE_CANTOPEN);
  // The journal follows the file, with errors ignored since it may not exist; the shared-memory
  // index is removed rather than moved.
  fs::rename(file.string() + "-wal", aside.string() + "-wal", error);
  fs::remove(file.string() + "-shm", error);
  return aside;
}

// Three cases, each setting notice. A usable file opens immutable. An unusable file is left
// untouched and the library is an empty in-memory one, as it also is when there is no file at all.
SqliteDatabase ReadOnlyDatabase(const fs::path& file, std::string& notice) {
  const std::string folder = PrintableText(file.parent_path().string());
  std::error_code error;
  if (fs::exists(file, error)) {
    SqliteDatabase db(file, SqliteDatabase::Mode::kImmutable);
    const std::optional<std::string> unusable = Unusable(db);
    if (!unusable) {
      notice = "The folder " + folder + " cannot be written: the sound library is open read-only.";
      return db;
    }
    notice = "The sound library " + PrintableText(file.string()) + " cannot be used: " + *unusable +
             ". The folder cannot be written, so it stays as it is; the library is empty and read-only.";
  } else {
    notice = "The folder " + folder + " cannot be written: the sound library is empty and read-only.";
  }
  SqliteDatabase memory(file, SqliteDatabase::Mode::kMemory);
  // Migrated so the empty library has every table the queries read.
  MigrateLibrary(memory);
  return memory;
}

SqliteDatabase WritableDatabase(const fs::path& file, const std::function<bool()>& keep_waiting) {
  SqliteDatabase db(file, SqliteDatabase::Mode::kWrite);
  // keep_waiting may be empty, and then WaitWhileBusy is not called.
  if (keep_waiting) db.WaitWhileBusy(keep_waiting);
  return db;
}

SqliteDatabase OpenLibraryFile(const fs::path& file, const std::function<bool()>& keep_waiting, bool& read_only,
                               std::string& notice) {
  std::error_code error;
  // A failure is ignored here: CanWriteIn decides whether the folder can be used.
  fs::create_directories(file.parent_path(), error);
  if (!CanWriteIn(file.parent_path())) {
    read_only = true;
    return ReadOnlyDatabase(file, notice);
  }
  // Held in an optional so it can be destroyed before SetAside renames the file, then built again
  // in the file's place.
  std::optional<SqliteDatabase> db(WritableDatabase(file, keep_waiting));
  if (const std::optional<std::string> unusable = Unusable(*db)) {
    db.reset();
    const fs::path aside = SetAside(file);
    notice = "The sound library " + PrintableText(file.string()) + " could not be used: " + *unusable +
             ". It was set aside as " + PrintableText(aside.filename().string()) + " and a new library begun.";
    db.emplace(WritableDatabase(file, keep_waiting));
  }
  // The folder is writable, but the file itself may not be.
  if (db->ReadOnly()) {
    read_only = true;
    notice = "The sound library " + PrintableText(file.string()) + " cannot be written: it is open read-only.";
    return std::move(*db);
  }
  const std::int64_t version = db->QueryInt("PRAGMA user_version");
  // A newer schema is left as it is: no WAL switch and no migration, and RequireWritable refuses
  // every change made through this library.
  if (version > LatestLibraryVersion()) {
    read_only = true;
    notice = "The sound library " + PrintableText(file.string()) +
             " was made by a newer version of the program: it is open read-only.";
    return std::move(*db);
  }
  // WAL: readers never wait for a writer, and a killed writer leaves only
  // uncommitted pages behind. NORMAL still keeps every commit on a crash of
  // the program; a power cut may lose the last ones, never the file.
  db->Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
  // An import looks each record up by its hash: pages in memory, not read again from the file.
  db->Execute("PRAGMA cache_size = -65536");
  MigrateLibrary(*db);
  return std::move(*db);
}

// Two programs opening a library at once can meet while one of them turns it
// to WAL; SQLite then refuses the other at once instead of waiting, so the
// opening is tried again, for as long as a busy library is waited for.
SqliteDatabase OpenLibraryFileWhenFree(const fs::path& file, const std::function<bool()>& keep_waiting,
                                       bool& read_only, std::string& notice) {
  // Tries every 20 ms for up to 15 seconds. It retries only while the error is busy (the primary
  // code, hence the mask) and keep_waiting, if given, still says to wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  for (;;) {
    try {
      return OpenLibraryFile(file, keep_waiting, read_only, notice);
    } catch (const SqliteError& error) {
      if ((error.code() & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline ||
          (keep_waiting && !keep_waiting())) {
        throw;
      }
    }
    // A failed try may have set these; each new try starts with neither.
    read_only = false;
    notice.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The record's id in the table, comparing the bytes behind an equal hash.
std::optional<std::int64_t> FindRecord(SqliteStatement& by_hash, const Bytes& record) {
  // Every row with the same hash is stepped until one's bytes match, so a hash shared by two
  // records still finds the right one. Reset readies the statement for the next call.
  by_hash.Bind(1, Stored(RecordHash(record)));
  std::optional<std::int64_t> found;
  while (!found && by_hash.Step()) {
    if (by_hash.Blob(1) == record) found = by_hash.Int(0);
  }
  by_hash.Reset();
  return found;
}

}  // namespace

// read_only_ and notice_ are filled in while db_ is built.
SoundLibrary::SoundLibrary(const fs::path& file, std::function<bool()> keep_waiting)
    : db_(OpenLibraryFileWhenFree(file, keep_waiting, read_only_, notice_)) {}

void SoundLibrary::RequireWritable() const {
  // SQLITE_READONLY is not a busy code, so LibraryRecorder stops recording on it rather than
  // retrying.
  if (read_only_) throw SqliteError("the sound library is open read-only", SQLITE_READONLY);
}

AddCounts SoundLibrary::Add(std::span<const SeenRecord> records) {
  RequireWritable();
  AddCounts counts;
  SqliteTransaction transaction(db_);
  // Read once for the whole span, inside the transaction.
  const std::vector<CategoryRule> rules = CategoryRules();
  SqliteStatement find_sound = db_.Prepare(
      "SELECT s.id, r.record FROM sounds s JOIN sound_records r ON r.sound_id = s.id WHERE s.hash = ?");
  SqliteStatement add_sound = db_.Prepare(
      "INSERT INTO sounds (hash, parameters_hash, name, words, category) VALUES (?, ?, ?, ?, ?)");
  SqliteStatement add_record = db_.Prepare("INSERT INTO sound_records (sound_id, record) VALUES (?, ?)");
  SqliteStatement add_sound_place =
      db_.Prepare("INSERT OR IGNORE INTO sound_origins (sound_id, kind, place) VALUES (?, ?, ?)");
  SqliteStatement find_multi = db_.Prepare("SELECT id, record FROM multis WHERE hash = ?");
  SqliteStatement add_multi = db_.Prepare("INSERT INTO multis (hash, name, record) VALUES (?, ?, ?)");
  SqliteStatement add_multi_place =
      db_.Prepare("INSERT OR IGNORE INTO multi_origins (multi_id, kind, place) VALUES (?, ?, ?)");
  for (const SeenRecord& seen : records) {
    // Incomplete records are skipped and not counted.
    if (!IsWholeRecord(seen.record)) continue;
    const bool sound = seen.kind == RecordKind::kSound;
    // A record repeated within the span is found on its second turn, because the first insert is
    // visible inside the same transaction: two copies of a new sound give sounds 2, new_sounds 1.
    std::optional<std::int64_t> id = FindRecord(sound ? find_sound : find_multi, seen.record);
    if (sound) {
      ++counts.sounds;
    } else {
      ++counts.multis;
    }
    if (!id && sound) {
      // Only a new sound gets a name, search words and a guessed category; a known sound keeps
      // what the user gave it.
      const std::string name = PrintableName(SoundName(seen.record));
      add_sound.Bind(1, Stored(RecordHash(seen.record)))
          .Bind(2, Stored(SoundParametersHash(seen.record)))
          .BindText(3, name)
          .BindText(4, Words(name, {}, {}))
          .BindText(5, GuessCategory(name, rules))
          .Run();
      // The new row's id, used for its record and its place.
      id = db_.LastInsertId();
      add_record.Bind(1, *id).BindBlob(2, seen.record).Run();
      ++counts.new_sounds;
    } else if (!id) {
      add_multi.Bind(1, Stored(RecordHash(seen.record)))
          .BindText(2, PrintableName(MultiName(seen.record)))
          .BindBlob(3, seen.record)
          .Run();
      id = db_.LastInsertId();
      ++counts.new_multis;
    }
    SqliteStatement& add_place = sound ? add_sound_place : add_multi_place;
    // sound_origins is unique on (sound_id, kind, place), so a record seen again at the same place
    // adds nothing.
    add_place.Bind(1, *id).Bind(2, static_cast<int>(seen.origin)).BindBlob(3, seen.place).Run();
  }
  transaction.Commit();
  // Bumping writes_ makes the next search reload entries_ and records_, since data_version moves
  // only for other connections' commits.
  ++writes_;
  return counts;
}

std::vector<LibraryRow> SoundLibrary::Search(const LibraryQuery& query) {
  const LibraryMatches matches = Find(query);
  std::vector<LibraryRow> rows;
  rows.reserve(matches.positions.size());
  for (std::size_t k = 0; k < matches.positions.size(); ++k) {
    rows.push_back(RowAt(matches.positions[k]));
    // groups is filled only for duplicates_only, with one number per position.
    if (!matches.groups.empty()) rows.back().group = matches.groups[k];
  }
  return rows;
}

LibraryMatches SoundLibrary::Find(const LibraryQuery& query) {
  LoadSearchEntries();
  const std::vector<std::string> words = SplitWords(query.text);
  LibraryMatches matches;
  // total counts every sound in the library, not only the matches.
  matches.total = static_cast<int>(entries_.size());
  std::vector<std::uint32_t>& found = matches.positions;
  for (std::uint32_t k = 0; k < entries_.size(); ++k) {
    // Groups are made of every match: the limit is applied after them.
    if (!query.duplicates_only && static_cast<int>(found.size()) >= query.limit) break;
    const SearchEntry& entry = entries_[k];
    const LibraryRow& row = entry.row;
    if ((query.category && row.category != *query.category) || (query.favourites_only && !row.favourite) ||
        row.rating < query.min_rating || (query.duplicates_only && !entry.duplicate)) {
      continue;
    }
    // Every query word must appear somewhere in words; an empty query matches every entry that
    // passes the filters.
    if (std::all_of(words.begin(), words.end(),
                    [&](const std::string& word) { return entry.words.find(word) != std::string::npos; })) {
      found.push_back(k);
    }
  }
  if (!query.duplicates_only) return matches;
  // A group is listed where its first name comes; its numbers follow that order.
  std::unordered_map<std::int64_t, int> group_of;
  for (const std::uint32_t k : found) {
    // emplace keeps the first number a hash gets. Example: matches A, B, C with parameter hashes
    // h1, h2, h1 give h1 group 1 and h2 group 2, and the sort below orders them A, C, B.
    group_of.emplace(entries_[k].parameters_hash, static_cast<int>(group_of.size()) + 1);
  }
  // The sort is stable, so each group keeps the list's name order.
  std::stable_sort(found.begin(), found.end(), [&](std::uint32_t a, std::uint32_t b) {
    return group_of[entries_[a].parameters_hash] < group_of[entries_[b].parameters_hash];
  });
  if (static_cast<int>(found.size()) > query.limit) found.resize(static_cast<std::size_t>(std::max(query.limit, 0)));
  for (const std::uint32_t k : found) matches.groups.push_back(group_of[entries_[k].parameters_hash]);
  return matches;
}

SoundLibrary::Version SoundLibrary::CurrentVersion() { return {db_.QueryInt("PRAGMA data_version"), writes_}; }

void SoundLibrary::LoadSearchEntries() {
  const Version version = CurrentVersion();
  // Methods that patch entries_ through UpdateEntries leave writes_ alone, so the cache survives
  // them.
  if (entries_version_ == version) return;
  entries_.clear();
  entry_of_id_.clear();
  const auto sounds = static_cast<std::size_t>(SoundCount());
  entries_.reserve(sounds);
  entry_of_id_.reserve(sounds);
  // The places are counted over their own index, apart: joined to the
  // sounds, the counts would cost twice the whole reading.
  std::unordered_map<std::int64_t, int> places;
  places.reserve(sounds);
  // Sounds absent from this count get 0 places below.
  SqliteStatement counted = db_.Prepare("SELECT sound_id, count(*) FROM sound_origins GROUP BY sound_id");
  while (counted.Step()) places.emplace(counted.Int(0), static_cast<int>(counted.Int(1)));
  SqliteStatement statement = db_.Prepare(
      std::string("SELECT s.id, s.name, s.category, s.rating, s.favourite, s.words, s.parameters_hash FROM sounds s "
                  "ORDER BY ") +
      kLibraryListOrder);
  std::unordered_map<std::int64_t, int> sharing;
  sharing.reserve(sounds);
  while (statement.Step()) {
    const std::int64_t id = statement.Int(0);
    const auto counted_places = places.find(id);
    LibraryRow row{id,
                   statement.Text(1),
                   statement.Text(2),
                   static_cast<int>(statement.Int(3)),
                   statement.Int(4) != 0,
                   counted_places == places.end() ? 0 : counted_places->second};
    entry_of_id_.emplace(id, entries_.size());
    // entries_ follows kLibraryListOrder, so the scan in Find yields matches in list order.
    entries_.push_back({std::move(row), statement.Text(5), statement.Int(6), false});
    ++sharing[entries_.back().parameters_hash];
  }
  // duplicate compares the parameters hash only, while Duplicates also compares the bytes.
  // Example: three sounds sharing a hash each get duplicate set.
  for (SearchEntry& entry : entries_) entry.duplicate = sharing[entry.parameters_hash] > 1;
  entries_version_ = version;
}

// Patches the cached rows in place after a change. Ids not in the cache are skipped, and a later
// rebuild reads the table anyway.
void SoundLibrary::UpdateEntries(std::span<const std::int64_t> ids, const std::function<void(LibraryRow&)>& change) {
  for (const std::int64_t id : ids) {
    const auto found = entry_of_id_.find(id);
    if (found != entry_of_id_.end()) change(entries_[found->second].row);
  }
}

std::optional<LibraryRow> SoundLibrary::Row(std::int64_t id) {
  SqliteStatement statement = db_.Prepare(std::string("SELECT ") + kLibraryRowColumns + " FROM sounds s WHERE s.id = ?");
  statement.Bind(1, id);
  // nullopt when no sound has this id.
  if (!statement.Step()) return std::nullopt;
  return ReadLibraryRow(statement);
}

std::optional<SoundDetails> SoundLibrary::Details(std::int64_t id) {
  const std::optional<LibraryRow> row = Row(id);
  if (!row) return std::nullopt;
  SoundDetails details;
  details.row = *row;
  SqliteStatement sound = db_.Prepare(
      "SELECT r.record, s.category_by_user, s.note FROM sounds s JOIN sound_records r ON r.sound_id = s.id "
      "WHERE s.id = ?");
  sound.Bind(1, id);
  // A sound without a record row keeps SoundDetails' defaults for record and note.
  if (sound.Step()) {
    details.record = sound.Blob(0);
    details.category_by_user = sound.Int(1) != 0;
    details.note = sound.Blob(2);
  }
  SqliteStatement tags = db_.Prepare("SELECT tag FROM sound_tags WHERE sound_id = ? ORDER BY tag");
  tags.Bind(1, id);
  while (tags.Step()) details.tags.push_back(tags.Text(0));
  SqliteStatement places = db_.Prepare("SELECT kind, place, seen FROM sound_origins WHERE sound_id = ? ORDER BY id");
  places.Bind(1, id);
  while (places.Step()) {
    details.places.push_back({static_cast<OriginKind>(places.Int(0)), places.Blob(1), places.Text(2)});
  }
  return details;
}

std::vector<Bytes> SoundLibrary::Records(std::span<const std::int64_t> ids) {
  SqliteStatement statement = db_.Prepare("SELECT record FROM sound_records WHERE sound_id = ?");
  std::vector<Bytes> records;
  for (const std::int64_t id : ids) {
    statement.Bind(1, id);
    // Ids with no record are skipped, so the result can be shorter than ids and no longer line up
    // with them.
    if (statement.Step()) records.push_back(statement.Blob(0));
    statement.Reset();
  }
  return records;
}

int SoundLibrary::SoundCount() { return static_cast<int>(db_.QueryInt("SELECT count(*) FROM sounds")); }

int SoundLibrary::MultiCount() { return static_cast<int>(db_.QueryInt("SELECT count(*) FROM multis")); }

std::vector<std::string> SoundLibrary::Categories() {
  SqliteStatement statement = db_.Prepare("SELECT name FROM categories ORDER BY position");
  std::vector<std::string> names;
  while (statement.Step()) names.push_back(statement.Text(0));
  return names;
}

void SoundLibrary::AddCategory(const std::string& name) {
  RequireWritable();
  // The new category goes after the last one; coalesce gives 0 in an empty table. An existing name
  // is ignored and keeps its position.
  SqliteStatement statement = db_.Prepare(
      "INSERT OR IGNORE INTO categories (name, position) "
      "VALUES (?, (SELECT coalesce(max(position), -1) + 1 FROM categories))");
  statement.BindText(1, name).Run();
}

void SoundLibrary::RenameCategory(const std::string& from, const std::string& to) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  // Numbered parameters let all three statements take the same two binds. The sounds' categories
  // change too, so writes_ is bumped.
  for (const char* sql : {"UPDATE categories SET name = ?2 WHERE name = ?1", "UPDATE sounds SET category = ?2 WHERE category = ?1",
                          "UPDATE category_rules SET category = ?2 WHERE category = ?1"}) {
    db_.Prepare(sql).BindText(1, from).BindText(2, to).Run();
  }
  transaction.Commit();
  ++writes_;
}

void SoundLibrary::RemoveCategory(const std::string& name) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  // The sounds lose the user's mark as well, so Categorize may guess for them again.
  for (const char* sql : {"DELETE FROM categories WHERE name = ?", "DELETE FROM category_rules WHERE category = ?",
                          "UPDATE sounds SET category = '', category_by_user = 0 WHERE category = ?"}) {
    db_.Prepare(sql).BindText(1, name).Run();
  }
  transaction.Commit();
  ++writes_;
}

std::vector<CategoryRule> SoundLibrary::CategoryRules() {
  SqliteStatement statement = db_.Prepare("SELECT category, patterns FROM category_rules ORDER BY position");
  std::vector<CategoryRule> rules;
  while (statement.Step()) rules.push_back({statement.Text(0), statement.Text(1)});
  return rules;
}

void SoundLibrary::SetCategoryRules(std::span<const CategoryRule> rules) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  db_.Execute("DELETE FROM category_rules");
  SqliteStatement insert = db_.Prepare("INSERT INTO category_rules (position, category, patterns) VALUES (?, ?, ?)");
  int position = 0;
  // Positions are renumbered from 0 in the order given.
  for (const CategoryRule& rule : rules) insert.Bind(1, position++).BindText(2, rule.category).BindText(3, rule.patterns).Run();
  transaction.Commit();
}

void SoundLibrary::SetCategory(std::span<const std::int64_t> ids, const std::string& category) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  SqliteStatement statement = db_.Prepare("UPDATE sounds SET category = ?, category_by_user = ? WHERE id = ?");
  // An empty category also clears category_by_user, handing the sound back to Categorize. Any
  // other category marks it as the user's, and Categorize leaves it alone.
  for (const std::int64_t id : ids) statement.BindText(1, category).Bind(2, !category.empty()).Bind(3, id).Run();
  transaction.Commit();
  // Only the cached rows change: writes_ stays, so no reload follows.
  UpdateEntries(ids, [&](LibraryRow& row) { row.category = category; });
}

int SoundLibrary::Categorize() {
  RequireWritable();
  SqliteTransaction transaction(db_);
  const std::vector<CategoryRule> rules = CategoryRules();
  // The guesses are made first: a table is not changed under a query still reading it.
  std::vector<std::pair<std::int64_t, std::string>> changes;
  SqliteStatement guessed = db_.Prepare("SELECT id, name, category FROM sounds WHERE category_by_user = 0");
  while (guessed.Step()) {
    // Sounds whose guess equals their category are neither updated nor counted.
    std::string category = GuessCategory(guessed.Text(1), rules);
    if (category != guessed.Text(2)) changes.emplace_back(guessed.Int(0), std::move(category));
  }
  SqliteStatement update = db_.Prepare("UPDATE sounds SET category = ? WHERE id = ?");
  for (const auto& [id, category] : changes) update.BindText(1, category).Bind(2, id).Run();
  const int changed = static_cast<int>(changes.size());
  transaction.Commit();
  ++writes_;
  // The number of sounds whose category changed.
  return changed;
}

void SoundLibrary::SetFavourite(std::span<const std::int64_t> ids, bool favourite) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  SqliteStatement statement = db_.Prepare("UPDATE sounds SET favourite = ? WHERE id = ?");
  for (const std::int64_t id : ids) statement.Bind(1, favourite).Bind(2, id).Run();
  transaction.Commit();
  UpdateEntries(ids, [&](LibraryRow& row) { row.favourite = favourite; });
}

void SoundLibrary::SetRating(std::span<const std::int64_t> ids, int rating) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  SqliteStatement statement = db_.Prepare("UPDATE sounds SET rating = ? WHERE id = ?");
  // Clamped to the table's CHECK range: 7 becomes 5 and -1 becomes 0. The cache gets the same
  // value.
  for (const std::int64_t id : ids) statement.Bind(1, std::clamp(rating, 0, 5)).Bind(2, id).Run();
  transaction.Commit();
  UpdateEntries(ids, [&](LibraryRow& row) { row.rating = std::clamp(rating, 0, 5); });
}

// Rebuilds the search text from the name, the tags in tag order and the note. It runs inside the
// caller's transaction and does nothing for an unknown id.
void SoundLibrary::RefreshWords(std::int64_t id) {
  SqliteStatement sound = db_.Prepare("SELECT name, note FROM sounds WHERE id = ?");
  sound.Bind(1, id);
  if (!sound.Step()) return;
  std::vector<std::string> tags;
  SqliteStatement tag = db_.Prepare("SELECT tag FROM sound_tags WHERE sound_id = ? ORDER BY tag");
  tag.Bind(1, id);
  while (tag.Step()) tags.push_back(tag.Text(0));
  db_.Prepare("UPDATE sounds SET words = ? WHERE id = ?").BindText(1, Words(sound.Text(0), tags, sound.Blob(1))).Bind(2, id).Run();
}

void SoundLibrary::AddTag(std::span<const std::int64_t> ids, const std::string& tag) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  SqliteStatement statement = db_.Prepare(
      "INSERT OR IGNORE INTO sound_tags (sound_id, tag) SELECT id, ? FROM sounds WHERE id = ?");
  for (const std::int64_t id : ids) {
    statement.BindText(1, tag).Bind(2, id).Run();
    // Words are refreshed for every id, unchanged ones included.
    RefreshWords(id);
  }
  transaction.Commit();
  ++writes_;
}

void SoundLibrary::RemoveTag(std::span<const std::int64_t> ids, const std::string& tag) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  SqliteStatement statement = db_.Prepare("DELETE FROM sound_tags WHERE sound_id = ? AND tag = ?");
  for (const std::int64_t id : ids) {
    statement.Bind(1, id).BindText(2, tag).Run();
    RefreshWords(id);
  }
  transaction.Commit();
  ++writes_;
}

void SoundLibrary::SetNote(std::int64_t id, const std::string& note) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  db_.Prepare("UPDATE sounds SET note = ? WHERE id = ?").BindBlob(1, note).Bind(2, id).Run();
  RefreshWords(id);
  transaction.Commit();
  ++writes_;
}

std::vector<DeletedSound> SoundLibrary::Delete(std::span<const std::int64_t> ids) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  std::vector<DeletedSound> deleted;
  SqliteStatement kept = db_.Prepare("SELECT hash, parameters_hash, added FROM sounds WHERE id = ?");
  SqliteStatement remove = db_.Prepare("DELETE FROM sounds WHERE id = ?");
  // The cascade needs foreign keys, which OpenLibraryFile turns on for a writable file.
  for (const std::int64_t id : ids) {
    // Captured before deleting, so Restore can rebuild the sound with its tags, places and note.
    std::optional<SoundDetails> details = Details(id);
    if (!details) continue;
    kept.Bind(1, id);
    if (!kept.Step()) continue;
    // hash, parameters_hash and added are kept too, because Restore writes them back unchanged.
    deleted.push_back({std::move(*details), kept.Int(0), kept.Int(1), kept.Text(2)});
    kept.Reset();
    // The records, places and tags go with the sound (ON DELETE CASCADE).
    remove.Bind(1, id).Run();
  }
  transaction.Commit();
  ++writes_;
  return deleted;
}

std::vector<std::int64_t> SoundLibrary::Restore(std::span<const DeletedSound> sounds) {
  RequireWritable();
  SqliteTransaction transaction(db_);
  SqliteStatement find_sound = db_.Prepare(
      "SELECT s.id, r.record FROM sounds s JOIN sound_records r ON r.sound_id = s.id WHERE s.hash = ?");
  SqliteStatement id_taken = db_.Prepare("SELECT count(*) FROM sounds WHERE id = ?");
  SqliteStatement add_sound = db_.Prepare(
      "INSERT INTO sounds (id, hash, parameters_hash, name, words, category, category_by_user, favourite, rating, "
      "note, added) VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?)");
  SqliteStatement add_record = db_.Prepare("INSERT INTO sound_records (sound_id, record) VALUES (?, ?)");
  SqliteStatement take_back = db_.Prepare(
      "UPDATE sounds SET category = ?, category_by_user = ?, favourite = ?, rating = ?, note = ? WHERE id = ?");
  SqliteStatement add_place =
      db_.Prepare("INSERT OR IGNORE INTO sound_origins (sound_id, kind, place, seen) VALUES (?, ?, ?, ?)");
  SqliteStatement add_tag = db_.Prepare("INSERT OR IGNORE INTO sound_tags (sound_id, tag) VALUES (?, ?)");
  std::vector<std::int64_t> restored;
  for (const DeletedSound& sound : sounds) {
    const SoundDetails& details = sound.details;
    const LibraryRow& row = details.row;
    std::optional<std::int64_t> id = FindRecord(find_sound, details.record);
    // The same record is already in the library: it takes the deleted sound's category, user mark,
    // favourite, rating and note instead of gaining a second copy.
    if (id) {
      take_back.BindText(1, row.category)
          .Bind(2, details.category_by_user)
          .Bind(3, row.favourite)
          .Bind(4, row.rating)
          .BindBlob(5, details.note)
          .Bind(6, *id)
          .Run();
    } else {
      id_taken.Bind(1, row.id);
      const bool taken = id_taken.Step() && id_taken.Int(0) > 0;
      id_taken.Reset();
      // The old id is used when it is free; otherwise NULL lets SQLite pick a new one. Example: if
      // id 42 was taken by a sound added since, the restored sound gets a new id.
      if (taken) {
        add_sound.BindNull(1);
      } else {
        add_sound.Bind(1, row.id);
      }
      add_sound.Bind(2, sound.hash)
          .Bind(3, sound.parameters_hash)
          .BindText(4, row.name)
          .BindText(5, row.category)
          .Bind(6, details.category_by_user)
          .Bind(7, row.favourite)
          .Bind(8, row.rating)
          .BindBlob(9, details.note)
          .BindText(10, sound.added)
          .Run();
      id = db_.LastInsertId();
      add_record.Bind(1, *id).BindBlob(2, details.record).Run();
    }
    for (const SoundPlace& place : details.places) {
      add_place.Bind(1, *id).Bind(2, static_cast<int>(place.kind)).BindBlob(3, place.place).BindText(4, place.seen).Run();
    }
    for (const std::string& tag : details.tags) add_tag.Bind(1, *id).BindText(2, tag).Run();
    // Fills the words left empty by the insert, now including the restored tags and note.
    RefreshWords(*id);
    // One id per sound, in the order of sounds.
    restored.push_back(*id);
  }
  transaction.Commit();
  ++writes_;
  return restored;
}

std::vector<std::vector<LibraryRow>> SoundLibrary::Duplicates() {
  SqliteStatement statement = db_.Prepare(
      std::string("SELECT ") + kLibraryRowColumns + ", s.parameters_hash, r.record FROM sounds s "
      "JOIN sound_records r ON r.sound_id = s.id WHERE s.parameters_hash IN "
      "(SELECT parameters_hash FROM sounds GROUP BY parameters_hash HAVING count(*) > 1) ORDER BY " +
      kLibraryListOrder);
  // Grouped by the parameter bytes themselves: an equal hash alone proves nothing.
  std::map<std::pair<std::int64_t, Bytes>, std::vector<LibraryRow>> groups;
  while (statement.Step()) {
    // The key is the hash plus the parameter bytes, so records with an equal hash but other
    // parameters fall into separate groups, and a group of one is dropped below.
    groups[{statement.Int(6), statement.Blob(7).substr(0, kNameOffset)}].push_back(ReadLibraryRow(statement));
  }
  std::vector<std::vector<LibraryRow>> duplicates;
  for (auto& [key, rows] : groups) {
    if (rows.size() > 1) duplicates.push_back(std::move(rows));
  }
  // Groups are ordered by their first row's name and id; rows within a group keep the list order
  // of the query.
  std::sort(duplicates.begin(), duplicates.end(), [](const auto& a, const auto& b) {
    return std::tie(a[0].name, a[0].id) < std::tie(b[0].name, b[0].id);
  });
  return duplicates;
}

void SoundLibrary::LoadRecords() {
  const Version version = CurrentVersion();
  if (records_version_ == version) return;
  // Rebuilt on the same version test as entries_: record_ids_[k] is the sound whose record sits at
  // k * kRecordSize in records_.
  record_ids_.clear();
  records_.clear();
  SqliteStatement statement = db_.Prepare("SELECT sound_id, record FROM sound_records ORDER BY sound_id");
  while (statement.Step()) {
    record_ids_.push_back(statement.Int(0));
    records_ += statement.Blob(1);
  }
  records_version_ = version;
}

std::vector<SimilarSound> SoundLibrary::Similar(const Bytes& record, int count) {
  // An incomplete record or a count of 0 or less gives nothing.
  if (!IsWholeRecord(record) || count <= 0) return {};
  LoadRecords();
  // Built once, on first use, from the shared parameter table.
  static const SoundDistance distance(SharedParameterTable());
  std::vector<std::pair<double, std::size_t>> near;
  near.reserve(record_ids_.size());
  const std::string_view all = records_;
  for (std::size_t k = 0; k < record_ids_.size(); ++k) {
    const std::string_view other = all.substr(k * kRecordSize, kRecordSize);
    // The byte-identical record itself is left out.
    if (other != record) near.emplace_back(distance(record, other), k);
  }
  const std::size_t shown = std::min(near.size(), static_cast<std::size_t>(count));
  // Pairs sort by distance and then by index, so ties go to the lower sound id.
  std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(shown), near.end());
  std::vector<SimilarSound> similar;
  for (std::size_t k = 0; k < shown; ++k) {
    const std::size_t at = near[k].second;
    const std::optional<LibraryRow> row = Row(record_ids_[at]);
    // A sound whose row is gone is skipped, so fewer than count may come back.
    if (!row) continue;
    const Bytes other(all.substr(at * kRecordSize, kRecordSize));
    similar.push_back({*row, other, near[k].first, distance.Differing(record, other)});
  }
  return similar;
}

}  // namespace vexlo
