// SqliteDatabase: opening a SQLite database the way every store of ours wants it.
#include "platform/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <string_view>

namespace volley::storage {
namespace {

bool enableWal(sqlite3* db, std::string* why) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) != SQLITE_OK) {
    *why = sqlite3_errmsg(db);
    return false;
  }
  bool wal = false;
  // A refused switch can come back as a row naming the mode still in force, so only "wal" counts.
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* mode = sqlite3_column_text(stmt, 0);
    wal = mode != nullptr && std::string_view(reinterpret_cast<const char*>(mode)) == "wal";
  }
  if (!wal) *why = std::string("cannot switch to WAL mode: ") + sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return wal;
}

}  // namespace

bool ExecSqlite(sqlite3* db, const char* sql, std::string* why) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    if (why) *why = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
  }
  return true;
}

sqlite3* OpenSqliteDatabase(const std::string& path, std::string* why) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    *why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    // A failed open usually still yields a handle to release; closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 250);
  const bool inMemory = path == ":memory:";
  if ((!inMemory && !enableWal(db, why)) || !ExecSqlite(db, "PRAGMA synchronous=NORMAL", why)) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

}  // namespace volley::storage
