// volley-server under faults: killed in the middle of saves, and its database going away.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>

#include "server/ServerTestSupport.h"

namespace volley::servertest {
namespace {

using FaultsTest = ServerTest;

// Puts a real server process through two failures and checks what clients see afterwards. The
// first test kills the fixture's server while eight threads save, restarts it on the same scratch
// database and reads each player back with the old token. The second builds its own cluster and
// server, then runs the cluster script through start, stop, resume and destroy in that order, with
// requests in between.
TEST_F(FaultsTest, AServerKilledInTheMiddleOfSavesLeavesEveryKeyOldOrNew) {
  constexpr int Players = 8;
  std::vector<std::string> tokens;
  for (int p = 0; p < Players; ++p) {
    tokens.push_back(api->login("player" + std::to_string(p)).token);
    ASSERT_EQ(api->post("/v1/data", {{"set", {{"a", {{"value", "gen0"}}}, {"b", {{"value", "gen0"}}}}}}, tokens.back())
                  .status,
              200);
  }
  // Each save writes both keys with one generation; a torn save would leave them apart.
  std::atomic<bool> stop{false};
  // Counts the saves answered with 200 across all threads, so the kill comes only once traffic is
  // really flowing.
  std::atomic<int> accepted{0};
  std::vector<std::thread> savers;
  for (int p = 0; p < Players; ++p) {
    savers.emplace_back([&, p] {
      // One client per thread lets the saves of different players overlap, each over its own
      // connection.
      Api mine(server.Url());
      const std::string big(8000, static_cast<char>('a' + p));
      for (int gen = 1; !stop && gen < 100000; ++gen) {
        // The generation comes first and 8000 copies of the player's letter follow, so each save
        // carries about 16 kB.
        const std::string v = "gen" + std::to_string(gen) + big;
        const Answer a = mine.post("/v1/data", {{"set", {{"a", {{"value", v}}}, {"b", {{"value", v}}}}}},
                                   tokens[static_cast<size_t>(p)]);
        if (a.status == 200) ++accepted;
        // Api::call returns a default Answer, status 0, when no HTTP response arrived.
        if (a.status == 0) break;  // the server is gone
      }
    });
  }
  // Waits at most 6000 x 5 ms, about 30 s, for 200 accepted saves.
  for (int waited = 0; accepted < 200 && waited < 6000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Remembered here but asserted only after the joins: a failed ASSERT returns at once, and
  // destroying a joinable std::thread terminates the whole program.
  const bool going = accepted >= 200;
  server.Kill();
  stop = true;
  for (std::thread& t : savers) t.join();
  ASSERT_TRUE(going) << "the saves did not get going";

  ASSERT_TRUE(server.Start(db->Url(), serverArgs())) << server.Log();
  // The restarted server picks a free port again, so the old client's URL may no longer fit.
  Api again(server.Url());
  for (int p = 0; p < Players; ++p) {
    const Answer d = again.get("/v1/data", tokens[static_cast<size_t>(p)]);
    ASSERT_EQ(d.status, 200) << "sessions outlive the server process";
    EXPECT_EQ(d.body["data"]["a"]["value"], d.body["data"]["b"]["value"]) << "player " << p;
    EXPECT_EQ(d.body["data"]["a"]["version"], d.body["data"]["b"]["version"]) << "player " << p;
    // rfind with position 0 matches only at the start, so gen0 and any later generation both pass.
    EXPECT_EQ(d.body["data"]["a"]["value"].get<std::string>().rfind("gen", 0), 0u);
  }
}

// Its own cluster: stopping PostgreSQL must not disturb the tests that share the common one.
TEST(DatabaseOutageTest, WhileTheDatabaseIsDownRequestsGet503AndSucceedAfterWithoutARestart) {
  if (clusterUrl().empty()) GTEST_SKIP() << "no PostgreSQL cluster: PostgreSQL binaries not found";
  // mkdtemp writes the chosen name over the X's, hence a writable array.
  char pattern[] = "/tmp/volley-outage.XXXXXX";
  const std::string base = mkdtemp(pattern);
  chmod(base.c_str(), 0755);  // the cluster's unprivileged user must reach it
  const std::string dir = base + "/pg";
  const std::string script = std::string("bash ") + VOLLEY_PG_CLUSTER_SCRIPT + " ";
  ASSERT_EQ(std::system((script + "start " + dir).c_str()), 0);
  ServerProcess server;
  ASSERT_TRUE(server.Start(clusterUrl(dir), {"--rate-token", "0,0", "--rate-address", "0,0"})) << server.Log();
  Api api(server.Url());
  const auto me = api.login("dev");
  ASSERT_EQ(api.post("/v1/data", {{"set", {{"k", {{"value", "before"}}}}}}, me.token).status, 200);

  ASSERT_EQ(std::system((script + "stop " + dir).c_str()), 0);
  EXPECT_EQ(api.get("/v1/health").status, 503);
  EXPECT_EQ(api.get("/v1/data", me.token).status, 503);
  EXPECT_EQ(api.post("/v1/data", {{"set", {{"k", {{"value", "during"}}}}}}, me.token).status, 503);
  EXPECT_EQ(api.post("/v1/login", {{"device_id", "other"}}).status, 503);
  EXPECT_EQ(api.get("/v1/time").status, 200) << "what needs no database still answers";

  ASSERT_EQ(std::system((script + "resume " + dir).c_str()), 0);
  int status = 0;
  // Allows 50 tries with 100 ms pauses for the server to reconnect by itself.
  for (int i = 0; i < 50 && status != 200; ++i) {
    status = api.get("/v1/health").status;
    if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(status, 200);
  const Answer d = api.get("/v1/data", me.token);
  ASSERT_EQ(d.status, 200);
  // The save of "during" was answered 503, so it must have left no trace.
  EXPECT_EQ(d.body["data"]["k"]["value"], "before");
  EXPECT_EQ(api.post("/v1/data", {{"set", {{"k", {{"value", "after"}}}}}}, me.token).status, 200);
  EXPECT_EQ(server.Stop(), 0) << server.Log();
  std::system((script + "destroy " + dir).c_str());
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace volley::servertest
