// Api: routes, request checks, the database work of each endpoint and its answers.

// Index
//   answers and checks   reply, fail, body parsing, text checks
//   the request wrapper  rate limits, bearer token, database errors, the log line
//   endpoints            health, time, login, data, name, statistics, boards

#include "server/Api.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "platform/services/StatisticRules.h"
#include "server/Database.h"
#include "server/RateLimiter.h"
#include "server/ServerLog.h"
#include "server/Tokens.h"

namespace volley::server {

namespace {

using json = nlohmann::json;
using services::StatisticReset;
using Clock = std::chrono::steady_clock;

// Ticks (100 ns since 1 January of year 1) of the Unix epoch, as the game counts time.
constexpr long long UnixEpochTicks = 621'355'968'000'000'000LL;

// =================================================================================================
// answers and checks
// =================================================================================================

// A refusal the handler decided on: its status and error code.
struct Refusal {
  // Handlers throw this from any depth and Api::run turns it into the answer. It does not derive
  // from std::exception, so a general catch of that type would miss it.
  int status;
  std::string code;
  // Further members of the answer, such as the key at fault; fail adds "error" beside them.
  json extra = json::object();
};

// An answer made here has a body, which is how the server's error handler knows to leave it alone.
void reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// `extra` is taken by value because the code is written into it. A conflict, for example, goes out
// as {"error": "conflict", "key": …, "version": …}.
void fail(httplib::Response& res, int status, std::string_view code, json extra = json::object()) {
  extra["error"] = code;
  reply(res, status, extra);
}

// The body as a JSON object, or a 400 refusal.
json parseBody(const httplib::Request& req) {
  // Without exceptions a syntax error yields a discarded value, which keeps the two refusals
  // apart: an unfinished {"a": is malformed_json, while [1] is expected_object.
  json body = json::parse(req.body, nullptr, /*allow_exceptions=*/false);
  if (body.is_discarded()) throw Refusal{400, "malformed_json"};
  if (!body.is_object()) throw Refusal{400, "expected_object"};
  return body;
}

// Code points of well-formed UTF-8 (the JSON reader has already refused ill-formed text).
size_t characterCount(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a character and are skipped. "é" is C3 A9: C3 counts, A9
  // does not, so the result is 1.
  size_t n = 0;
  for (const char ch : text)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

// PostgreSQL text cannot hold NUL; other control characters are kept verbatim.
bool hasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// The reference points into `body`, which has to outlive it. A member of the wrong type is
// answered like an absent one: device_id gives missing_device_id in both cases.
const std::string& stringMember(const json& body, const char* name) {
  const auto it = body.find(name);
  if (it == body.end() || !it->is_string()) throw Refusal{400, std::string("missing_") + name};
  return it->get_ref<const std::string&>();
}

// The number is used as a board kind: 0 all time, 1 daily, 2 weekly. It is sent to the database
// and compared with kinds coming back, so the enumeration's values must stay as they are.
int kindOf(StatisticReset reset) { return static_cast<int>(reset); }

struct Periods {
  int day;
  int week;
};

// Day and week come from one reading of the clock, so they agree even around midnight UTC.
Periods periodsNow() {
  const int day = UtcDayOf(static_cast<long long>(std::time(nullptr)));
  return {day, IsoWeekOfDay(day)};
}

// An all-time board has the constant period 0 and so never rolls over.
int periodOfKind(int kind, const Periods& p) { return kind == 1 ? p.day : kind == 2 ? p.week : 0; }

bool knownStatistic(std::string_view name) {
  return std::find(std::begin(services::GameStatisticNames), std::end(services::GameStatisticNames), name) !=
         std::end(services::GameStatisticNames);
}

// =================================================================================================
// the request wrapper
// =================================================================================================

struct Context {
  // A context lives for one attempt of Api::run, and the lease it refers to is local to that
  // attempt; a handler must not keep either.
  const httplib::Request& req;
  httplib::Response& res;
  Database& database;
  std::optional<Database::Lease>& lease;  // taken on first use: an answer from memory needs none
  long long account = 0;                  // the session's account, for handlers that need a login
  // Later calls return the same connection, so a request holds at most one. The method can be
  // const because the lease is held by reference.
  pqxx::connection& db() const {
    if (!lease) lease.emplace(database.Acquire());
    return **lease;
  }
};

// Login makes run demand a bearer token and fill Context::account before the handler starts.
enum class Needs { Nothing, Database, Login };

// Holds what requests share: the limits, the two rate limiters and two small caches. A single
// instance serves all routes, and the server calls it from several threads, so both maps are
// touched only under cacheLock_.
class Api {
 public:
  Api(Database& db, const ApiLimits& limits)
      : db_(db),
        limits_(limits),
        byAddress_(limits.addressPerSecond, limits.addressBurst),
        byToken_(limits.tokenPerSecond, limits.tokenBurst) {}

  // Wraps a handler with run and the log line. The closure keeps a bare `this` and a view of
  // `name`, so the Api has to outlive the server's use of its routes, and the name should be a
  // literal.
  template <class Handler>
  httplib::Server::Handler route(std::string_view name, Needs needs, Handler handler) {
    return [this, name, needs, handler](const httplib::Request& req, httplib::Response& res) {
      const auto started = Clock::now();
      long long account = 0;
      // This is only a view and is read after run returns, so run may assign nothing but literals
      // to it.
      std::string_view outcome = "ok";
      run(req, res, needs, handler, account, outcome);
      // Server errors are logged even when request logging is switched off.
      if (limits_.logRequests || res.status >= 500) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        LogLine(res.status >= 500 ? LogLevel::Warning : LogLevel::Info, "request",
                {{"route", name},
                 {"method", std::string_view(req.method)},
                 {"status", static_cast<long long>(res.status)},
                 {"ms", ms},
                 {"account", account},
                 {"addr", std::string_view(req.remote_addr)},
                 {"outcome", outcome}});
      }
    };
  }

  // The reference stays good as long as the Api lives; the route lambdas rely on that.
  const ApiLimits& limits() const { return limits_; }

  // The answer body of a board page kept from less than boardCacheMs ago, or nothing.
  std::optional<std::string> cachedBoard(const std::string& key) {
    if (limits_.boardCacheMs <= 0) return std::nullopt;
    const std::lock_guard<std::mutex> lock(cacheLock_);
    const auto it = boards_.find(key);
    // Age is measured on the steady clock, so setting the system time neither extends nor ends an
    // entry. A stale entry stays in the map until it is overwritten or the map is emptied.
    if (it == boards_.end() || Clock::now() - it->second.first > std::chrono::milliseconds(limits_.boardCacheMs))
      return std::nullopt;
    return it->second.second;
  }
  void keepBoard(const std::string& key, std::string body) {
    if (limits_.boardCacheMs <= 0) return;
    const std::lock_guard<std::mutex> lock(cacheLock_);
    // Start, count and period are part of the key, so the number of keys can grow. Emptying the
    // whole map bounds the memory and costs only fresh queries.
    if (boards_.size() > 10'000) boards_.clear();
    boards_[key] = {Clock::now(), std::move(body)};
  }

 private:
  // A hit skips the database, so a session that ends there is noticed only once its entry here is
  // older than sessionCacheSeconds.
  std::optional<long long> cachedSession(const std::string& tokenHash) {
    if (limits_.sessionCacheSeconds <= 0) return std::nullopt;
    const std::lock_guard<std::mutex> lock(cacheLock_);
    const auto it = sessions_.find(tokenHash);
    if (it == sessions_.end() || Clock::now() - it->second.first > std::chrono::seconds(limits_.sessionCacheSeconds))
      return std::nullopt;
    return it->second.second;
  }
  void keepSession(const std::string& tokenHash, long long account) {
    if (limits_.sessionCacheSeconds <= 0) return;
    const std::lock_guard<std::mutex> lock(cacheLock_);
    // The same bound as for boards: after emptying, each session is looked up in the database once
    // more.
    if (sessions_.size() > 100'000) sessions_.clear();
    sessions_[tokenHash] = {Clock::now(), account};
  }

  template <class Handler>
  void run(const httplib::Request& req, httplib::Response& res, Needs needs, const Handler& handler, long long& account,
           std::string_view& outcome) {
    // The cheapest check goes first, before any hashing or database work is spent on the request.
    if (!byAddress_.Allow(req.remote_addr)) {
      outcome = "address_rate_limited";
      res.set_header("Retry-After", "1");
      return fail(res, 429, "rate_limited");
    }
    std::string tokenHash;
    if (needs == Needs::Login) {
      const std::string header = req.get_header_value("Authorization");
      constexpr std::string_view prefix = "Bearer ";
      // The size test demands at least one character after the prefix. The shape of the token is
      // checked before hashing, so junk reaches neither the token limiter nor the database.
      if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0 ||
          !LooksLikeToken(std::string_view(header).substr(prefix.size()))) {
        outcome = "no_token";
        return fail(res, 401, "unauthorized");
      }
      // From here on only the hash is used: as limiter key, cache key and database lookup. It has
      // to be made the same way as in login, which stores Sha256Hex of the token.
      tokenHash = Sha256Hex(std::string_view(header).substr(prefix.size()));
      if (!byToken_.Allow(tokenHash)) {
        outcome = "token_rate_limited";
        res.set_header("Retry-After", "1");
        return fail(res, 429, "rate_limited");
      }
    }
    // A serialisation failure or deadlock is retried; anything else answers at once.
    for (int attempt = 0;; ++attempt) {
      // Declared outside the try so that the catch blocks can still mark it broken, and inside the
      // loop so that a retry begins with a lease of its own.
      std::optional<Database::Lease> lease;
      try {
        Context ctx{req, res, db_, lease};
        if (needs == Needs::Login) {
          if (const std::optional<long long> known = cachedSession(tokenHash)) {
            ctx.account = *known;
          } else {
            // pqxx allows one open transaction per connection. This one ends with the block,
            // before the handler opens its own on the same connection.
            pqxx::nontransaction q(ctx.db());
            const pqxx::result r = q.exec_prepared("session", tokenHash);
            if (r.empty()) {
              outcome = "bad_token";
              return fail(res, 401, "unauthorized");
            }
            ctx.account = r[0][0].as<long long>();
            keepSession(tokenHash, ctx.account);
          }
          account = ctx.account;
        }
        // A retry runs the handler again from its start, so a handler must do nothing outside its
        // transaction that may not happen twice.
        handler(ctx);
        return;
      } catch (const Refusal& refusal) {
        outcome = "refused";
        // The caught refusal is const, so its members are copied before fail takes them over.
        json extra = refusal.extra;
        return fail(res, refusal.status, refusal.code, std::move(extra));
      } catch (const DatabaseUnavailable&) {
        outcome = "database_unavailable";
        res.set_header("Retry-After", "1");
        return fail(res, 503, "database_unavailable");
      } catch (const pqxx::broken_connection&) {
        // The lease can still be empty here, if the connection was lost while it was being
        // acquired.
        if (lease) lease->MarkBroken();
        outcome = "database_lost";
        res.set_header("Retry-After", "1");
        return fail(res, 503, "database_unavailable");
      } catch (const pqxx::sql_error& e) {
        const std::string state = e.sqlstate();
        // 40001 is a serialisation failure and 40P01 a deadlock. Attempts 0 to 3 may go round
        // again, so a handler runs at most five times; a fifth failure falls through to the 500
        // below.
        if ((state == "40001" || state == "40P01") && attempt < 4) continue;
        // Class 08 covers connection failures and class 57 operator intervention, such as 57P01
        // for a shutdown. A cancelled statement (57014) also falls into this class and costs its
        // connection.
        if (state.rfind("08", 0) == 0 || state.rfind("57", 0) == 0) {
          // The server went away or is shutting down: this connection is done for.
          if (lease) lease->MarkBroken();
          outcome = "database_lost";
          res.set_header("Retry-After", "1");
          return fail(res, 503, "database_unavailable");
        }
        // The state tells an operator what went wrong; the message may quote stored values.
        LogLine(LogLevel::Error, "database_error", {{"sqlstate", std::string_view(state)}});
        outcome = "database_error";
        return fail(res, 500, "internal");
      } catch (const json::exception&) {
        // Has to stand before the std::exception branch, from which json::exception derives;
        // otherwise a value of an unexpected type would answer 500 instead of 400.
        outcome = "bad_json_types";
        return fail(res, 400, "malformed_json");
      } catch (const std::exception& e) {
        // Takes everything else, such as login's failing random source. The connection may have
        // dropped behind another exception type, so it is asked directly. The text goes to the
        // log, while the client sees only "internal".
        if (lease && !(**lease).is_open()) lease->MarkBroken();
        LogLine(LogLevel::Error, "internal_error", {{"what", std::string_view(e.what())}});
        outcome = "internal";
        return fail(res, 500, "internal");
      }
    }
  }

  // Held by reference: the Database has to outlive this object.
  Database& db_;
  ApiLimits limits_;
  RateLimiter byAddress_;
  RateLimiter byToken_;
  // Guards both maps. It is held only for a lookup or an insertion, never during database work.
  std::mutex cacheLock_;
  std::unordered_map<std::string, std::pair<Clock::time_point, long long>> sessions_;
  // Keyed by the string boardTop builds; the value is the finished answer body with the time it
  // was kept.
  std::map<std::string, std::pair<Clock::time_point, std::string>> boards_;
};

// =================================================================================================
// endpoints
// =================================================================================================

void login(const Context& ctx, const ApiLimits& limits) {
  const json body = parseBody(ctx.req);
  const std::string& deviceId = stringMember(body, "device_id");
  if (deviceId.empty() || deviceId.size() > limits.maxDeviceIdBytes || hasNul(deviceId))
    throw Refusal{400, "bad_device_id"};
  // Without `create` a login makes a missing account. With false it only finds an existing one and
  // answers 404 when there is none.
  bool create = true;
  if (const auto it = body.find("create"); it != body.end()) {
    if (!it->is_boolean()) throw Refusal{400, "bad_create"};
    create = it->get<bool>();
  }
  // The database gets this hash, not the device id. The prefix keeps it distinct from the hash of
  // a session token with the same text.
  const std::string deviceHash = Sha256Hex("device:" + deviceId);
  // Drawn before the transaction opens, so a failing random source costs no connection.
  const std::optional<std::string> token = NewSessionToken();
  if (!token) throw std::runtime_error("the random source failed");

  // A real transaction: the account and its session are committed together, and any throw before
  // the commit rolls both back.
  pqxx::work w(ctx.db());
  long long id = 0;
  std::string publicId;
  bool created = false;
  pqxx::result found = w.exec_prepared("find_device", deviceHash);
  if (found.empty()) {
    if (!create) throw Refusal{404, "no_account"};
    // A clash of two random 64-bit ids is all but impossible; a few tries make sure. A device
    // logging in twice at once meets its own new row and takes it.
    for (int attempt = 0; attempt < 4 && id == 0; ++attempt) {
      const std::optional<std::string> candidate = NewPublicId();
      if (!candidate) throw std::runtime_error("the random source failed");
      const pqxx::result made = w.exec_prepared("new_account", *candidate, deviceHash, "");
      // An empty answer means no row was made. Looking the device up again tells the two clashes
      // apart: if found, another login made the account and `created` stays false; if not, the
      // public id was taken and the next round draws a new one.
      if (!made.empty()) {
        id = made[0][0].as<long long>();
        publicId = made[0][1].as<std::string>();
        created = true;
      } else if (found = w.exec_prepared("find_device", deviceHash); !found.empty()) {
        id = found[0][0].as<long long>();
        publicId = found[0][1].as<std::string>();
      }
    }
    // 0 stands for "no account yet", here and in the loop's condition.
    if (id == 0) throw std::runtime_error("cannot make an account id");
  } else {
    id = found[0][0].as<long long>();
    publicId = found[0][1].as<std::string>();
  }
  // Only the token's hash is stored; the token itself leaves in the reply alone and cannot be read
  // back later.
  w.exec_prepared("new_session", Sha256Hex(*token), id, limits.sessionSeconds);
  w.commit();
  reply(ctx.res, 200,
        {{"token", *token}, {"account_id", publicId}, {"created", created}, {"expires_in", limits.sessionSeconds}});
}

// Answers every stored key with its value and version, as {"data": {"k": {"value": "…", "version":
// 3}}}. An account without data gets an empty object.
void getData(const Context& ctx) {
  pqxx::nontransaction r(ctx.db());
  json data = json::object();
  for (const auto& row : r.exec_prepared("data_all", ctx.account))
    data[row[0].as<std::string>()] = {{"value", row[1].as<std::string>()}, {"version", row[2].as<long long>()}};
  reply(ctx.res, 200, {{"data", std::move(data)}});
}

// The version a write or removal names, when it names one.
std::optional<long long> namedVersion(const json& item) {
  const auto it = item.find("version");
  if (it == item.end() || it->is_null()) return std::nullopt;
  // Whole numbers only: 3.0 is read as a floating-point number and refused.
  if (!it->is_number_integer()) throw Refusal{400, "bad_version"};
  return it->get<long long>();
}

// The length is counted in bytes, not characters.
void checkKey(const std::string& key, const ApiLimits& limits) {
  if (key.empty() || key.size() > limits.maxKeyBytes || hasNul(key)) throw Refusal{400, "bad_key"};
}

void updateData(const Context& ctx, const ApiLimits& limits) {
  const json body = parseBody(ctx.req);
  struct Write {
    std::string value;
    std::optional<long long> version;
  };
  // Maps make the keys unique, so a key listed twice in `remove` counts once and its last entry
  // wins.
  std::map<std::string, Write> writes;
  std::map<std::string, std::optional<long long>> removals;
  if (const auto set = body.find("set"); set != body.end()) {
    if (!set->is_object()) throw Refusal{400, "bad_set"};
    for (const auto& [key, item] : set->items()) {
      checkKey(key, limits);
      if (!item.is_object()) throw Refusal{400, "bad_set"};
      const std::string& value = stringMember(item, "value");
      if (value.size() > limits.maxValueBytes || hasNul(value)) throw Refusal{400, "bad_value", {{"key", key}}};
      writes[key] = {value, namedVersion(item)};
    }
  }
  if (const auto remove = body.find("remove"); remove != body.end()) {
    if (!remove->is_array()) throw Refusal{400, "bad_remove"};
    for (const json& item : *remove) {
      // A removal is either a plain key or an object {"key", "version"}; the plain form names no
      // version.
      if (item.is_string()) {
        checkKey(item.get_ref<const std::string&>(), limits);
        removals[item.get<std::string>()] = std::nullopt;
      } else if (item.is_object()) {
        const std::string& key = stringMember(item, "key");
        checkKey(key, limits);
        removals[key] = namedVersion(item);
      } else {
        throw Refusal{400, "bad_remove"};
      }
    }
  }
  // Counted after repetitions have merged, with writes and removals together.
  if (writes.size() + removals.size() > limits.maxKeysPerRequest) throw Refusal{400, "too_many_keys"};
  for (const auto& [key, version] : removals)
    if (writes.count(key)) throw Refusal{400, "key_written_and_removed", {{"key", key}}};

  // The arguments are rebuilt from the checked values, so unknown members of the request do not
  // reach the database.
  json set = json::object();
  for (const auto& [key, write] : writes) {
    set[key] = {{"value", write.value}};
    if (write.version) set[key]["version"] = *write.version;
  }
  json remove = json::array();
  for (const auto& [key, version] : removals)
    remove.push_back(version ? json{{"key", key}, {"version", *version}} : json{{"key", key}});
  // One statement: the save is checked and written in the database in one round trip, atomically.
  pqxx::nontransaction q(ctx.db());
  try {
    // The limit of keys per account goes along as an argument, because only the database knows how
    // many the account already holds.
    const pqxx::result r = q.exec_prepared("save", ctx.account, set.dump(), remove.dump(),
                                           static_cast<long long>(limits.maxKeysPerAccount));
    reply(ctx.res, 200, {{"versions", json::parse(r[0][0].as<std::string>())}});
  } catch (const pqxx::sql_error& e) {
    if (e.sqlstate() == "VA400") throw Refusal{400, "too_many_keys"};
    // Other states go on to run unchanged, which keeps its retry of deadlocks and serialisation
    // failures working.
    if (e.sqlstate() != "VA409") throw;
    // The message is the JSON {"key", "version"} of the newer stored copy.
    const std::string what = e.what();
    // The database client puts text such as "ERROR:" around the message, so the part from the
    // first { to the last } is cut out. If that does not parse to an object, the 409 still goes
    // out, just without key and version.
    const size_t open = what.find('{'), close = what.rfind('}');
    json conflict = open == std::string::npos || close == std::string::npos
                        ? json::object()
                        : json::parse(what.substr(open, close - open + 1), nullptr, false);
    if (!conflict.is_object()) conflict = json::object();
    throw Refusal{409, "conflict", std::move(conflict)};
  }
}

void setName(const Context& ctx, const ApiLimits& limits) {
  const json body = parseBody(ctx.req);
  const std::string& name = stringMember(body, "name");
  // Characters, not bytes: a name in a non-Latin script gets the same length as a Latin one.
  const size_t n = characterCount(name);
  if (n < 1 || n > limits.maxNameCharacters) throw Refusal{400, "bad_name"};
  // Testing bytes is enough, since the bytes of a multi-byte character are 0x80 or above. The cast
  // matters: where char is signed, those bytes would be negative and count as below 0x20. NUL is
  // refused here as well.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) throw Refusal{400, "bad_name"};
  pqxx::nontransaction(ctx.db()).exec_prepared("set_name", ctx.account, name);
  reply(ctx.res, 200, {{"name", name}});
}

void updateStatistics(const Context& ctx, const ApiLimits& limits) {
  const json body = parseBody(ctx.req);
  const auto list = body.find("statistics");
  if (list == body.end() || !list->is_array()) throw Refusal{400, "missing_statistics"};
  // Refused before the loop, so an overlong list costs no checking of its items.
  if (list->size() > limits.maxStatisticsPerRequest) throw Refusal{400, "too_many_statistics"};
  json items = json::array();
  for (const json& item : *list) {
    if (!item.is_object()) throw Refusal{400, "bad_statistic"};
    const std::string& name = stringMember(item, "name");
    // Boards are the operator's: an unknown name would make a new board for anyone who asks.
    if (!knownStatistic(name)) throw Refusal{400, "unknown_statistic", {{"name", name}}};
    const auto value = item.find("value");
    if (value == item.end() || !value->is_number_integer()) throw Refusal{400, "bad_value", {{"name", name}}};
    const long long v = value->get<long long>();
    // Also catches integers too large for the signed type: 18446744073709551615 comes out of the
    // conversion as -1.
    if (v < 0 || v > limits.maxStatisticValue) throw Refusal{400, "bad_value", {{"name", name}}};
    // How values combine and when the board resets come from the server's rule; a client sends
    // only name and value.
    const services::StatisticRule rule = services::DefaultStatisticRule(name);
    items.push_back(
        {{"n", name}, {"v", v}, {"a", static_cast<int>(rule.aggregation)}, {"r", static_cast<int>(rule.reset)}});
  }
  // The server's clock decides the day and week an upload counts for.
  const Periods p = periodsNow();
  // One statement, so one transaction: the upload lands on every board or on none.
  pqxx::nontransaction(ctx.db()).exec_prepared("fold", ctx.account, items.dump(), p.day, p.week);
  reply(ctx.res, 200, {{"ok", true}});
}

// Which board a request asks for: the statistic's own period unless `period` names another.
struct Board {
  std::string name;
  int kind;
  int period;
  // Kept beside `period` because the page queries also need the current day and week, even for an
  // all-time board whose own period is 0.
  Periods now;
};

Board boardOf(const Context& ctx) {
  // The name is the first group of the route's pattern, so this works only for routes that capture
  // it there.
  Board b{ctx.req.matches[1].str(), 0, 0, periodsNow()};
  if (!knownStatistic(b.name)) throw Refusal{404, "unknown_statistic"};
  b.kind = kindOf(services::DefaultStatisticRule(b.name).reset);
  if (ctx.req.has_param("period")) {
    const std::string period = ctx.req.get_param_value("period");
    if (period == "total")
      b.kind = 0;
    else if (period == "daily")
      b.kind = 1;
    else if (period == "weekly")
      b.kind = 2;
    else
      throw Refusal{400, "bad_period"};
  }
  // Worked out after any override, so that it fits the final kind: ?period=weekly gives kind 2 and
  // the current ISO week.
  b.period = periodOfKind(b.kind, b.now);
  return b;
}

// Both bounds are inclusive. The fallback is returned unchecked, so it should lie within them.
long long intParam(const httplib::Request& req, const char* name, long long fallback, long long low, long long high) {
  if (!req.has_param(name)) return fallback;
  const std::string text = req.get_param_value(name);
  long long v = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // from_chars stops at the first character it cannot use, so the end has to be compared: "20x"
  // converts to 20 but leaves the x and is refused. It takes no leading space or plus sign, and
  // too large a number sets `ec`.
  if (text.empty() || ec != std::errc() || ptr != last || v < low || v > high)
    throw Refusal{400, std::string("bad_") + name};
  return v;
}

// The entries of a board page as the database function answers them (one row per entry, best
// first, with its place and profile).
json entries(const pqxx::result& rows) {
  json out = json::array();
  for (const auto& row : rows) {
    json statistics = json::array();
    // Text that does not parse gives a discarded value, which is no array, so the player is still
    // listed, with no statistics.
    const json held = json::parse(row[7].c_str(), nullptr, false);
    if (held.is_array())
      for (const json& s : held) {
        // [kind, name, value]: a statistic shows its own board's value, "KillsDaily" today's,
        // "Kills" all time.
        if (!s.is_array() || s.size() != 3 || !s[1].is_string()) continue;
        const std::string& name = s[1].get_ref<const std::string&>();
        if (s[0].get<int>() != kindOf(services::DefaultStatisticRule(name).reset)) continue;
        statistics.push_back({{"name", name}, {"value", s[2].get<int>()}});
      }
    json locations = json::array();
    // An empty country gives an empty list rather than a list holding an empty text.
    if (const std::string country = row[5].as<std::string>(); !country.empty()) locations.push_back(country);
    // Columns are read by position, so their order in the database functions must match this. Both
    // board queries share this reader.
    out.push_back({{"position", row[0].as<long long>()},
                   {"value", row[2].as<int>()},
                   {"profile",
                    {{"account_id", row[3].as<std::string>()},
                     {"display_name", row[4].as<std::string>()},
                     {"statistics", std::move(statistics)},
                     {"last_login_ms", row[6].as<long long>()},
                     {"locations", std::move(locations)}}}});
  }
  return out;
}

void boardTop(const Context& ctx, Api& api) {
  const Board b = boardOf(ctx);
  const long long start = intParam(ctx.req, "start", 0, 0, 1'000'000);
  const long long count = intParam(ctx.req, "count", 20, 1, api.limits().maxBoardEntries);
  // Holds everything the page depends on. The period is part of it, so a daily page from before
  // midnight is not found for the new day. The account is not, since the page is the same for
  // every player.
  const std::string key = b.name + "/" + std::to_string(b.kind) + "/" + std::to_string(b.period) + "/" +
                          std::to_string(start) + "/" + std::to_string(count);
  if (std::optional<std::string> kept = api.cachedBoard(key)) {
    ctx.res.status = 200;
    ctx.res.set_content(std::move(*kept), "application/json");
    return;
  }
  pqxx::nontransaction t(ctx.db());
  const pqxx::result rows =
      t.exec_prepared("board_page", b.kind, b.period, b.name, count, start, b.now.day, b.now.week);
  const std::string body = json{{"entries", entries(rows)}}.dump();
  // Only pages from the top of the board are kept; a later page is queried each time.
  if (start == 0) api.keepBoard(key, body);
  ctx.res.status = 200;
  ctx.res.set_content(body, "application/json");
}

// The answer depends on the asking account, so it bypasses the cache shared by all players.
void boardAround(const Context& ctx, const ApiLimits& limits) {
  const Board b = boardOf(ctx);
  const long long window = intParam(ctx.req, "count", 1, 1, limits.maxBoardEntries);
  // One call, one snapshot: the board's size, the place and the neighbours agree.
  pqxx::nontransaction t(ctx.db());
  const pqxx::result rows =
      t.exec_prepared("board_around", b.kind, b.period, b.name, ctx.account, window, b.now.day, b.now.week);
  reply(ctx.res, 200, {{"entries", entries(rows)}});
}

}  // namespace

// The returned pointer owns the Api. The routes hold only bare pointers and references into it, so
// the caller has to keep it, and `db`, until the server has stopped serving.
std::shared_ptr<void> RegisterApi(httplib::Server& server, Database& db, const ApiLimits& limits) {
  auto api = std::make_shared<Api>(db, limits);
  // Refers to the Api's own copy, not to the parameter, which may be gone by the time a request
  // arrives.
  const ApiLimits& l = api->limits();
  server.set_payload_max_length(l.maxBodyBytes);

  server.Get("/v1/health", api->route("health", Needs::Database, [](const Context& ctx) {
    pqxx::nontransaction q(ctx.db());
    // Runs a statement, so "ok" means that the database answered; a failure becomes the 503 or 500
    // of run.
    q.exec_prepared("health");
    reply(ctx.res, 200, {{"status", "ok"}});
  }));
  server.Get("/v1/time", api->route("time", Needs::Nothing, [](const Context& ctx) {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const long long micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    // Both values come from one reading. A microsecond is 10 ticks, so 1,000,000 microseconds give
    // unix_ms 1000 and 10,000,000 ticks past the epoch.
    reply(ctx.res, 200, {{"unix_ms", micros / 1000}, {"ticks", UnixEpochTicks + micros * 10}});
  }));
  server.Post("/v1/login", api->route("login", Needs::Database, [&l](const Context& ctx) { login(ctx, l); }));
  server.Get("/v1/data", api->route("data_get", Needs::Login, [](const Context& ctx) { getData(ctx); }));
  server.Post("/v1/data", api->route("data_update", Needs::Login, [&l](const Context& ctx) { updateData(ctx, l); }));
  server.Put("/v1/name", api->route("name", Needs::Login, [&l](const Context& ctx) { setName(ctx, l); }));
  server.Post("/v1/statistics",
              api->route("statistics", Needs::Login, [&l](const Context& ctx) { updateStatistics(ctx, l); }));
  // The group admits no slash and the pattern has to match the whole path, so this route does not
  // take the /around requests.
  server.Get(R"(/v1/leaderboards/([A-Za-z0-9_]+))",
             api->route("board_top", Needs::Login, [raw = api.get()](const Context& ctx) { boardTop(ctx, *raw); }));
  server.Get(R"(/v1/leaderboards/([A-Za-z0-9_]+)/around)",
             api->route("board_around", Needs::Login, [&l](const Context& ctx) { boardAround(ctx, l); }));
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The server calls this for its own errors as well as for refusals from run. The latter
    // already have a body and must keep their code; only a bare status gets one here.
    if (!res.body.empty()) return;
    fail(res, res.status, res.status == 413 ? "body_too_large" : res.status == 404 ? "not_found" : "bad_request");
  });
  return api;
}

}  // namespace volley::server
