// PlayerPrefs: one SQLite connection in WAL mode with prepared statements kept for its lifetime.
#include "platform/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SqliteDatabase.h"

namespace volley::storage {

namespace {

// `value` has no declared type on purpose: a column without affinity stores every value as the
// type it was bound with, so "5" stays text and 5 stays an integer.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

class Store {
 public:
  ~Store() { close(); }

  bool isOpen() const { return db != nullptr; }
  sqlite3* handle() const { return db; }

  // Opens `path` (or memory for ":memory:"); on failure the store stays closed and *why is set.
  bool open(const std::string& path, std::string* why) {
    close();
    db = OpenSqliteDatabase(path, why);
    if (db == nullptr) return false;
    if (!exec(kSchema, why) || !prepare("SELECT value FROM prefs WHERE key = ?1", &get, why) ||
        !prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                 &set, why) ||
        !prepare("SELECT 1 FROM prefs WHERE key = ?1", &has, why) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", &remove, why) || !prepare("DELETE FROM prefs", &removeAll, why)) {
      close();
      return false;
    }
    return true;
  }

  void close() {
    for (sqlite3_stmt** stmt : {&get, &set, &has, &remove, &removeAll}) {
      sqlite3_finalize(*stmt);
      *stmt = nullptr;
    }
    if (db != nullptr) {
      sqlite3_close(db);
      db = nullptr;
    }
  }

  // Runs `fn(value)` on the stored value of `key`, if any; false when absent.
  template <typename Fn>
  bool read(std::string_view key, Fn&& fn) {
    bindKey(get, key);
    const int rc = sqlite3_step(get);
    const bool found = rc == SQLITE_ROW;
    if (found) {
      fn(sqlite3_column_value(get, 0));
    } else if (rc != SQLITE_DONE) {
      logFailure("cannot read", key);
    }
    finish(get);
    return found;
  }

  // Binds the value to parameter 2 of the set statement with `bind` and stores it.
  template <typename Bind>
  void write(std::string_view key, Bind&& bind) {
    bindKey(set, key);
    bind(set);
    if (sqlite3_step(set) != SQLITE_DONE) {
      logFailure("cannot store", key);
    }
    finish(set);
  }

  bool contains(std::string_view key) {
    bindKey(has, key);
    const int rc = sqlite3_step(has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      logFailure("cannot read", key);
    }
    finish(has);
    return rc == SQLITE_ROW;
  }

  void erase(std::string_view key) {
    bindKey(remove, key);
    if (sqlite3_step(remove) != SQLITE_DONE) {
      logFailure("cannot delete", key);
    }
    finish(remove);
  }

  void eraseAll() {
    if (sqlite3_step(removeAll) != SQLITE_DONE) {
      engine::Log::error(std::string("PlayerPrefs: cannot delete all keys: ") + sqlite3_errmsg(db));
    }
    finish(removeAll);
  }

 private:
  bool exec(const char* sql, std::string* why) { return ExecSqlite(db, sql, why); }

