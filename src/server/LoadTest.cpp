// LoadTest: seeds the boards in bulk, starts a server (unless one is given), plays sessions from
// many threads for a bounded time and prints what it measured.
#include "server/LoadTest.h"

#include <httplib.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "server/Api.h"
#include "server/Database.h"
#include "server/ServerLog.h"

namespace volley::server {

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// The values index the arrays in Samples and endpointNames, so a new endpoint goes before
// EndpointCount and its name at the same place in the list below.
enum Endpoint { Login, Load, Save, Statistics, Top20, Around, Time, EndpointCount };
constexpr std::array<const char*, EndpointCount> endpointNames = {"login", "data_get", "save", "statistics",
                                                                  "top20", "around",   "time"};

// One client thread writes each of these without a lock. They are merged only after the threads
// have been joined.
struct Samples {
  std::vector<float> ms[EndpointCount];
  long long errors[EndpointCount] = {};
};

bool loopbackHost(const std::string& url) {
  // scheme://host[:port]
  const size_t start = url.find("://");
  if (start == std::string::npos) return false;
  std::string host = url.substr(start + 3);
  host = host.substr(0, host.find('/'));
  // An IPv6 address has colons of its own, so the bracketed form must be tested before the port is
  // cut off at the first colon.
  if (!host.empty() && host[0] == '[') return host.rfind("[::1]", 0) == 0;
  host = host.substr(0, host.find(':'));
  return host == "localhost" || host.rfind("127.", 0) == 0;
}

// Accounts "seed:N" straight into three boards (all-time kills, today's kills, this week's best
// score), with the value counts the places are read from. Skips what an earlier run seeded.
void seed(const std::string& url, int count) {
  if (count <= 0) return;
  pqxx::connection c(url);
  pqxx::work w(c);
  // Seeded accounts are numbered from 1, so their count is also the last number used: with 1000
  // there and 5000 asked for, 1001 to 5000 are added.
  const long long have = w.exec("SELECT count(*) FROM accounts WHERE device_hash LIKE 'seed:%'")[0][0].as<long long>();
  if (have >= count) {
    std::printf("seed: %lld board players already there\n", have);
    return;
  }
  const auto started = Clock::now();
  const int day = UtcDayOf(static_cast<long long>(std::time(nullptr)));
  const int week = IsoWeekOfDay(day);
  w.exec_params(
      "INSERT INTO accounts (public_id, device_hash, display_name, country) "
      "SELECT 'seed' || lpad(g::text, 12, '0'), 'seed:' || g, 'Player#' || g, 'DE' "
      "FROM generate_series($1::bigint, $2::bigint) AS g",
      have + 1, static_cast<long long>(count));
  // A skewed spread, as real boards have: most players low, a few far ahead.
  const auto board = [&](int kind, int period, const char* name, int scale) {
    // Squaring the random number puts half the players below a quarter of the scale: 12500 of
    // 50000 for Kills. The select runs over all seeded accounts, and those already on the board
    // keep their row through ON CONFLICT.
    w.exec_params(
        "INSERT INTO stats (kind, period, name, account_id, value, rk) "
        "SELECT $1, $2, $3, a.id, (power(random(), 2) * $4)::integer, -nextval('stat_reached') "
        "FROM accounts a WHERE a.device_hash LIKE 'seed:%' ON CONFLICT DO NOTHING",
        kind, period, name, scale);
  };
  board(0, 0, "Kills", 50000);
  board(1, day, "KillsDaily", 300);
  board(2, week, "BestScoreWeekly", 20000);
  // The insert below counts every row of the boards, not just the new ones, so the old counts have
  // to go first.
  w.exec("DELETE FROM stat_hist WHERE name IN ('Kills', 'KillsDaily', 'BestScoreWeekly')");
  // Each level groups values 32 times more coarsely than the one before. A value of 12500 is
  // counted under key 12500 at level 0, 390 at level 1, 12 at level 2 and 0 from level 3 on. The
  // count of a key is spread over shards 0 to 7 by account, so its total is the sum over them.
  w.exec_params(
      "INSERT INTO stat_hist (kind, period, name, level, key, shard, n) "
      "SELECT kind, period, name, l.level, value >> (5 * l.level), "
      "(account_id % 8)::smallint, count(*) FROM stats "
      "CROSS JOIN generate_series(0, 6) AS l (level) "
      "WHERE (kind = 0 AND period = 0 AND name = 'Kills') OR (kind = 1 AND period = $1 AND name = 'KillsDaily') "
      "OR (kind = 2 AND period = $2 AND name = 'BestScoreWeekly') GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6",
      day, week);
  // Accounts, board rows and counts appear together. The commit must also come before the VACUUM,
  // which PostgreSQL refuses inside a transaction block.
  w.commit();
  // Sets the visibility map too, so counts over the board index need not visit the table.
  pqxx::nontransaction(c).exec("VACUUM ANALYZE");
  std::printf("seed: %d board players in %.1f s\n", count,
              std::chrono::duration<double>(Clock::now() - started).count());
}

// Reorders v, but only partly sorts it, which is enough to put the wanted element in place. Ten
// samples at 0.95 give 9.5, so index 9, the largest. An endpoint without samples shows 0.
double percentile(std::vector<float>& v, double p) {
  if (v.empty()) return 0;
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
  return v[i];
}

}  // namespace

