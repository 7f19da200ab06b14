/*
 * Wraps the SQLite C API in owning objects that turn every failed call into a SqliteError carrying
 * SQLite's message and code. A SqliteDatabase opens a file, through a URI, in one of four modes
 * and hands out SqliteStatement objects that bind parameters, step through rows and read columns.
 * SqliteTransaction begins a transaction when it is made and rolls it back when it is destroyed,
 * unless Commit ran first. WaitWhileBusy swaps the fixed busy timeout for a handler that keeps
 * retrying while a caller's callback allows it.
 */
#include "library/db/sqlite_database.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <utility>

namespace vexlo {
namespace {

// Two programs importing at once take turns at the write lock; each holds it
// for one file's records, far less than this.
constexpr int kBusyTimeoutMs = 15000;
// How long a waiting thread sleeps before it tries again, and looks whether it is to stop.
constexpr int kBusyStepMs = 10;

// SQLite passes the number of earlier attempts; 0 gives up with SQLITE_BUSY and 1 retries. At 10
// ms a step, attempt 1500 reaches 15000 ms and stops, so a wait lasts at most about 15 s, and less
// when the callback returns false.
int BusyWait(void* keep_waiting, int attempts) {
  if (attempts * kBusyStepMs >= kBusyTimeoutMs || !(*static_cast<std::function<bool()>*>(keep_waiting))()) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(kBusyStepMs));
  return 1;
}

// Without a connection there is no last error message, so only the code's generic text is
// available.
[[noreturn]] void Throw(sqlite3* db, int code) {
  const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  throw SqliteError(message, code);
}

void Check(sqlite3* db, int code) {
  if (code != SQLITE_OK) Throw(db, code);
}

// The URI of a file: '%', '?' and '#' would otherwise end or change the name.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  // Each escaped character becomes '%' and two hex digits: '#' (0x23) becomes "%23".
  for (const char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  // Passing the length lets SQLite read a string_view that has no terminating zero.
  Check(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    db_ = other.db_;
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  Check(db_, sqlite3_bind_int64(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view may end once Bind returns.
  Check(db_, sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  Check(db_, sqlite3_bind_null(statement_, index));
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes) {
  // A zero-length blob still binds as a blob, not as NULL.
  Check(db_, sqlite3_bind_blob(statement_, index, bytes.empty() ? "" : bytes.data(), static_cast<int>(bytes.size()),
                               SQLITE_TRANSIENT));
  return *this;
}

bool SqliteStatement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // Resetting before throwing lets the statement be stepped again after a failure.
  sqlite3_reset(statement_);
  Throw(db_, code);
}

// Steps past any rows without reading them, then resets and clears the bindings so the statement
// can be reused.
void SqliteStatement::Run() {
  while (Step()) {
  }
  Reset();
}

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::Text(int column) const {
  // A NULL column gives a null pointer and so an empty string; the length comes from
  // sqlite3_column_bytes, which keeps embedded zero bytes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                         : std::string();
}

Bytes SqliteStatement::Blob(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  return bytes != nullptr ? Bytes(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : Bytes();
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, Mode mode) {
  // NOMUTEX drops SQLite's locking of the connection, so each connection must stay on one thread.
  int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  std::string uri;
  switch (mode) {
    case Mode::kWrite:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      uri = FileUri(file);
      break;
    case Mode::kRead:
      flags |= SQLITE_OPEN_READONLY;
      uri = FileUri(file);
      break;
    case Mode::kImmutable:
      flags |= SQLITE_OPEN_READONLY;
      // immutable=1 makes SQLite assume the file never changes, so it takes no locks on it.
      uri = FileUri(file) + "?immutable=1";
      break;
    case Mode::kMemory:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY;
      uri = ":memory:";
      break;
  }
  const int code = sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) {
    // A failed open can still return a handle, which carries the message and must be closed.
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    Close();
    throw SqliteError(message, code);
  }
  // With extended codes off, a SqliteError carries only the primary result code.
  sqlite3_extended_result_codes(db_, 0);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), keep_waiting_(std::move(other.keep_waiting_)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    keep_waiting_ = std::move(other.keep_waiting_);
  }
  return *this;
}

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::Close() {
  // Statements are finalized by their owners first; v2 defers the close until they are.
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  keep_waiting_.reset();
}

void SqliteDatabase::Execute(std::string_view sql) {
  const std::string text(sql);
  Check(db_, sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr));
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

std::int64_t SqliteDatabase::QueryInt(std::string_view sql) {
  SqliteStatement statement(db_, sql);
  return statement.Step() ? statement.Int(0) : 0;
}

std::int64_t SqliteDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

bool SqliteDatabase::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

void SqliteDatabase::WaitWhileBusy(std::function<bool()> keep_waiting) {
  // Kept on the heap so the pointer handed to SQLite stays fixed when the SqliteDatabase is moved.
  keep_waiting_ = std::make_unique<std::function<bool()>>(std::move(keep_waiting));
  // Installing a busy handler clears the busy timeout set when the file was opened.
  Check(db_, sqlite3_busy_handler(db_, &BusyWait, keep_waiting_.get()));
}

// IMMEDIATE takes the write lock at the start, so any busy wait happens here and not part way
// through the writes.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

SqliteTransaction::~SqliteTransaction() {
  // A transaction that was never committed, for instance because an exception is unwinding, is
  // rolled back.
  if (!open_) return;
  try {
    db_.Execute("ROLLBACK");
  } catch (const SqliteError&) {
    // SQLite rolls back by itself after some errors; nothing is left to undo then.
  }
}

void SqliteTransaction::Commit() {
  // When COMMIT throws, open_ stays true and the destructor rolls back.
  db_.Execute("COMMIT");
  open_ = false;
}

}  // namespace vexlo
