// AchievementsEmbedded: unlocked achievements and counters in two tables of the backend database.
#include <sqlite3.h>

#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/AchievementsProvider.h"
#include "platform/storage/SqliteDatabase.h"

namespace volley::services {

namespace {

// Keeps achievements and counters in SQLite through one connection, opened in the provider's
// constructor and closed in its destructor. Opening also creates both tables where they are
// missing, so the queries can count on them. Each call prepares its own Stmt, binds its values,
// steps it and finalises it on return. If the given path fails, a database in memory takes its
// place; if that fails too, the handle stays null and Stmt turns each call into an ordinary SQL
// failure.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS achievements ("
    "  id TEXT PRIMARY KEY NOT NULL,"
    "  unlocked_at INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS achievement_counters ("
    "  name TEXT PRIMARY KEY NOT NULL,"
    "  value INTEGER NOT NULL) WITHOUT ROWID;";

// A prepared statement, finalised with its scope; every value is bound, never spliced into SQL.
class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) {
    // A failed prepare, or a null database, leaves stmt_ null. bind then does nothing and step
    // returns SQLITE_ERROR, so callers need to check only the result of step.
    if (!db || sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
  }
  ~Stmt() { sqlite3_finalize(stmt_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  Stmt& bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
    // Passing the size avoids a search for a terminator.
    if (stmt_) sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
  }
  Stmt& bind(int index, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  // Call the column readers only after step returned SQLITE_ROW: they do not check stmt_. Columns
  // count from 0, bound parameters from 1.
  int64_t int64(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    // The size is asked for after the text, because fetching the text may convert the value and
    // change its byte count.
    const int size = sqlite3_column_bytes(stmt_, column);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(size)) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

class EmbeddedAchievements : public IAchievementsProvider {
 public:
  explicit EmbeddedAchievements(const std::string& path) {
    std::string why;
    db_ = open(path.empty() ? ":memory:" : path, &why);
    if (!db_ && path != ":memory:") {
      engine::Log::warning("The achievements cannot be kept in " + path + ": " + why);
      db_ = open(":memory:", &why);
    }
  }
  ~EmbeddedAchievements() override {
    // SQLite refuses to close a connection with live statements; each Stmt is local to a method,
    // so none is left by now.
    if (db_) sqlite3_close(db_);
  }
  EmbeddedAchievements(const EmbeddedAchievements&) = delete;
  EmbeddedAchievements& operator=(const EmbeddedAchievements&) = delete;

  bool Unlock(const std::string& id, int64_t at) override {
    Stmt s(db_, "INSERT OR IGNORE INTO achievements (id, unlocked_at) VALUES (?1, ?2)");
    if (s.bind(1, id).bind(2, at).step() != SQLITE_DONE) return failed("unlock");
    // An ignored duplicate changes no row. Unlock("a", 10) gives true; a later Unlock("a", 20)
    // gives false and the stored time stays 10.
    return sqlite3_changes(db_) == 1;
  }

  std::vector<UnlockedAchievement> Unlocked() override {
    std::vector<UnlockedAchievement> out;
    // Ids break ties between equal times, so the order is the same on each call.
    Stmt s(db_, "SELECT id, unlocked_at FROM achievements ORDER BY unlocked_at, id");
    while (s.step() == SQLITE_ROW) out.push_back({s.text(0), s.int64(1)});
    return out;
  }

  int64_t Counter(const std::string& name) override {
    Stmt s(db_, "SELECT value FROM achievement_counters WHERE name = ?1");
    // An absent counter and a failed read both give 0; the caller cannot tell them apart.
    return s.bind(1, name).step() == SQLITE_ROW ? s.int64(0) : 0;
  }

  void SetCounter(const std::string& name, int64_t value) override {
    // Replaces the value and does not add to it: setting 5 and then 3 leaves 3.
    Stmt s(db_,
           "INSERT INTO achievement_counters (name, value) VALUES (?1, ?2) "
           "ON CONFLICT (name) DO UPDATE SET value = excluded.value");
    if (s.bind(1, name).bind(2, value).step() != SQLITE_DONE) failed("counter");
  }

 private:
  static sqlite3* open(const std::string& path, std::string* why) {
    sqlite3* db = storage::OpenSqliteDatabase(path, why);
    // A connection without its tables is closed here, so the caller gets either a usable handle or
    // null.
    if (db && !storage::ExecSqlite(db, kSchema, why)) {
      sqlite3_close(db);
      return nullptr;
    }
    return db;
  }
  bool failed(const char* what) {
    // The message describes the connection's latest call, so this must run before any other SQLite
    // call. The false it returns serves as Unlock's answer.
    engine::Log::warning(std::string("Achievements store: ") + what +
                         " failed: " + (db_ ? sqlite3_errmsg(db_) : "closed"));
    return false;
  }

  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<IAchievementsProvider> CreateEmbeddedAchievements(const std::string& databasePath) {
  return std::make_unique<EmbeddedAchievements>(databasePath);
}

}  // namespace volley::services
