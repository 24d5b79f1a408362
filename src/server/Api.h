// Api: the /v1 HTTP JSON API of volley-server over the database, with its checks and limits.
#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace volley::server {

class Database;
class RateLimiter;

// Limits of one request; what goes past them is refused with 400 (413 for the body).
struct ApiLimits {
  size_t maxBodyBytes = 256 * 1024;
  size_t maxDeviceIdBytes = 128;
  size_t maxKeyBytes = 64;
  size_t maxValueBytes = 16 * 1024;
  size_t maxKeysPerAccount = 64;
  size_t maxKeysPerRequest = 32;
  size_t maxNameCharacters = 25;
  size_t maxStatisticsPerRequest = 32;
  long long maxStatisticValue = 1'000'000'000;  // values are 0 to this
  int maxBoardEntries = 100;
  int sessionSeconds = 30 * 24 * 3600;
  double addressPerSecond = 100;  // requests per client address (0: no limit)
  double addressBurst = 200;
  double tokenPerSecond = 20;  // requests per session token (0: no limit)
  double tokenBurst = 60;
  bool logRequests = true;
  // A session's account is kept in memory this long after it was read (0: read every time), so
  // an expired or revoked session may still work that long.
  int sessionCacheSeconds = 5;
  // The first page of a board is answered from memory this long (0: never), so a board seen by
  // many players at once costs one query; it may then be that much behind.
  int boardCacheMs = 1000;
};

// Registers every route on `server`. The routes use what the answer holds, so keep it (and the
// database) until the server has stopped.
std::shared_ptr<void> RegisterApi(httplib::Server& server, Database& db, const ApiLimits& limits);

}  // namespace volley::server
