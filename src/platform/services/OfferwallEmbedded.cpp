// OfferwallEmbedded: the local wall's page, its ledger in SQLite and the delivery of its events.
#include "platform/services/OfferwallEmbedded.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SqliteDatabase.h"

namespace volley::services {

namespace {

// AUTOINCREMENT never hands out a seq twice, even after rows are deleted, so a cursor saved by the
// game keeps its meaning. Amounts are whole millionths, which makes their sums exact where
// repeated additions of 0.4 as a double would drift.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS credits ("
    "  seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  currency TEXT NOT NULL,"
    "  micros INTEGER NOT NULL,"
    "  made INTEGER NOT NULL);";

// At this limit a credit is 1e15 millionths, well within int64_t, so the rounding in Credit cannot
// overflow.
constexpr double MaxCredit = 1e9;

int64_t unixMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

struct EmbeddedOfferwall::Db {
  sqlite3* handle = nullptr;
  // Closing a null handle is a no-op. SQLite refuses to close a connection that still has
  // unfinalized statements, so each method here finalizes its own before returning.
  ~Db() { sqlite3_close(handle); }
};

EmbeddedOfferwall::EmbeddedOfferwall(Options options) : options_(std::move(options)) {
  const std::string path =
      options_.ledgerPath.empty() ? storage::DataFolder::Combine(LedgerFileName) : options_.ledgerPath;
  std::string why;
  sqlite3* handle = storage::OpenSqliteDatabase(path, &why);
  // A database without its table is of no use, so a failed schema counts as a failed open. db_
  // then stays null, Credit and PendingSince answer with openError_, and LastCursor answers 0.
  if (handle && !storage::ExecSqlite(handle, kSchema, &why)) {
    sqlite3_close(handle);
    handle = nullptr;
  }
  if (!handle) {
    openError_ = "the offer-wall ledger " + path + " cannot be opened: " + why;
    engine::Log::error(openError_);
    return;
  }
  db_ = std::make_unique<Db>();
  db_->handle = handle;
}

// Defined here rather than in the header because destroying the unique_ptr needs the complete Db
// type.
EmbeddedOfferwall::~EmbeddedOfferwall() = default;

const std::vector<OfferwallTask>& EmbeddedOfferwall::Tasks() {
  static const std::vector<OfferwallTask> tasks = {
      {"install_puzzle", "Install Puzzle Garden and open it", 5.0},
      {"survey_short", "Answer a two-minute survey", 2.5},
      {"reach_level_5", "Reach level 5 in Tiny Kingdoms", 12.0},
      {"watch_trailer", "Watch a game trailer", 0.4},
  };
  return tasks;
}

void EmbeddedOfferwall::Start(const std::string& /*appId*/, const std::string& /*securityToken*/) { started_ = true; }

void EmbeddedOfferwall::Subscribe(OfferwallEvents events) {
  events_ = std::move(events);
  subscribed_ = true;
}

void EmbeddedOfferwall::Unsubscribe() {
  events_ = OfferwallEvents{};
  subscribed_ = false;
}

void EmbeddedOfferwall::RequestOfferWall(OfferwallRequestCallbacks callbacks) {
  // Availability is settled when the request is made but stored only when the answer is delivered,
  // so ShowOfferWall still refuses in between.
  const bool available = started_ && options_.wallAvailable;
  post([this, available, callbacks = std::move(callbacks)] {
    wallAvailable_ = available;
    if (!started_) {
      if (callbacks.onRequestError) callbacks.onRequestError("the offer wall was not started");
    } else if (available) {
      if (callbacks.onAvailable) callbacks.onAvailable(OfferwallFormat);
    } else if (callbacks.onNotAvailable) {
      callbacks.onNotAvailable(OfferwallFormat);
    }
  });
}

void EmbeddedOfferwall::ShowOfferWall() {
  // Refused without a delivered "available" answer, and while a wall is already open.
  if (!wallAvailable_ || wallOpen_) {
    post([this] {
      if (events_.onNativeError) events_.onNativeError("no offer wall to show");
    });
    return;
  }
  // Each "available" answer is good for one showing; after this wall closes, the game must request
  // another.
  wallAvailable_ = false;
  wallOpen_ = true;
  post([this] {
    if (events_.onAdStarted) events_.onAdStarted(OfferwallFormat);
  });
}

void EmbeddedOfferwall::CloseWall() {
  // Without an open wall there is nothing to finish, so a second close reports no second
  // onAdFinished.
  if (!wallOpen_) return;
  wallOpen_ = false;
  post([this] {
    if (events_.onAdFinished) events_.onAdFinished(OfferwallFormat, "CLOSE_FINISHED", "the player closed the wall");
  });
}

bool EmbeddedOfferwall::CompleteTask(const std::string& taskId) {
  for (const OfferwallTask& task : Tasks())
    if (task.id == taskId) return Credit(task.reward);
  return false;
}

bool EmbeddedOfferwall::Credit(double amount, const std::string& currency, std::string* error) {
  // isfinite is needed for NaN, which would pass both comparisons that follow.
  if (!std::isfinite(amount) || amount <= 0 || amount > MaxCredit) {
    if (error) *error = "a credit must be a number above 0 and at most 1000000000";
    return false;
  }
  if (currency.empty()) {
    if (error) *error = "a credit needs a currency";
    return false;
  }
  if (!db_) {
    if (error) *error = openError_;
    return false;
  }
  // 2.5 becomes 2500000. An amount such as 0.0000001 passes the check above but rounds to 0, and
  // is refused below rather than stored as an empty credit.
  const int64_t micros = std::llround(amount * 1e6);
  if (micros <= 0) {
    if (error) *error = "a credit below one millionth is nothing";
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db_->handle, "INSERT INTO credits (currency, micros, made) VALUES (?1, ?2, ?3)", -1,
                               &stmt, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text(stmt, 1, currency.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, micros);
    sqlite3_bind_int64(stmt, 3, unixMillis());
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  // The message is read before finalize, while the failed call is still the latest one on the
  // connection.
  if (!ok && error) *error = std::string("the credit was not recorded: ") + sqlite3_errmsg(db_->handle);
  sqlite3_finalize(stmt);
  return ok;
}

int64_t EmbeddedOfferwall::LastCursor() const {
  if (!db_) return 0;
  sqlite3_stmt* stmt = nullptr;
  int64_t last = 0;
  // MAX over an empty table is NULL; COALESCE turns it into 0, which lies before the first seq, so
  // a cursor of 0 covers every credit.
  if (sqlite3_prepare_v2(db_->handle, "SELECT COALESCE(MAX(seq), 0) FROM credits", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    last = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  return last;
}

bool EmbeddedOfferwall::PendingSince(int64_t cursor, std::vector<OfferwallCurrencyResponse>& out,
                                     std::string* error) const {
  out.clear();
  if (!db_) {
    if (error) *error = openError_;
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  const char* sql =
      "SELECT currency, SUM(micros), MAX(seq) FROM credits WHERE seq > ?1 GROUP BY currency ORDER BY MIN(seq)";
  bool ok = sqlite3_prepare_v2(db_->handle, sql, -1, &stmt, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_int64(stmt, 1, cursor);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      OfferwallCurrencyResponse r;
      const unsigned char* currency = sqlite3_column_text(stmt, 0);
      r.currencyId = currency ? reinterpret_cast<const char*>(currency) : "";
      r.deltaMicros = sqlite3_column_int64(stmt, 1);
      r.deltaOfCoins = static_cast<double>(r.deltaMicros) / 1e6;
      r.cursor = sqlite3_column_int64(stmt, 2);
      r.currencyName = r.currencyId == OfferwallCurrencyId ? "Coins" : r.currencyId;
      r.isDefault = r.currencyId == OfferwallCurrencyId;
      out.push_back(std::move(r));
    }
    // The loop also ends on an error, and only SQLITE_DONE shows that all rows were read. On
    // failure `out` may hold some of them, so callers must check the result first.
    ok = rc == SQLITE_DONE;
  }
  if (!ok && error) *error = sqlite3_errmsg(db_->handle);
  sqlite3_finalize(stmt);
  // Later answers cover every currency up to the highest row read.
  int64_t highest = cursor;
  // If coins have rows 1 and 3 and gems row 2, both answers carry cursor 3. Had gems kept 2, a
  // game that saved that one last would be paid coin row 3 again.
  for (const auto& r : out) highest = std::max(highest, r.cursor);
  for (auto& r : out) r.cursor = highest;
  return ok;
}

void EmbeddedOfferwall::RequestVirtualCurrency(int64_t cursor, bool /*notifyUser*/) {
  // The ledger is read at delivery, not at the request, so credits made in between are included.
  post([this, cursor] {
    std::vector<OfferwallCurrencyResponse> responses;
    std::string why;
    if (!PendingSince(cursor, responses, &why)) {
      if (events_.onVirtualCurrencyError) events_.onVirtualCurrencyError({"SERVER_RETURNED_ERROR", "LEDGER", why});
      return;
    }
    // The game gets an answer even when nothing is pending: one for the default currency, with the
    // cursor it asked from handed back unchanged.
    if (responses.empty()) {
      OfferwallCurrencyResponse nothing;
      nothing.currencyId = OfferwallCurrencyId;
      nothing.currencyName = "Coins";
      nothing.isDefault = true;
      nothing.cursor = cursor;
      responses.push_back(std::move(nothing));
    }
    for (auto& r : responses) {
      // The running number keeps ids apart when several currencies share a cursor: with answers_
      // at 4 and cursor 7, two answers become local-5-7 and local-6-7.
      r.transactionId = "local-" + std::to_string(++answers_) + "-" + std::to_string(r.cursor);
      if (events_.onVirtualCurrencySuccess) events_.onVirtualCurrencySuccess(r);
    }
  });
}

void EmbeddedOfferwall::Pump(float /*seconds*/) {
  // A frame with nothing to deliver allocates nothing (an empty deque still makes its map).
  if (queued_.empty()) return;
  std::deque<std::function<void()>> due;
  // Swapped out first because a handler may queue more events while the loop runs. Those land in
  // the emptied queued_ and wait for the next Pump, so the loop stays finite and its iterators
  // valid.
  due.swap(queued_);
  for (auto& event : due) event();
}

}  // namespace volley::services
