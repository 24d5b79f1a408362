// volley-server: the online backend of Volley Arena (accounts, cloud data, statistics and boards)
// over PostgreSQL. Commands: serve (the default), migrate, loadtest.
#include <httplib.h>

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/Api.h"
#include "server/Database.h"
#include "server/LoadTest.h"
#include "server/ServerLog.h"

namespace {

using namespace volley::server;

// Turns the command line into one of three runs and an exit code: 0 for success, 1 when the work
// could not be set up or done, 2 for wrong usage. Options are first collected as plain text, then
// each command checks the ones it needs. Serving migrates the database, binds the socket and then
// blocks in the listen call, with one thread waiting for a stop signal and another looking after
// partitions. Both threads use the server or database by reference, so they are joined before
// those go away.
constexpr const char* Usage =
    "usage: volley-server [serve] [options]   serve the API\n"
    "       volley-server migrate             apply the schema migrations and stop\n"
    "       volley-server loadtest --players N --clients C --seconds S [--rate R] [--seed-players M]\n"
    "                                  [--pool P] [--url URL]\n"
    "                             R: requests per second offered by all clients (default 0: as fast\n"
    "                             as answered); latencies then count from when a request was due\n"
    "options:\n"
    "  --db URL              PostgreSQL connection (default: $VOLLEY_DB_URL; keep passwords there,\n"
    "                        not on the command line)\n"
    "  --listen ADDR         address to listen on (default 127.0.0.1)\n"
    "  --port N              port (default 8080; 0 picks a free one)\n"
    "  --port-file FILE      write the port listened on to FILE\n"
    "  --cert FILE --key FILE  serve HTTPS with this certificate and private key\n"
    "  --threads N           request threads, one per open connection (default 256)\n"
    "  --pool N              database connections at most (default 16)\n"
    "  --rate-address R,B    requests per second and burst per client address (default 100,200; 0: off)\n"
    "  --rate-token R,B      requests per second and burst per session (default 20,60; 0: off)\n"
    "  --session-hours H     session life (default 720)\n"
    "  --session-cache-seconds S  keep a session's account in memory S seconds (default 5; 0: off)\n"
    "  --board-cache-ms M    answer a board's first page from memory for M ms (default 1000; 0: off)\n"
    "  --quiet               no line per request (errors are still logged)\n";

// Option names are stored without their leading dashes and values as the raw text given; an absent
// key means the default applies.
struct Args {
  std::string command = "serve";
  std::map<std::string, std::string> options;
  bool quiet = false;
};

// The first argument is the command unless it starts with a dash. Apart from --quiet and help,
// each option takes the next argument as its value, whatever that looks like, and a repeated
// option keeps the last value. For example, `loadtest --players 500 --quiet` gives the command
// "loadtest", players "500" and quiet set.
bool parseArgs(int argc, char** argv, Args& out, std::string& why) {
  int i = 1;
  if (i < argc && argv[i][0] != '-') out.command = argv[i++];
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--quiet") {
      out.quiet = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      out.command = "help";
      return true;
    }
    if (a.rfind("--", 0) != 0 || i + 1 >= argc) {
      why = "unexpected argument: " + a;
      return false;
    }
    out.options[a.substr(2)] = argv[++i];
  }
  return true;
}