  bool prepare(const char* sql, sqlite3_stmt** stmt, std::string* why) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      *why = sqlite3_errmsg(db);
      return false;
    }
    return true;
  }

  static void bindKey(sqlite3_stmt* stmt, std::string_view key) {
    // The statement is reset before the key's storage can go away, so no copy is needed.
    static const char empty = 0;
    sqlite3_bind_text64(stmt, 1, key.empty() ? &empty : key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  static void finish(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }

  void logFailure(const char* what, std::string_view key) {
    engine::Log::error(std::string("PlayerPrefs: ") + what + " key " + std::string(key) + ": " + sqlite3_errmsg(db));
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
};

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

Store& TheStore() {
  static Store store;
  return store;
}

void OpenMemoryLocked() {
  std::string why;
  if (!TheStore().open(":memory:", &why)) {
    engine::Log::error("PlayerPrefs: cannot open a store in memory: " + why);
  }
}

// A file cut short (a full disk, a copy that stopped) can still open and then read as fewer or
// wrong keys without any error. SQLite's quick check finds that; the file's bytes are kept beside
// it before anything is written, and the game goes on with what can still be read.
void reportDamage(sqlite3* db, const std::string& dbPath) {
  if (db == nullptr || dbPath == ":memory:") return;
  sqlite3_stmt* check = nullptr;
  std::string verdict;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  } else {
    verdict = sqlite3_errmsg(db);
  }
  sqlite3_finalize(check);
  if (verdict == "ok") return;
  const std::string copy = dbPath + ".damaged";
  std::error_code ec;
  std::filesystem::copy_file(dbPath, copy, std::filesystem::copy_options::overwrite_existing, ec);
  engine::Log::warning("PlayerPrefs: " + dbPath + " is damaged (" + verdict + "); " +
                       (ec ? "its copy could not be kept: " + ec.message() : "its bytes are kept as " + copy) +
                       "; keys it lost read as absent");
}

bool OpenLocked(const std::string& dbPath) {
  std::string why;
  if (TheStore().open(dbPath, &why)) {
    reportDamage(TheStore().handle(), dbPath);
    return true;
  }
  engine::Log::error("PlayerPrefs: cannot open " + dbPath + ": " + why + "; preferences are kept in memory");
  OpenMemoryLocked();
  return false;
}

// Opens the default store on first use. Returns false only when not even memory could be opened.
bool EnsureOpen() {
  if (!TheStore().isOpen()) {
    OpenLocked(DataFolder::Combine(PlayerPrefs::kFileName));
  }
  return TheStore().isOpen();
}

}  // namespace

bool PlayerPrefs::Open(const std::string& dbPath) {
  std::lock_guard guard(Lock());
  return OpenLocked(dbPath);
}

void PlayerPrefs::OpenInMemory() {
  std::lock_guard guard(Lock());
  OpenMemoryLocked();
}

void PlayerPrefs::Close() {
  std::lock_guard guard(Lock());
  TheStore().close();
}

bool PlayerPrefs::IsOpen() {
  std::lock_guard guard(Lock());
  return TheStore().isOpen();
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  std::lock_guard guard(Lock());
  int result = fallback;
  if (EnsureOpen()) {
    TheStore().read(key, [&](sqlite3_value* v) {
      if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_value_int64(v);
        if (n >= INT_MIN && n <= INT_MAX) {
          result = static_cast<int>(n);
        }
      }
    });
  }
  return result;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  std::lock_guard guard(Lock());
  if (EnsureOpen()) {
    TheStore().write(key, [&](sqlite3_stmt* stmt) { sqlite3_bind_int64(stmt, 2, value); });
  }
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  std::lock_guard guard(Lock());
  float result = fallback;
  if (EnsureOpen()) {
    TheStore().read(key, [&](sqlite3_value* v) {
      if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        result = static_cast<float>(sqlite3_value_double(v));
      }
    });
  }
  return result;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  std::lock_guard guard(Lock());
  if (EnsureOpen()) {
    TheStore().write(key, [&](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 2, static_cast<double>(value)); });
  }
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  std::lock_guard guard(Lock());
  std::string result(fallback);
  if (EnsureOpen()) {
    TheStore().read(key, [&](sqlite3_value* v) {
      if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_value_text(v);
        const int size = sqlite3_value_bytes(v);
        result.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                      text != nullptr ? static_cast<size_t>(size) : 0);
      }
    });
  }
  return result;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard guard(Lock());
  if (EnsureOpen()) {
    TheStore().write(key, [&](sqlite3_stmt* stmt) {
      static const char empty = 0;
      sqlite3_bind_text64(stmt, 2, value.empty() ? &empty : value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
  }
}

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard guard(Lock());
  return EnsureOpen() && TheStore().contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard guard(Lock());
  if (EnsureOpen()) {
    TheStore().erase(key);
  }
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard guard(Lock());
  if (EnsureOpen()) {
    TheStore().eraseAll();
  }
}

}  // namespace volley::storage
