// Database: volley-server's PostgreSQL connections (a bounded pool), its schema migrations and the
// upkeep of the period partitions of the boards.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <pqxx/connection>

namespace volley::server {

// The database cannot be reached now (no connection in time, connection lost): answer 503.
struct DatabaseUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  struct Options {
    std::string url;                // a libpq connection string or URI; never logged
    int poolSize = 16;              // connections at most
    int acquireTimeoutMs = 2000;    // waiting for a free connection, then 503
    int statementTimeoutMs = 5000;  // one statement at most, then it is cancelled
  };

  explicit Database(Options options);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // A connection held for one request; given back when it goes out of scope. A lease whose
  // connection broke is dropped instead, and the next Acquire() connects anew.
  class Lease {
   public:
    Lease(Database* owner, std::unique_ptr<pqxx::connection> c);
    Lease(Lease&&) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    pqxx::connection& operator*() const { return *conn_; }
    pqxx::connection* operator->() const { return conn_.get(); }
    void MarkBroken() { broken_ = true; }

   private:
    Database* owner_;
    std::unique_ptr<pqxx::connection> conn_;
    bool broken_ = false;
  };

  // Throws DatabaseUnavailable when no connection can be had within the acquire time-out.
  Lease Acquire();

  // Applies the migrations not yet applied, in order, each in its own transaction, under an
  // advisory lock so that servers started together migrate once. Returns the schema version.
  int Migrate();
  // Makes the partitions of the days and weeks around now and drops those past keeping.
  void MaintainPartitions();

  static constexpr int DailyPartitionsKept = 35;   // days of daily boards kept
  static constexpr int WeeklyPartitionsKept = 16;  // weeks of weekly boards kept
  // Value-count shards the pooled connections write (slot % CountShards): in a pool no larger,
  // each count row is written by one connection only.
  static constexpr int CountShards = 16;

 private:
  std::unique_ptr<pqxx::connection> connect(int slot);
  void giveBack(std::unique_ptr<pqxx::connection> c, bool broken);
  int takeSlot();                                  // under lock_
  void dropConnection(const pqxx::connection* c);  // under lock_: frees its slot

  Options options_;
  std::mutex lock_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
  int open_ = 0;  // connections made and not dropped, idle or leased
  std::vector<bool> slotUsed_;
  std::unordered_map<const pqxx::connection*, int> slotOf_;
};

// The UTC day (days since 1970-01-01) and ISO week (weeks since the Monday before it) of a Unix
// time in seconds. The daily boards start at 00:00 UTC, the weekly ones on Mondays at 00:00 UTC.
int UtcDayOf(long long unixSeconds);
int IsoWeekOfDay(int utcDay);

}  // namespace volley::server
