// BackendEmbedded: accounts, user data, statistics and boards in SQLite, answered on later frames.

// Index
//   SQLite helpers        Stmt, Db (open, schema, transactions)
//   requests              login, user data, display name, statistics, boards, time
//   delivery              post, DeliverPending

#include "platform/services/BackendEmbedded.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/storage/SqliteDatabase.h"

namespace volley::services {

namespace {

// Turns each request into a task that runs later, from a routine of the running engine or, without
// an engine, from DeliverPending. The login task finds or makes a device's account and leaves its
// id in accountId_; the user-data, name, statistics and board tasks look at it when they run, not
// when they are requested. Requests that write several rows do so in one transaction, so they take
// effect whole or not at all. A statistic is stored with the number of its day or week and counts
// only while that number is current, so a reset needs no clean-up.
constexpr Ticks TicksPerDay = 864'000'000'000LL;
// Ticks of 1 January 1970, 00:00 UTC.
constexpr Ticks UnixEpochTicks = 719'162LL * TicksPerDay;

// Delivers the end of a request that answers with success or an error text.
void answer(bool ok, const std::string& why, const DoneCallback& onSuccess, const ErrorCallback& onError) {
  if (ok) {
    if (onSuccess) onSuccess();
  } else if (onError) {
    onError(why);
  }
}

constexpr const char* NotLoggedIn = "not logged in";

// Runs at every open, so each statement must accept tables that already exist. An existing table
// is left as it is: a column added here does not reach a database file made earlier.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts ("
    "  id TEXT PRIMARY KEY NOT NULL,"
    "  device_id TEXT NOT NULL UNIQUE,"
    "  display_name TEXT NOT NULL DEFAULT '',"
    "  country TEXT NOT NULL DEFAULT '',"
    "  created INTEGER NOT NULL,"
    "  last_login INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS user_data ("
    "  account_id TEXT NOT NULL,"
    "  key TEXT NOT NULL,"
    "  value TEXT NOT NULL,"
    "  PRIMARY KEY (account_id, key)) WITHOUT ROWID;"
    // `period` is the day or week a value belongs to (0 for all-time boards); a value of an
    // earlier period counts as absent. `reached` orders equal values: who got there first.
    "CREATE TABLE IF NOT EXISTS statistics ("
    "  account_id TEXT NOT NULL,"
    "  name TEXT NOT NULL,"
    "  value INTEGER NOT NULL,"
    "  period INTEGER NOT NULL,"
    "  reached INTEGER NOT NULL,"
    "  PRIMARY KEY (account_id, name)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS statistics_board ON statistics (name, period, value DESC, reached, account_id);";

// The order of a board, best first.
constexpr const char* kBoardOrder = " ORDER BY value DESC, reached ASC, account_id ASC";

// A prepared statement, finalised with its scope. Text is bound as a copy, so temporaries are safe.
class Stmt {
 public:
  // A statement that fails to compile leaves stmt_ null; binding then does nothing and step gives
  // SQLITE_ERROR, so callers need only check the result of step.
  Stmt(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
  }
  ~Stmt() { sqlite3_finalize(stmt_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  Stmt& bind(int index, std::string_view text) {
    // SQLite binds a null pointer as NULL, which the NOT NULL columns refuse and which equals
    // nothing in a WHERE, so an empty view without data is bound as "".
    if (stmt_)
      sqlite3_bind_text64(stmt_, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
  }
  Stmt& bind(int index, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  // Columns may be read only while the last step gave SQLITE_ROW.
  int64_t int64(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    // Asked after the text, because reading the text may convert the value and change its size.
    // Taking the size keeps text with zero bytes inside whole.
    const int size = sqlite3_column_bytes(stmt_, column);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(size)) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Statistics are stored and added as 64-bit numbers but given out as 32-bit ones; a value out of
// range stops at the nearest limit instead of wrapping.
int32_t saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Code points of well-formed UTF-8 (bytes that do not continue a sequence).
size_t characterCount(std::string_view text) {
  size_t n = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Continuation bytes have the form 10xxxxxx. "é" is 0xC3 0xA9: the first byte counts, the
    // second does not, so the result is 1.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::optional<std::string> newAccountId() {
  const std::vector<uint8_t> bytes = crypto::RandomBytes(8);
  // No id is better than a short one: the login reports the failure and makes no account.
  if (bytes.size() != 8) return std::nullopt;
  static const char digits[] = "0123456789ABCDEF";
  std::string id;
  for (uint8_t b : bytes) {
    id.push_back(digits[b >> 4]);
    id.push_back(digits[b & 15]);
  }
  return id;
}

// The parameters are taken by value because they must outlive the call, in the coroutine's frame.
// The tasks hold a bare pointer to the backend, so alive is checked after the wait, just before
// the task runs.
engine::Routine answerLater(std::weak_ptr<bool> alive, std::function<void()> task) {
  co_await engine::WaitFrames{1};
  if (!alive.expired() && task) task();
}

}  // namespace

Ticks SystemUtcTicks() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 nanoseconds, so a microsecond is 10 ticks: one second after the Unix epoch gives
  // UnixEpochTicks + 10,000,000.
  return UnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

// =================================================================================================
// SQLite helpers
// =================================================================================================

struct EmbeddedBackend::Db {
  // Owned; null while closed or after a failed open.
  sqlite3* db = nullptr;

  ~Db() { close(); }
  void close() {
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  bool open(const std::string& path, std::string* why) {
    close();
    db = storage::OpenSqliteDatabase(path, why);
    if (!db) return false;
    if (!exec(kSchema, why)) {
      // A database without its tables is of no use, so it counts as not opened and the constructor
      // can fall back to memory.
      close();
      return false;
    }
    return true;
  }

  bool exec(const char* sql, std::string* why) { return storage::ExecSqlite(db, sql, why); }

  // SQLite keeps only the text of the latest call on the connection, so this must be read before
  // another statement runs.
  std::string error() const { return std::string("database error: ") + (db ? sqlite3_errmsg(db) : "closed"); }

  // Runs `body` (returning false + *why on failure) inside one transaction.
  template <class F>
  bool transaction(std::string* why, F&& body) {
    // IMMEDIATE takes the write lock at the start: a database locked by another connection fails
    // here, before body has done anything, and what body reads cannot change before it writes. why
    // must not be null.
    if (!exec("BEGIN IMMEDIATE", why)) {
      *why = "database error: " + *why;
      return false;
    }
    if (!body()) {
      // body has already set *why; passing nullptr keeps the rollback from replacing that reason.
      exec("ROLLBACK", nullptr);
      return false;
    }
    if (!exec("COMMIT", why)) {
      *why = "database error: " + *why;
      // A commit that fails, on a busy database for instance, can leave the transaction open, and
      // the next BEGIN would then fail.
      exec("ROLLBACK", nullptr);
      return false;
    }
    return true;
  }
};

EmbeddedBackend::EmbeddedBackend(Options options) : db_(std::make_unique<Db>()), options_(std::move(options)) {
  // The rules live in this object, not in the database, so rules set with SetStatisticRule must be
  // set again on each new backend.
  for (std::string_view name : GameStatisticNames) rules_[std::string(name)] = DefaultStatisticRule(name);

  std::string path = options_.databasePath.empty() ? ":memory:" : options_.databasePath;
  std::string why;
  if (db_->open(path, &why)) {
    // Stays without a path for a database in memory, whether it was asked for or is the fallback
    // below.
    openedPath_ = path == ":memory:" ? std::string() : path;
    return;
  }
  engine::Log::error("Backend: cannot open " + path + ": " + why + "; accounts are kept in memory");
  if (!db_->open(":memory:", &why)) engine::Log::error("Backend: cannot open a database in memory: " + why);
}

// Defined here because destroying db_ needs the complete type Db, which only this source file has.
EmbeddedBackend::~EmbeddedBackend() = default;

// A name without a rule gets the default StatisticRule, so unknown statistics are accepted rather
// than refused.
StatisticRule EmbeddedBackend::RuleOf(const std::string& statisticName) const {
  auto it = rules_.find(statisticName);
  return it == rules_.end() ? StatisticRule{} : it->second;
}

// Stored rows keep the period they were written with. After a change from Never to Daily, a row of
// period 0 no longer matches the current day and counts as absent.
void EmbeddedBackend::SetStatisticRule(const std::string& statisticName, StatisticRule rule) {
  rules_[statisticName] = rule;
}

Ticks EmbeddedBackend::now() const { return options_.clock ? options_.clock() : SystemUtcTicks(); }

int64_t EmbeddedBackend::periodOf(StatisticReset reset, Ticks at) const {
  // Days since 1 January of year 1, in UTC, so a day turns over at midnight UTC.
  const int64_t day = at / TicksPerDay;
  switch (reset) {
    case StatisticReset::Daily:
      return day;
    case StatisticReset::Weekly:
      // Weeks therefore start on Monday. 1 January 1970 is day 719162, which gives week 102737
      // with remainder 3: a Thursday.
      return day / 7;  // 1 January of year 1 was a Monday
    case StatisticReset::Never:
      break;
  }
  return 0;
}

// =================================================================================================
// requests
// =================================================================================================

void EmbeddedBackend::LoginWithDeviceId(const std::string& deviceId, bool createAccount, LoginCallback onSuccess,
                                        ErrorCallback onError) {
  // The callbacks and arguments are moved or copied into the task, since the caller's are gone
  // when it runs.
  post([this, deviceId, createAccount, onSuccess = std::move(onSuccess), onError = std::move(onError)] {
    const auto failed = [&](const std::string& why) {
      if (onError) onError(why);
    };
    if (deviceId.empty()) return failed("invalid device id");
    // Read once, so that a new account's creation and first login carry the same time.
    const Ticks at = now();
    LoginResult result;
    Stmt find(db_->db, "SELECT id FROM accounts WHERE device_id = ?1");
    find.bind(1, deviceId);
    const int rc = find.step();
    // Three outcomes: a row is a known device, SQLITE_DONE is an unknown one, anything else is a
    // database error and must not lead to a new account.
    if (rc == SQLITE_ROW) {
      result.AccountId = find.text(0);
      Stmt touch(db_->db, "UPDATE accounts SET last_login = ?2 WHERE id = ?1");
      if (touch.bind(1, result.AccountId).bind(2, at).step() != SQLITE_DONE) return failed(db_->error());
    } else if (rc != SQLITE_DONE) {
      return failed(db_->error());
    } else if (!createAccount) {
      return failed("no account for this device");
    } else {
      // A clash of two random 64-bit ids is all but impossible; a few tries make sure.
      bool created = false;
      for (int attempt = 0; attempt < 4 && !created; ++attempt) {
        const std::optional<std::string> id = newAccountId();
        if (!id) return failed("cannot make an account id: the random source failed");
        Stmt insert(db_->db,
                    "INSERT INTO accounts (id, device_id, country, created, last_login) VALUES (?1, ?2, ?3, ?4, ?4) "
                    "ON CONFLICT (id) DO NOTHING");
        if (insert.bind(1, *id).bind(2, deviceId).bind(3, options_.countryCode).bind(4, at).step() != SQLITE_DONE)
          return failed(db_->error());
        // ON CONFLICT DO NOTHING also ends with SQLITE_DONE, so only the change count tells an
        // inserted row from an id already taken. A clash gives 0 and the loop tries another id.
        if (sqlite3_changes(db_->db) == 1) {
          result.AccountId = *id;
          created = true;
        }
      }
      if (!created) return failed("cannot make an account id");
      result.NewlyCreated = true;
    }
    // Set only on success: a failed login leaves the earlier account logged in. It comes before
    // the callback, after which this must not be touched, as the answer may destroy the backend.
    accountId_ = result.AccountId;
    if (onSuccess) onSuccess(result);
  });
}

void EmbeddedBackend::GetUserData(UserDataCallback onSuccess, ErrorCallback onError) {
  post([this, onSuccess = std::move(onSuccess), onError = std::move(onError)] {
    if (accountId_.empty()) {
      if (onError) onError(NotLoggedIn);
      return;
    }
    UserData data;
    Stmt read(db_->db, "SELECT key, value FROM user_data WHERE account_id = ?1");
    read.bind(1, accountId_);
    int rc;
    while ((rc = read.step()) == SQLITE_ROW) data[read.text(0)] = read.text(1);
    // An error halfway drops the rows already read: the caller gets all the data or an error. An
    // account without data succeeds with an empty result.
    if (rc != SQLITE_DONE) {
      if (onError) onError(db_->error());
      return;
    }
    if (onSuccess) onSuccess(data);
  });
}

void EmbeddedBackend::UpdateUserData(UserDataUpdate update, DoneCallback onSuccess, ErrorCallback onError) {
  post([this, update = std::move(update), onSuccess = std::move(onSuccess), onError = std::move(onError)] {
    std::string why;
    // The lambda is called at once so that each failure can leave with false and its reason in
    // why, and one answer at the end serves every path, after the transaction has ended.
    const bool ok = [&] {
      if (accountId_.empty()) {
        why = NotLoggedIn;
        return false;
      }
      // Checked before the transaction begins, so a bad key costs no write. The keys for removal
      // are not checked.
      for (const auto& [key, value] : update.Data)
        if (key.empty()) {
          why = "a user-data key is empty";
          return false;
        }
      // A key set to nothing is removed, like the keys listed for removal.
      const auto eraseKey = [&](const std::string& key) {
        Stmt erase(db_->db, "DELETE FROM user_data WHERE account_id = ?1 AND key = ?2");
        // Deleting a key that is not there also ends with SQLITE_DONE, so removal can be repeated
        // without an error.
        if (erase.bind(1, accountId_).bind(2, key).step() == SQLITE_DONE) return true;
        why = db_->error();
        return false;
      };
      return db_->transaction(&why, [&] {
        for (const auto& [key, value] : update.Data) {
          if (value) {
            Stmt write(db_->db,
                       "INSERT INTO user_data (account_id, key, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (account_id, key) DO UPDATE SET value = excluded.value");
            if (write.bind(1, accountId_).bind(2, key).bind(3, *value).step() != SQLITE_DONE) {
              why = db_->error();
              return false;
            }
          } else if (!eraseKey(key)) {
            return false;
          }
        }
        // Removals come after the writes, so a key both written and listed for removal ends up
        // removed.
        for (const std::string& key : update.KeysToRemove)
          if (!eraseKey(key)) return false;
        return true;
      });
    }();
    answer(ok, why, onSuccess, onError);
  });
}

void EmbeddedBackend::UpdateDisplayName(std::string name, DoneCallback onSuccess, ErrorCallback onError) {
  post([this, name = std::move(name), onSuccess = std::move(onSuccess), onError = std::move(onError)] {
    std::string why;
    if (accountId_.empty()) {
      why = NotLoggedIn;
    } else if (const size_t n = characterCount(name); n < 1 || n > 25) {
      why = "a display name has 1 to 25 characters";
    } else {
      Stmt write(db_->db, "UPDATE accounts SET display_name = ?2 WHERE id = ?1");
      if (write.bind(1, accountId_).bind(2, name).step() != SQLITE_DONE) why = db_->error();
    }
    // An empty why stands for success; this works because error() always returns text with a
    // prefix.
    answer(why.empty(), why, onSuccess, onError);
  });
}

void EmbeddedBackend::UpdateStatistics(std::vector<StatisticValue> values, DoneCallback onSuccess,
                                       ErrorCallback onError) {
  post([this, values = std::move(values), onSuccess = std::move(onSuccess), onError = std::move(onError)] {
    std::string why;
    const bool ok = [&] {
      if (accountId_.empty()) {
        why = NotLoggedIn;
        return false;
      }
      for (const StatisticValue& v : values)
        if (v.StatisticName.empty()) {
          why = "a statistic name is empty";
          return false;
        }
      // One moment for the whole batch, so its values cannot fall on both sides of midnight.
      const Ticks at = now();
      return db_->transaction(&why, [&] {
        for (const StatisticValue& v : values) {
          const StatisticRule rule = RuleOf(v.StatisticName);
          const int64_t period = periodOf(rule.reset, at);
          // Read inside the transaction and after the writes of earlier values, so a statistic
          // named twice builds on its first update: Sum with 5 and 3 on 10 gives 18.
          Stmt read(db_->db, "SELECT value, period FROM statistics WHERE account_id = ?1 AND name = ?2");
          read.bind(1, accountId_).bind(2, v.StatisticName);
          const int rc = read.step();
          if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            why = db_->error();
            return false;
          }
          int32_t next = v.Value;
          // A value of an earlier day or week is ignored and the new one replaces it, whatever the
          // aggregation.
          if (rc == SQLITE_ROW && read.int64(1) == period) {
            const int64_t old = read.int64(0);
            switch (rule.aggregation) {
              case StatisticAggregation::Sum:
                // Added in 64 bits, because old is an int64_t: 2,147,483,000 + 1,000 cannot
                // overflow and is cut to 2,147,483,647.
                next = saturate(old + v.Value);
                break;
              case StatisticAggregation::Max:
                next = saturate(std::max<int64_t>(old, v.Value));
                break;
              case StatisticAggregation::Last:
                break;
            }
            if (next == old) continue;  // unchanged: keeps its place among equal values
          }
          // reached is one more than the highest in the whole table: a counter rather than a time,
          // so two writes in the same tick still have an order. Equal values rank by it, lower
          // first.
          Stmt write(db_->db,
                     "INSERT INTO statistics (account_id, name, value, period, reached) "
                     "VALUES (?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(reached), 0) + 1 FROM statistics)) "
                     "ON CONFLICT (account_id, name) DO UPDATE SET value = excluded.value, "
                     "period = excluded.period, reached = excluded.reached");
          if (write.bind(1, accountId_).bind(2, v.StatisticName).bind(3, next).bind(4, period).step() != SQLITE_DONE) {
            why = db_->error();
            return false;
          }
        }
        return true;
      });
    }();
    answer(ok, why, onSuccess, onError);
  });
}

namespace {

// Reads the board rows of one statistic and period into entries, with their players' profiles.
struct BoardReader {
  sqlite3* db;
  const EmbeddedBackend& backend;
  // Bound by the caller to one moment, so each row is judged against the same day or week even if
  // midnight passes during the read.
  std::function<int64_t(StatisticReset)> periodOf;

  bool profile(const std::string& accountId, PlayerProfile& out, std::string* why) const {
    out.PlayerId = accountId;
    Stmt account(db, "SELECT display_name, last_login, country FROM accounts WHERE id = ?1");
    account.bind(1, accountId);
    int rc = account.step();
    // A missing account row is no error: the profile then has only its id and its statistics.
    if (rc == SQLITE_ROW) {
      out.DisplayName = account.text(0);
      out.LastLogin = account.int64(1);
      if (std::string country = account.text(2); !country.empty()) out.Locations.push_back(country);
    } else if (rc != SQLITE_DONE) {
      *why = std::string("database error: ") + sqlite3_errmsg(db);
      return false;
    }
    Stmt stats(db, "SELECT name, value, period FROM statistics WHERE account_id = ?1 ORDER BY name");
    stats.bind(1, accountId);
    while ((rc = stats.step()) == SQLITE_ROW) {
      const std::string name = stats.text(0);
      // Each statistic goes by its own rule, not by that of the board being read.
      if (stats.int64(2) != periodOf(backend.RuleOf(name).reset)) continue;  // an earlier day or week
      out.Statistics.push_back({name, saturate(stats.int64(1))});
    }
    if (rc != SQLITE_DONE) {
      *why = std::string("database error: ") + sqlite3_errmsg(db);
      return false;
    }
    return true;
  }

  // Rows [offset, offset + limit) of the board, best first.
  bool rows(const std::string& name, int64_t period, int64_t offset, int64_t limit, std::vector<LeaderboardEntry>& out,
            std::string* why) const {
    // kBoardOrder matches the statistics_board index, so rows come out already sorted. The count
    // of better rows in GetLeaderboardAroundPlayer spells out the same order and must change with
    // it.
    const std::string sql = std::string("SELECT account_id, value FROM statistics WHERE name = ?1 AND period = ?2") +
                            kBoardOrder + " LIMIT ?3 OFFSET ?4";
    Stmt board(db, sql.c_str());
    board.bind(1, name).bind(2, period).bind(3, limit).bind(4, offset);
    int rc;
    // Positions start at 0: with offset 10 the first entry gets Position 10.
    int position = static_cast<int>(offset);
    while ((rc = board.step()) == SQLITE_ROW) {
      LeaderboardEntry entry;
      entry.Position = position++;
      entry.StatValue = saturate(board.int64(1));
      // On failure out may already hold some entries; callers must go by the result or *why and
      // drop them.
      if (!profile(board.text(0), entry.Profile, why)) return false;
      out.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) {
      *why = std::string("database error: ") + sqlite3_errmsg(db);
      return false;
    }
    return true;
  }
};

}  // namespace

void EmbeddedBackend::GetLeaderboard(std::string statisticName, int startPosition, int maxResults,
                                     LeaderboardCallback onSuccess, ErrorCallback onError) {
  post([this, statisticName = std::move(statisticName), startPosition, maxResults, onSuccess = std::move(onSuccess),
        onError = std::move(onError)] {
    std::string why;
    std::vector<LeaderboardEntry> entries;
    if (accountId_.empty()) {
      why = NotLoggedIn;
    } else if (statisticName.empty()) {
      why = "a statistic name is empty";
    } else if (startPosition < 0) {
      why = "the start position is negative";
    } else if (maxResults < 1 || maxResults > MaxLeaderboardResults) {
      why = "a board gives 1 to " + std::to_string(MaxLeaderboardResults) + " entries";
    } else {
      const Ticks at = now();
      BoardReader reader{db_->db, *this, [this, at](StatisticReset r) { return periodOf(r, at); }};
      // The result can be ignored because rows sets why whenever it fails, and the check below
      // goes by why. A start past the end of the board succeeds with no entries.
      reader.rows(statisticName, periodOf(RuleOf(statisticName).reset, at), startPosition, maxResults, entries, &why);
    }
    if (why.empty()) {
      if (onSuccess) onSuccess(entries);
    } else if (onError) {
      onError(why);
    }
  });
}

void EmbeddedBackend::GetLeaderboardAroundPlayer(std::string statisticName, int maxResults,
                                                 LeaderboardCallback onSuccess, ErrorCallback onError) {
  post([this, statisticName = std::move(statisticName), maxResults, onSuccess = std::move(onSuccess),
        onError = std::move(onError)] {
    std::string why;
    std::vector<LeaderboardEntry> entries;
    const bool ok = [&] {
      if (accountId_.empty()) {
        why = NotLoggedIn;
        return false;
      }
      if (statisticName.empty()) {
        why = "a statistic name is empty";
        return false;
      }
      if (maxResults < 1 || maxResults > MaxLeaderboardResults) {
        why = "a board gives 1 to " + std::to_string(MaxLeaderboardResults) + " entries";
        return false;
      }
      const Ticks at = now();
      const int64_t period = periodOf(RuleOf(statisticName).reset, at);
      BoardReader reader{db_->db, *this, [this, at](StatisticReset r) { return periodOf(r, at); }};

      Stmt count(db_->db, "SELECT COUNT(*) FROM statistics WHERE name = ?1 AND period = ?2");
      // COUNT always gives one row, 0 for an empty board, so anything but SQLITE_ROW is an error.
      if (count.bind(1, statisticName).bind(2, period).step() != SQLITE_ROW) {
        why = db_->error();
        return false;
      }
      const int64_t total = count.int64(0);

      Stmt mine(db_->db, "SELECT value, reached FROM statistics WHERE account_id = ?1 AND name = ?2 AND period = ?3");
      // The period is part of the search, so a value from an earlier day or week is treated as no
      // value.
      const int rc = mine.bind(1, accountId_).bind(2, statisticName).bind(3, period).step();
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        why = db_->error();
        return false;
      }
      const int64_t window = maxResults;
      if (rc == SQLITE_DONE) {
        // No value yet: the player stands last with 0, after everyone who has one.
        const int64_t start = std::max<int64_t>(0, total - (window - 1));
        // One place is kept for the player. With 50 rows and a window of 10, start is 41: rows 41
        // to 49 are read and the player follows at Position 50. On an empty board the limit is 0
        // and the player stands alone at 0.
        if (!reader.rows(statisticName, period, start, total - start, entries, &why)) return false;
        LeaderboardEntry self;
        self.Position = static_cast<int>(total);
        self.StatValue = 0;
        if (!reader.profile(accountId_, self.Profile, &why)) return false;
        entries.push_back(std::move(self));
        return true;
      }
      // Two range counts over the board's index: the higher values, and the equal ones reached first.
      Stmt better(db_->db,
                  "SELECT (SELECT COUNT(*) FROM statistics WHERE name = ?1 AND period = ?2 AND value > ?3) + "
                  "(SELECT COUNT(*) FROM statistics WHERE name = ?1 AND period = ?2 AND value = ?3 AND "
                  "(reached < ?4 OR (reached = ?4 AND account_id < ?5)))");
      better.bind(1, statisticName).bind(2, period).bind(3, mine.int64(0)).bind(4, mine.int64(1)).bind(5, accountId_);
      if (better.step() != SQLITE_ROW) {
        why = db_->error();
        return false;
      }
      // The number of rows ahead is the player's position counted from 0. With 90, 70, 70, 50 and
      // the player at the later 70, one is higher and one equal but earlier: place 2.
      const int64_t place = better.int64(0);
      int64_t start = std::max<int64_t>(0, place - (window - 1) / 2);
      // Near the end the window moves up to stay full. With 50 rows and a window of 10, place 20
      // starts at 16; place 48 would start at 44 and is moved to 40. A board shorter than the
      // window starts at 0.
      if (start + window > total) start = std::max<int64_t>(0, total - window);
      return reader.rows(statisticName, period, start, window, entries, &why);
    }();
    if (ok) {
      if (onSuccess) onSuccess(entries);
    } else if (onError) {
      onError(why);
    }
  });
}

// Needs no login and reads no database, so it has no failure to report.
void EmbeddedBackend::GetTime(TimeCallback onSuccess, ErrorCallback /*onError*/) {
  post([this, onSuccess = std::move(onSuccess)] {
    const Ticks at = now();
    if (onSuccess) onSuccess(at);
  });
}

// =================================================================================================
// delivery
// =================================================================================================

void EmbeddedBackend::post(std::function<void()> task) {
  // Either way the task does not run inside the request, so a caller can finish its own work
  // before the answer arrives.
  engine::Engine* engine = engine::Engine::tryCurrent();
  if (!engine) {
    pending_.push_back(std::move(task));
    return;
  }
  engine->startRoutine(answerLater(alive_, std::move(task)));
}

void EmbeddedBackend::DeliverPending() {
  std::deque<std::function<void()>> tasks;
  // Taking the queue first leaves requests made by an answer for the next call, so answers that
  // ask again cannot loop here. The tasks also live on in this local queue if one of them destroys
  // the backend.
  tasks.swap(pending_);
  // Copied to a local because alive_ itself cannot be read once the backend is gone.
  const std::weak_ptr<bool> alive = alive_;
  for (auto& task : tasks) {
    task();
    // The remaining tasks point to the destroyed backend, so they are dropped without an answer.
    if (alive.expired()) return;  // an answer replaced the backend
  }
}

}  // namespace volley::services