// Returns 1 when the set-up fails and 0 once the run is over, even if requests failed; those
// appear only in the errors column.
int RunLoadTest(const LoadTestOptions& o) {
  SetLogLevel(LogLevel::Warning);
  if (!o.targetUrl.empty() && !loopbackHost(o.targetUrl)) {
    std::fprintf(stderr, "loadtest: only servers on this machine (127.0.0.0/8, localhost, [::1]) are targets\n");
    return 1;
  }
  // A server started here needs the database, and so does seeding. This check also guarantees that
  // db is set where RegisterApi dereferences it.
  if (o.databaseUrl.empty() && (o.targetUrl.empty() || o.seedPlayers > 0)) {
    std::fprintf(stderr, "loadtest: give --db URL or set VOLLEY_DB_URL\n");
    return 1;
  }

  // Destruction runs in reverse order: routes first, then the thread, the server and last the
  // database, which so outlives the server using it.
  std::unique_ptr<Database> db;
  std::unique_ptr<httplib::Server> server;
  std::thread serverThread;
  std::shared_ptr<void> routes;
  std::string url = o.targetUrl;
  try {
    if (!o.databaseUrl.empty()) {
      Database::Options dbo;
      dbo.url = o.databaseUrl;
      dbo.poolSize = o.poolSize;
      db = std::make_unique<Database>(dbo);
      // The tables must exist before seed() fills them over a connection of its own, outside the
      // pool.
      db->Migrate();
      seed(o.databaseUrl, o.seedPlayers);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "loadtest: database: %s\n", e.what());
    return 1;
  }
  if (url.empty()) {
    // Every simulated client comes from 127.0.0.1, so the per-address limit is off here; the
    // per-session one stays, set for a client that plays far faster than a person.
    ApiLimits limits;
    limits.addressPerSecond = 0;
    limits.tokenPerSecond = 1000;
    limits.tokenBurst = 1000;
    limits.logRequests = false;
    server = std::make_unique<httplib::Server>();
    // The library keeps a worker on a connection for as long as it stays open, so each client
    // needs its own: 64 clients get 80 threads. With fewer, some clients would wait for others to
    // disconnect.
    const size_t threads = static_cast<size_t>(o.clients) + 16;
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server->set_keep_alive_max_count(1'000'000);
    server->set_tcp_nodelay(true);
    server->set_keep_alive_timeout(30);
    routes = RegisterApi(*server, *db, limits);
    int listenSocket = -1;
    // The library calls this while binding, which is how the listening socket becomes known for
    // the second listen() call below.
    server->set_socket_options([&listenSocket](int sock) { listenSocket = sock; });
    const int port = server->bind_to_any_port("127.0.0.1");
    if (port > 0) ::listen(listenSocket, 1024);  // the library's backlog of 5 drops a crowd
    if (port <= 0) {
      std::fprintf(stderr, "loadtest: cannot listen on 127.0.0.1\n");
      return 1;
    }
    url = "http://127.0.0.1:" + std::to_string(port);
    // The port is already bound and listening, so clients may connect before this thread starts
    // accepting; they wait in the backlog.
    serverThread = std::thread([&] { server->listen_after_bind(); });
  }

  std::printf("loadtest: %d players, %d clients, %d s against %s, %s\n", o.players, o.clients, o.seconds, url.c_str(),
              o.rate > 0 ? ("offering " + std::to_string(static_cast<long long>(o.rate)) + " req/s").c_str()
                         : "each client as fast as it is answered");
  // Shared by all clients but tested only between sessions. The total can therefore pass
  // maxRequests by up to one session per client: 3 requests and 10 matches of 4, so 43.
  std::atomic<long long> sent{0};
  // Sized before the threads start, because each keeps a reference to its element and growing the
  // vector would invalidate it.
  std::vector<Samples> samples(static_cast<size_t>(o.clients));
  const auto started = Clock::now();
  const auto deadline = started + std::chrono::seconds(o.seconds);
  std::vector<std::thread> clients;
  for (int c = 0; c < o.clients; ++c) {
    clients.emplace_back([&, c] {
      Samples& s = samples[static_cast<size_t>(c)];
      httplib::Client cli(url);
      cli.set_keep_alive(true);
      cli.set_tcp_nodelay(true);
      cli.set_connection_timeout(5);
      cli.set_read_timeout(10);
      // A fixed seed per client, so each draws the same sequence in every run.
      std::mt19937 rng(static_cast<uint32_t>(c) * 7919u + 1u);
      // Paced clients start spread over one interval so that they do not send in lockstep.
      const auto interval = o.rate > 0 ? std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(static_cast<double>(o.clients) / o.rate))
                                       : Clock::duration::zero();
      // With 100 clients at 50 requests a second the interval is 2 s, and client 25 starts after
      // 0.5 s.
      Clock::time_point due = started + interval * c / o.clients;
      const auto timed = [&](Endpoint e, auto&& call) -> httplib::Result {
        Clock::time_point t0 = Clock::now();
        if (o.rate > 0) {
          std::this_thread::sleep_until(due);
          // Paced requests are timed from when they were due, not sent, so that a slow server
          // cannot hide its queue. If an answer takes 3 s at an interval of 2 s, the next request
          // leaves 1 s late and that second counts in its time.
          t0 = due;
          // Adding to the due time rather than to the present lets a late client catch up with the
          // offered rate.
          due += interval;
        }
        httplib::Result r = call();
        // Failed and timed-out requests are recorded too, so they count in the percentiles as well
        // as in the errors.
        s.ms[e].push_back(std::chrono::duration<float, std::milli>(Clock::now() - t0).count());
        if (!r || r->status != 200) ++s.errors[e];
        ++sent;
        return r;
      };
      // One session after another: log in as one of the players, load, then a match loop.
      for (int session = 0; Clock::now() < deadline && sent < o.maxRequests; ++session) {
        // With 4 clients and 10 players, client 1 plays 1, 5, 9, then 3. The product is computed
        // in 64 bits so that a long run does not overflow.
        const int player = static_cast<int>((static_cast<long long>(session) * o.clients + c) % o.players);
        const std::string device = "load:" + std::to_string(player);
        httplib::Result r = timed(Login, [&] {
          return cli.Post("/v1/login", json{{"device_id", device}}.dump(), "application/json");
        });
        if (!r || r->status != 200) continue;
        // Parsing without exceptions matters here: one escaping a client thread would end the
        // whole program.
        const json answer = json::parse(r->body, nullptr, false);
        if (answer.is_discarded()) continue;
        const httplib::Headers auth = {{"Authorization", "Bearer " + answer.value("token", "")}};
        // The version last known for NewBalance goes out with each save and is replaced by the one
        // in the answer. It stays 0 if the player has no such entry, and a failed save leaves it
        // unchanged.
        long long version = 0;
        if (httplib::Result d = timed(Load, [&] { return cli.Get("/v1/data", auth); }); d && d->status == 200) {
          const json data = json::parse(d->body, nullptr, false);
          if (!data.is_discarded() && data["data"].contains("NewBalance"))
            version = data["data"]["NewBalance"].value("version", 0LL);
        }
        timed(Time, [&] { return cli.Get("/v1/time"); });
        for (int match = 0; match < 10 && Clock::now() < deadline; ++match) {
          const int kills = static_cast<int>(rng() % 12);
          timed(Statistics, [&] {
            return cli.Post("/v1/statistics", auth,
                            json{{"statistics",
                                  {{{"name", "Kills"}, {"value", kills}},
                                   {{"name", "KillsDaily"}, {"value", kills}},
                                   {{"name", "BestScoreWeekly"}, {"value", kills * 137}},
                                   {{"name", "GamePlayed"}, {"value", 1}}}}}
                                .dump(),
                            "application/json");
          });
          // The balance is JSON text sent as a string value, not as a nested object.
          const std::string balance =
              "{\"v\":" + std::to_string(version + 1) + ",\"cs\":" + std::to_string(rng() % 100000) + "}";
          httplib::Result saved = timed(Save, [&] {
            return cli.Post("/v1/data", auth,
                            json{{"set", {{"NewBalance", {{"value", balance}, {"version", version}}}}}}.dump(),
                            "application/json");
          });
          if (saved && saved->status == 200) {
            const json v = json::parse(saved->body, nullptr, false);
            if (!v.is_discarded()) version = v["versions"].value("NewBalance", version);
          }
          static constexpr const char* boards[] = {"Kills", "KillsDaily", "BestScoreWeekly"};
          const std::string board = boards[rng() % 3];
          timed(Top20, [&] { return cli.Get("/v1/leaderboards/" + board + "?count=20", auth); });
          timed(Around, [&] { return cli.Get("/v1/leaderboards/" + board + "/around?count=1", auth); });
        }
      }
    });
  }
  // The threads use locals of this function by reference, and their samples may be read only after
  // they end.
  for (std::thread& t : clients) t.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
  if (server) {
    // Stopping makes listen_after_bind() return; without it the join would wait forever.
    server->stop();
    serverThread.join();
  }

  std::printf("%-11s %9s %7s %9s %8s %8s %8s\n", "endpoint", "requests", "errors", "req/s", "p50 ms", "p95 ms",
              "p99 ms");
  long long total = 0, errors = 0;
  for (int e = 0; e < EndpointCount; ++e) {
    std::vector<float> all;
    long long failed = 0;
    for (Samples& s : samples) {
      all.insert(all.end(), s.ms[e].begin(), s.ms[e].end());
      failed += s.errors[e];
    }
    // Requests are counted by their samples, so the rates include failed ones.
    total += static_cast<long long>(all.size());
    errors += failed;
    const double count = static_cast<double>(all.size());
    const double p50 = percentile(all, 0.50), p95 = percentile(all, 0.95), p99 = percentile(all, 0.99);
    std::printf("%-11s %9.0f %7lld %9.0f %8.2f %8.2f %8.2f\n", endpointNames[static_cast<size_t>(e)], count, failed,
                count / elapsed, p50, p95, p99);
  }
  std::printf("overall     %9lld %7lld %9.0f   in %.1f s\n", total, errors, static_cast<double>(total) / elapsed,
              elapsed);
  return 0;
}

}  // namespace volley::server
