// LoadTest: `volley-server loadtest`, the requests of many game sessions against one server on
// this machine, with throughput and latency percentiles per endpoint.
#pragma once

#include <string>

namespace volley::server {

struct LoadTestOptions {
  std::string databaseUrl;             // the server's database, also seeded directly
  std::string targetUrl;               // a server already running (loopback only); empty: one is started here
  int players = 10000;                 // accounts that play sessions (log in, save, upload, look at boards)
  int clients = 50;                    // sessions at once, one thread each
  int seconds = 10;                    // how long the sessions run
  int seedPlayers = 0;                 // accounts put straight into the boards beforehand (bulk, not requests)
  long long maxRequests = 20'000'000;  // stops earlier when reached
  int poolSize = 48;                   // database connections of the server started here
};

// Prints a table to stdout; 0 when the run was made, 1 when it could not start.
int RunLoadTest(const LoadTestOptions& options);

}  // namespace volley::server
