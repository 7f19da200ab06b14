#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/bytes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vexlo {

// A failure SQLite reported, with its result code (SQLITE_BUSY, SQLITE_CORRUPT, ...).
class SqliteError : public std::runtime_error {
 public:
  SqliteError(const std::string& what, int code) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// One prepared statement; bind, step, read the row, reset for the next use.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  // Parameters count from 1, as in the SQL's "?" order.
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& BindText(int index, std::string_view text);
  // Any bytes, kept as they are.
  SqliteStatement& BindBlob(int index, std::string_view bytes);
  SqliteStatement& BindNull(int index);

  // True while it gives a row; false when done.
  bool Step();
  // Steps to the end, ignoring rows, and resets for the next use.
  void Run();
  // Ready to run again; the bindings are cleared.
  void Reset();

  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  Bytes Blob(int column) const;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

// One connection. Every failure throws SqliteError.
class SqliteDatabase {
 public:
  enum class Mode {
    kWrite,      // made when missing
    kRead,       // an existing file, only read: a missing one is not made
    kImmutable,  // a file in a folder nobody writes: read without locks or a journal
    kMemory,     // nothing on disk
  };
  SqliteDatabase(const std::filesystem::path& file, Mode mode);
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  // One or more statements without results.
  void Execute(std::string_view sql);
  SqliteStatement Prepare(std::string_view sql);
  // The first column of the first row of a query that gives a number.
  std::int64_t QueryInt(std::string_view sql);
  std::int64_t LastInsertId() const;
  // Whether SQLite refuses writes (a read-only file or connection).
  bool ReadOnly() const;
  // A busy database is waited for only while `keep_waiting` says so (and no
  // longer than the busy timeout): a thread asked to stop gives up at once.
  void WaitWhileBusy(std::function<bool()> keep_waiting);

 private:
  void Close();
  sqlite3* db_ = nullptr;
  // Where SQLite's busy handler finds it; the same place however the connection moves.
  std::unique_ptr<std::function<bool()>> keep_waiting_;
};

// BEGIN IMMEDIATE: the write lock is taken at once (waiting out the busy
// timeout), so two writers never deadlock upgrading a read. Rolled back
// unless committed.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  ~SqliteTransaction();
  void Commit();

 private:
  SqliteDatabase& db_;
  bool open_ = true;
};

}  // namespace vexlo
