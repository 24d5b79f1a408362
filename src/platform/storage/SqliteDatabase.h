// SqliteDatabase: opening a SQLite database the way every store of ours wants it.
#pragma once

#include <string>

struct sqlite3;

namespace volley::storage {

// Opens (creating it if needed) the database at `path`, or an in-memory one for ":memory:", on
// one connection used from one thread at a time: another process's write lock is waited for
// 250 ms, files are journaled in WAL mode (checked, not just asked for) and synced normally.
// Null, with *why set, when any of it fails; nothing is left open then.
sqlite3* OpenSqliteDatabase(const std::string& path, std::string* why);

// Runs statements that return no rows; false with *why set (when given) on failure.
bool ExecSqlite(sqlite3* db, const char* sql, std::string* why);

}  // namespace volley::storage
