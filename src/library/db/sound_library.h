#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/bytes.h"
#include "core/seen_record.h"
#include "library/db/category_rules.h"
#include "library/db/sqlite_database.h"
#include "library/library_files.h"

namespace vexlo {

// What a list of sounds shows of one.
struct LibraryRow {
  std::int64_t id = 0;
  std::string name;      // printable UTF-8, 16 characters with their blanks
  std::string category;  // empty: none
  int rating = 0;        // 0..5
  bool favourite = false;
  int origins = 0;  // places it was seen
  // A search for duplicates only: the number (1, 2, ...) of the group of
  // sounds with the same parameters, in the order the groups are listed.
  int group = 0;
  bool operator==(const LibraryRow&) const = default;
};

struct LibraryQuery {
  std::string text;  // every word in the name, a tag or the note, case ignored
  std::optional<std::string> category;  // "" for sounds without one
  bool favourites_only = false;
  int min_rating = 0;
  // Sounds whose parameters another sound shares, each group together:
  // the groups in the order of their first names, a group by name.
  bool duplicates_only = false;
  int limit = 1000;  // rows, by name
};

// The matches of a query as positions in a library's search copy, in the
// order a search lists them: a list that shows a screenful at a time reads
// a row (SoundLibrary::RowAt) only when it shows it. The positions hold
// until the library's next Find or Search.
struct LibraryMatches {
  std::vector<std::uint32_t> positions;
  std::vector<int> groups;  // duplicates only: the group of each, as LibraryRow::group
  int total = 0;            // sounds in the library
};

struct SoundPlace {
  OriginKind kind = OriginKind::kFile;
  std::string place;
  std::string seen;  // "2026-12-13"
};

struct SoundDetails {
  LibraryRow row;
  Bytes record;
  bool category_by_user = false;
  std::vector<std::string> tags;
  std::string note;  // as stored, any bytes
  std::vector<SoundPlace> places;
};

// A sound as it stood before it was deleted: all that brings it back whole.
struct DeletedSound {
  SoundDetails details;
  std::int64_t hash = 0;
  std::int64_t parameters_hash = 0;
  std::string added;
};

struct AddCounts {
  int sounds = 0;  // whole sound records given
  int new_sounds = 0;
  int multis = 0;
  int new_multis = 0;
};

struct SimilarSound {
  LibraryRow row;
  Bytes record;
  double distance = 0;         // 0: the same parameters
  std::vector<int> differing;  // parameter numbers, name bytes left out
};

// The sound library: every sound and multi the program has seen, once per
// distinct record, with every place it was seen, in one SQLite file.
// One object per thread: a worker (an import) opens its own on the same file.
// A write to a library opened read-only, or one SQLite cannot make, throws
// SqliteError.
class SoundLibrary {
 public:
  static constexpr const char* kFileName = "library.sqlite";

  // Opens the file, or makes it. A damaged file, or one of another program,
  // is set aside as "<file>.damaged" and a new library is begun; a folder
  // that cannot be written opens the library read-only (empty when there is
  // no file yet). notice() says which happened. A library another program
  // holds is waited for while `keep_waiting` says so (always, when none is given).
  explicit SoundLibrary(const std::filesystem::path& file, std::function<bool()> keep_waiting = {});

  bool read_only() const { return read_only_; }
  // What the user is to be told after the opening; empty when all went well.
  const std::string& notice() const { return notice_; }

  // Stores every whole record once and the place where it was seen, all in
  // one transaction. A new sound's category is guessed from its name.
  AddCounts Add(std::span<const SeenRecord> records);

  std::vector<LibraryRow> Search(const LibraryQuery& query);
  LibraryMatches Find(const LibraryQuery& query);
  // The row at a position Find gave (its group aside).
  const LibraryRow& RowAt(std::uint32_t position) const { return entries_[position].row; }
  std::optional<SoundDetails> Details(std::int64_t id);
  // The records of the sounds, in the order given; an unknown id is left out.
  std::vector<Bytes> Records(std::span<const std::int64_t> ids);
  int SoundCount();
  int MultiCount();

  std::vector<std::string> Categories();
  void AddCategory(const std::string& name);
  // The sounds and rules of the category follow it.
  void RenameCategory(const std::string& from, const std::string& to);
  // Its sounds have no category afterwards, and its rules go.
  void RemoveCategory(const std::string& name);
  std::vector<CategoryRule> CategoryRules();
  void SetCategoryRules(std::span<const CategoryRule> rules);
  // The user's choice: the rules never change it. "" takes it back, and the
  // rules may guess again.
  void SetCategory(std::span<const std::int64_t> ids, const std::string& category);
  // Guesses again, from the rules as they are now, the category of every
  // sound whose category the user did not choose. How many changed.
  int Categorize();

  void SetFavourite(std::span<const std::int64_t> ids, bool favourite);
  void SetRating(std::span<const std::int64_t> ids, int rating);  // limited to 0..5
  void AddTag(std::span<const std::int64_t> ids, const std::string& tag);
  void RemoveTag(std::span<const std::int64_t> ids, const std::string& tag);
  void SetNote(std::int64_t id, const std::string& note);

  // Removes the sounds with their places and tags, in one transaction, and
  // returns them as they were; an unknown id is passed over.
  std::vector<DeletedSound> Delete(std::span<const std::int64_t> ids);
  // Brings deleted sounds back as they were, under their ids where these are
  // still free. A sound seen again since its deletion keeps its row and
  // takes back the places, tags, category, rating, favourite and note. The
  // ids the sounds have now, in the order given.
  std::vector<std::int64_t> Restore(std::span<const DeletedSound> sounds);

  // Groups of sounds with the same parameters under any names, each group
  // by name, the groups by their first name.
  std::vector<std::vector<LibraryRow>> Duplicates();
  // The `count` sounds nearest to the record by parameter distance, nearest
  // first; the record itself is left out.
  std::vector<SimilarSound> Similar(const Bytes& record, int count);
  // Reads every record into the copy Similar looks through, which the first
  // Similar otherwise reads itself (about 0.1 s for 100,000 sounds).
  void LoadRecords();

 private:
  // What a search looks through: every sound, by name.
  struct SearchEntry {
    LibraryRow row;
    std::string words;
    std::int64_t parameters_hash = 0;
    bool duplicate = false;
  };
  // The database as this connection last read it: commits of other
  // connections (data_version) and its own writes that the copies below do
  // not follow.
  using Version = std::pair<std::int64_t, std::int64_t>;

  void RequireWritable() const;
  Version CurrentVersion();
  std::optional<LibraryRow> Row(std::int64_t id);
  void RefreshWords(std::int64_t id);
  // Copies kept in memory until the database changes: a search over 100,000
  // sounds is a scan of short strings, a look for similar sounds one of
  // packed records.
  void LoadSearchEntries();
  // Applies a change of favourite, rating or category to the search copy as well.
  void UpdateEntries(std::span<const std::int64_t> ids, const std::function<void(LibraryRow&)>& change);

  bool read_only_ = false;
  std::string notice_;
  SqliteDatabase db_;
  std::int64_t writes_ = 0;
  std::optional<Version> entries_version_;
  std::vector<SearchEntry> entries_;
  std::unordered_map<std::int64_t, std::size_t> entry_of_id_;
  std::optional<Version> records_version_;
  std::vector<std::int64_t> record_ids_;
  Bytes records_;
};

}  // namespace vexlo