// An absent option yields the fallback without a range check. Otherwise the whole text must be a
// number within low to high, both included: "80a" fails because parsing stops before the end. On
// failure `out` may already hold the rejected number, so callers must not use it.
bool number(const Args& args, const char* name, long long fallback, long long low, long long high, long long& out,
            std::string& why) {
  const auto it = args.options.find(name);
  if (it == args.options.end()) {
    out = fallback;
    return true;
  }
  const std::string& t = it->second;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  if (ec != std::errc() || p != t.data() + t.size() || out < low || out > high) {
    why = std::string("--") + name + " wants a number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  return true;
}

// An absent option leaves both outputs as they were, which keeps the defaults of the caller's
// limits.
bool ratePair(const Args& args, const char* name, double& perSecond, double& burst, std::string& why) {
  const auto it = args.options.find(name);
  if (it == args.options.end()) return true;
  double r = 0, b = 0;
  char tail = 0;
  // The trailing %c catches leftover text: "20,60" converts two items and is accepted, "20,60x"
  // converts three and is refused.
  if (std::sscanf(it->second.c_str(), "%lf,%lf%c", &r, &b, &tail) != 2 || r < 0 || b < 0) {
    why = std::string("--") + name + " wants RATE,BURST";
    return false;
  }
  perSecond = r;
  burst = b;
  return true;
}

// --db wins over the environment, even when its value is empty. An empty result means that no
// database was given.
std::string databaseUrl(const Args& args) {
  if (const auto it = args.options.find("db"); it != args.options.end()) return it->second;
  const char* env = std::getenv("VOLLEY_DB_URL");
  return env ? env : "";
}

// Blocks SIGTERM and SIGINT in every thread made after this; one thread waits for them.
sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

int serve(const Args& args, const std::string& url) {
  std::string why;
  long long port = 0, threads = 0, pool = 0, sessionHours = 0, sessionCache = 0, boardCache = 0;
  ApiLimits limits;
  // The chain stops at the first option that fails, so `why` holds that option's message.
  if (!number(args, "port", 8080, 0, 65535, port, why) || !number(args, "threads", 256, 4, 4096, threads, why) ||
      !number(args, "pool", 16, 1, 1000, pool, why) ||
      !number(args, "session-hours", 720, 1, 24 * 365, sessionHours, why) ||
      !number(args, "session-cache-seconds", 5, 0, 3600, sessionCache, why) ||
      !number(args, "board-cache-ms", 1000, 0, 60'000, boardCache, why) ||
      !ratePair(args, "rate-address", limits.addressPerSecond, limits.addressBurst, why) ||
      !ratePair(args, "rate-token", limits.tokenPerSecond, limits.tokenBurst, why)) {
    std::fprintf(stderr, "volley-server: %s\n", why.c_str());
    return 2;
  }
  // The largest allowed value, 8760 hours, gives 31,536,000 seconds, which fits an int.
  limits.sessionSeconds = static_cast<int>(sessionHours * 3600);
  limits.sessionCacheSeconds = static_cast<int>(sessionCache);
  limits.boardCacheMs = static_cast<int>(boardCache);
  limits.logRequests = !args.quiet;
  const std::string listen = args.options.count("listen") ? args.options.at("listen") : "127.0.0.1";
  // Either option alone counts as asking for HTTPS, so half a pair is refused below instead of
  // being served as plain HTTP.
  const bool tls = args.options.count("cert") || args.options.count("key");
  if (tls && !(args.options.count("cert") && args.options.count("key"))) {
    std::fprintf(stderr, "volley-server: HTTPS needs both --cert and --key\n");
    return 2;
  }

  // Must come before anything that may start a thread, since threads inherit the mask. A thread
  // with these signals unblocked could receive one and end the process without the orderly stop. A
  // signal that arrives during setup stays pending until the stopper thread waits for it.
  const sigset_t signals = stopSignals();
  Database::Options dbOptions;
  dbOptions.url = url;
  dbOptions.poolSize = static_cast<int>(pool);
  Database db(dbOptions);
  try {
    db.Migrate();
  } catch (const std::exception&) {
    LogLine(LogLevel::Error, "migration_failed");
    return 1;
  }

  std::unique_ptr<httplib::Server> server;
  if (tls) {
    auto https = std::make_unique<httplib::SSLServer>(args.options.at("cert").c_str(), args.options.at("key").c_str());
    if (!https->is_valid()) {
      LogLine(LogLevel::Error, "tls_setup_failed");
      return 1;
    }
    server = std::move(https);
  } else {
    server = std::make_unique<httplib::Server>();
  }
  const auto poolThreads = static_cast<size_t>(threads);
  // The library takes ownership of the pool returned here.
  server->new_task_queue = [poolThreads] { return new httplib::ThreadPool(poolThreads); };
  server->set_keep_alive_max_count(10000);
  server->set_tcp_nodelay(true);
  server->set_keep_alive_timeout(10);
  server->set_read_timeout(10);
  server->set_write_timeout(10);
  // Held until serve returns. Being declared after the server and the database, this handle is
  // released before either of them.
  const std::shared_ptr<void> routes = RegisterApi(*server, db, limits);

  // The library listens with a backlog of 5, which drops new connections of a crowd arriving at
  // once; listening again on the bound socket raises it.
  std::atomic<int> listenSocket{-1};
  // Replaces the library's default socket options, and runs while the socket is being bound, which
  // is how its descriptor gets out for the second listen call. SO_REUSEADDR lets a restarted
  // server bind the port while old connections are still winding down.
  server->set_socket_options([&listenSocket](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket = sock;
  });
  int bound = static_cast<int>(port);
  // The two bind calls report differently: one returns the port picked, the other only success.
  // Both end up in `bound`, with -1 for failure.
  if (port == 0) {
    bound = server->bind_to_any_port(listen);
  } else if (!server->bind_to_port(listen, bound)) {
    bound = -1;
  }
  if (bound <= 0) {
    LogLine(LogLevel::Error, "listen_failed", {{"addr", listen}, {"port", port}});
    return 1;
  }
  ::listen(listenSocket.load(), 1024);
  if (const auto it = args.options.find("port-file"); it != args.options.end()) {
    // Written under a temporary name and then renamed, so a reader that polls for the file never
    // sees it empty or half written. The stream is a temporary object, closed at the end of its
    // statement and thus before the rename. By now the socket is listening, so clients may connect
    // as soon as the file appears.
    const std::string tmp = it->second + ".tmp";
    std::ofstream(tmp) << bound << "\n";
    std::rename(tmp.c_str(), it->second.c_str());
  }

  // sigwait takes the blocked signal as an ordinary return value, so logging and stopping run in a
  // normal thread, free of the limits on signal handlers.
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    LogLine(LogLevel::Info, "stopping", {{"signal", static_cast<long long>(signal)}});
    server->stop();
  });
  std::thread upkeep([&] {
    // Tomorrow's partitions exist before tomorrow; the loop ends with the server.
    for (int waited = 0; server->is_running() || waited == 0; ++waited) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      // True at 599, 1199 and so on: about every ten minutes, the first time some ten minutes
      // after the start. Sleeping one second at a time lets the thread notice a stopped server
      // quickly. A failed round is only logged, and the next one tries again.
      if (waited % 600 == 599) {
        try {
          db.MaintainPartitions();
        } catch (const std::exception&) {
          LogLine(LogLevel::Warning, "partition_upkeep_failed");
        }
      }
    }
  });
  LogLine(
      LogLevel::Info, "listening",
      {{"addr", listen}, {"port", static_cast<long long>(bound)}, {"tls", tls}, {"threads", threads}, {"pool", pool}});
  // Returns once stop() has been called and the requests in flight have been answered.
  server->listen_after_bind();
  pthread_kill(stopper.native_handle(), SIGTERM);  // ends the waiting thread if listen failed by itself
  // Both threads must be joined before the locals they capture are destroyed; destroying a
  // std::thread that is still joinable would also terminate the process.
  stopper.join();
  upkeep.join();
  LogLine(LogLevel::Info, "stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  std::string why;
  if (!parseArgs(argc, argv, args, why)) {
    std::fprintf(stderr, "volley-server: %s\n%s", why.c_str(), Usage);
    return 2;
  }
  if (args.command == "help") {
    std::fputs(Usage, stdout);
    return 0;
  }
  const std::string url = databaseUrl(args);
  // Only loadtest goes on without a database URL; it passes the empty text along in its options.
  if (args.command != "loadtest" && url.empty()) {
    std::fprintf(stderr, "volley-server: no database: give --db URL or set VOLLEY_DB_URL\n");
    return 2;
  }
  if (args.command == "serve") return serve(args, url);
  if (args.command == "migrate") {
    Database::Options o;
    o.url = url;
    Database db(o);
    try {
      const int version = db.Migrate();
      LogLine(LogLevel::Info, "migrated", {{"version", static_cast<long long>(version)}});
      return 0;
    } catch (const std::exception&) {
      LogLine(LogLevel::Error, "migration_failed");
      return 1;
    }
  }
  if (args.command == "loadtest") {
    LoadTestOptions o;
    o.databaseUrl = url;
    long long players = 0, clients = 0, seconds = 0, seed = 0, pool = 0, rate = 0;
    // The order matters: players is parsed first because its result is the fallback for
    // seed-players. With `--players 500` alone, 500 accounts are seeded as well, not the 0 that
    // LoadTestOptions starts with.
    if (!number(args, "players", 10000, 1, 10'000'000, players, why) ||
        !number(args, "clients", 50, 1, 1000, clients, why) || !number(args, "seconds", 10, 1, 600, seconds, why) ||
        !number(args, "seed-players", players, 0, 10'000'000, seed, why) ||
        !number(args, "pool", 16, 1, 1000, pool, why) || !number(args, "rate", 0, 0, 1'000'000, rate, why)) {
      std::fprintf(stderr, "volley-server: %s\n", why.c_str());
      return 2;
    }
    o.players = static_cast<int>(players);
    o.clients = static_cast<int>(clients);
    o.seconds = static_cast<int>(seconds);
    o.seedPlayers = static_cast<int>(seed);
    o.poolSize = static_cast<int>(pool);
    o.rate = static_cast<double>(rate);
    if (const auto it = args.options.find("url"); it != args.options.end()) o.targetUrl = it->second;
    return RunLoadTest(o);
  }
  std::fprintf(stderr, "volley-server: unknown command '%s'\n%s", args.command.c_str(), Usage);
  return 2;
}
