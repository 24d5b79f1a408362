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
  int poolSize = 16;                   // database connections of the server started here
  // Requests per second offered by all clients together, spread evenly over them (0: each client
  // sends its next request as soon as the last one is answered). With a rate, a request's time
  // counts from when it was due, so a server that falls behind shows in the latencies instead of
  // slowing the clients down unseen.
  double rate = 0;
};

// Prints a table to stdout; 0 when the run was made, 1 when it could not start.
int RunLoadTest(const LoadTestOptions& options);

}  // namespace volley::server
