// volley-server's boards: folding by rule, the three periods, top-N and around-me with real places.
#include <gtest/gtest.h>

#include <ctime>

#include "server/ServerTestSupport.h"

namespace volley::servertest {
namespace {

using BoardsTest = ServerTest;

// Builds an upload body. The list starts as json::array(), so no values at all still gives []
// rather than null.
json stats(std::initializer_list<std::pair<const char*, long long>> values) {
  json list = json::array();
  for (const auto& [name, value] : values) list.push_back({{"name", name}, {"value", value}});
  return {{"statistics", list}};
}

// Reduces an answer to names and zero-based positions in the order sent. get<std::string> throws
// for a name that is not a string, so the tests that use it name their players first.
std::vector<std::pair<std::string, int>> placesOf(const Answer& a) {
  std::vector<std::pair<std::string, int>> out;
  for (const json& e : a.body["entries"])
    out.emplace_back(e["profile"]["display_name"].get<std::string>(), e["position"].get<int>());
  return out;
}

TEST_F(BoardsTest, UploadsFoldBySumMaxOrLastAndSumsSaturate) {
  const auto me = api->login("dev");
  ASSERT_EQ(api->post("/v1/statistics", stats({{"Kills", 5}, {"MaxKills", 7}, {"Weapon", 3}}), me.token).status, 200);
  ASSERT_EQ(api->post("/v1/statistics", stats({{"Kills", 4}, {"MaxKills", 2}, {"Weapon", 9}}), me.token).status, 200);
  // The third upload is the one that matters: two make 2'000'000'000, which still fits a signed
  // 32-bit integer, and the third would pass 2147483647, where the sum stops.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(api->post("/v1/statistics", stats({{"GamePlayed", 1'000'000'000}}), me.token).status, 200);
  // The only player is also the first entry, and its profile lists the other statistics as well as
  // the board's own.
  const Answer top = api->get("/v1/leaderboards/Kills?count=1", me.token);
  std::map<std::string, int> held;
  for (const json& s : top.body["entries"][0]["profile"]["statistics"]) held[s["name"]] = s["value"];
  EXPECT_EQ(held["Kills"], 9);
  EXPECT_EQ(held["MaxKills"], 7);
  EXPECT_EQ(held["Weapon"], 9);
  EXPECT_EQ(held["GamePlayed"], 2147483647);
}

TEST_F(BoardsTest, PlacesAreRealInTopAndAroundAndEqualValuesRankByWhoReachedThemFirst) {
  std::vector<Api::Login> players;
  // Values 50, 40, 40, 30, 20, 10, 40 in upload order: the later 40 ranks after the earlier ones.
  const std::vector<int> values = {50, 40, 40, 30, 20, 10, 40};
  // The players upload one after another, so the loop order decides between equal values: the
  // board reads p0, p1, p2, p6, p3, p4, p5 at places 0 to 6.
  for (size_t i = 0; i < values.size(); ++i) {
    players.push_back(api->login("p" + std::to_string(i)));
    api->call("PUT", "/v1/name", json{{"name", "p" + std::to_string(i)}}.dump(), players.back().token);
    ASSERT_EQ(api->post("/v1/statistics", stats({{"Kills", values[i]}}), players.back().token).status, 200);
  }
  // Has a name but no value, so it is missing from the top list and appears when the board is
  // asked for around itself.
  const auto newcomer = api->login("new");
  api->call("PUT", "/v1/name", R"({"name": "new"})", newcomer.token);

  using Places = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills?count=4", newcomer.token)),
            (Places{{"p0", 0}, {"p1", 1}, {"p2", 2}, {"p6", 3}}));
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills?start=5&count=10", newcomer.token)),
            (Places{{"p4", 5}, {"p5", 6}}));
  // A window of 3 puts the player in the middle, 3 to 5 for p3 on place 4. At either end it is
  // shifted, not cut: p0 still gets three entries, and p5 on place 6 gets 4 to 6.
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills/around?count=3", players[3].token)),
            (Places{{"p6", 3}, {"p3", 4}, {"p4", 5}}));
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills/around?count=3", players[0].token)),
            (Places{{"p0", 0}, {"p1", 1}, {"p2", 2}}))
      << "the window stays on the board";
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills/around?count=3", players[5].token)),
            (Places{{"p3", 4}, {"p4", 5}, {"p5", 6}}));
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills/around?count=1", players[6].token)), (Places{{"p6", 3}}));
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills/around?count=3", newcomer.token)),
            (Places{{"p4", 5}, {"p5", 6}, {"new", 7}}))
      << "a player without a value stands last with 0";

  // Raising a value moves the player past those it now beats; an unchanged upload keeps its place.
  ASSERT_EQ(api->post("/v1/statistics", stats({{"Kills", 15}}), players[5].token).status, 200);  // 25
  // Adding 0 leaves p1 at 40. If the upload renewed the time at which the value was reached, p1
  // would fall behind p2 and p6 to place 3.
  ASSERT_EQ(api->post("/v1/statistics", stats({{"Kills", 0}}), players[1].token).status, 200);
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills/around?count=1", players[5].token)), (Places{{"p5", 5}}));
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills/around?count=1", players[1].token)), (Places{{"p1", 1}}));
}

TEST_F(BoardsTest, DailyAndWeeklyBoardsHoldOnlyTheirPeriodAndBaseStatisticsFeedAllThree) {
  const auto a = api->login("a");
  const auto b = api->login("b");
  ASSERT_EQ(api->post("/v1/statistics", stats({{"Kills", 5}, {"KillsDaily", 5}}), a.token).status, 200);
  ASSERT_EQ(api->post("/v1/statistics", stats({{"Kills", 3}, {"KillsDaily", 3}}), b.token).status, 200);
  EXPECT_EQ(api->get("/v1/leaderboards/KillsDaily", a.token).body["entries"].size(), 2u);
  EXPECT_EQ(api->get("/v1/leaderboards/Kills?period=weekly", a.token).body["entries"][0]["value"], 5);
  // Two players times three periods make 6 rows; KillsDaily feeds its own period alone and makes
  // 2.
  EXPECT_EQ(sql("SELECT count(*) FROM stats WHERE name = 'Kills'")[0][0].as<int>(), 6)
      << "an all-time statistic is folded into all three periods";
  EXPECT_EQ(sql("SELECT count(*) FROM stats WHERE name = 'KillsDaily'")[0][0].as<int>(), 2);

  // Yesterday's values (a's) drop out of today's boards; all-time keeps them.
  sql("UPDATE stats SET period = period - 1 WHERE kind = 1 AND account_id = (SELECT min(id) FROM accounts)");
  // Its counts leave today's boards with it (its value 5: ranges 0). A count row's shard is the
  // writing connection's, so one count a level is taken from whichever shard holds it.
  sql("WITH one AS (SELECT DISTINCT ON (level) ctid FROM stat_hist WHERE kind = 1 AND name = 'KillsDaily' "
      "AND ((level = 0 AND key = 5) OR (level > 0 AND key = 0)) AND n > 0 ORDER BY level, shard) "
      "UPDATE stat_hist SET n = n - 1 WHERE ctid IN (SELECT ctid FROM one)");
  const Answer daily = api->get("/v1/leaderboards/KillsDaily", a.token);
  ASSERT_EQ(daily.body["entries"].size(), 1u);
  EXPECT_EQ(daily.body["entries"][0]["profile"]["account_id"], b.accountId);
  // For today a now counts as a player without a value: b alone stands above, which gives place 1
  // and value 0.
  const Answer mine = api->get("/v1/leaderboards/KillsDaily/around?count=1", a.token);
  EXPECT_EQ(mine.body["entries"][0]["position"], 1);
  EXPECT_EQ(mine.body["entries"][0]["value"], 0);
  EXPECT_EQ(api->get("/v1/leaderboards/Kills", a.token).body["entries"][0]["profile"]["account_id"], a.accountId);
}

// Each pooled connection writes its own count shard, so a player's -1 and +1 for one change can
// land in different shards and a shard's count can go below zero: only the sums may matter.
TEST_F(BoardsTest, CountsWrittenFromAnyShardSumToTheBoardAcrossRangeBounds) {
  std::vector<Api::Login> players;
  std::vector<long long> ids;
  const std::vector<int> first = {30, 31, 1000, 5};
  for (size_t i = 0; i < first.size(); ++i) {
    players.push_back(api->login("s" + std::to_string(i)));
    api->call("PUT", "/v1/name", json{{"name", "s" + std::to_string(i)}}.dump(), players.back().token);
    ASSERT_EQ(api->post("/v1/statistics", stats({{"Kills", first[i]}}), players.back().token).status, 200);
    // fold_statistics is called with the internal id, while the API answers the public one.
    ids.push_back(
        sql("SELECT id FROM accounts WHERE public_id = '" + players.back().accountId + "'")[0][0].as<long long>());
  }
  // The day and week are read from rows the server has just written, so the calls below fold into
  // the same periods.
  const std::string day = sql("SELECT period FROM stats WHERE kind = 1 LIMIT 1")[0][0].c_str();
  const std::string week = sql("SELECT period FROM stats WHERE kind = 2 LIMIT 1")[0][0].c_str();
  // {player, kills added, shard}: inside a range, across a 32-range bound, across a 1 024 one.
  const struct {
    size_t player;
    int add;
    int shard;
  } uploads[] = {{3, 1, 5}, {1, 2, 9}, {0, 994, 2}, {3, 1, 15}, {2, 0, 0}, {1, 0, 9}};
  // SET LOCAL lasts for one transaction, so it travels in one call with the SELECT that needs it.
  // The values end as 30 + 994 = 1024, 31 + 2 + 0 = 33, 1000 + 0 = 1000 and 5 + 1 + 1 = 7. Going
  // from 31 to 33 leaves the range 0 to 31, and from 30 to 1024 leaves 0 to 1023 as well.
  for (const auto& u : uploads)
    sql("SET LOCAL volley.count_shard = " + std::to_string(u.shard) + "; SELECT fold_statistics(" +
        std::to_string(ids[u.player]) + ", '[{\"n\": \"Kills\", \"v\": " + std::to_string(u.add) +
        ", \"a\": 1, \"r\": 0}]', " + day + ", " + week + ")");

  const std::string board = "kind = 0 AND period = 0 AND name = 'Kills'";
  const auto rows = [&](const std::string& q) {
    std::vector<std::string> out;
    for (const auto& r : sql(q)) out.push_back(r[0].as<std::string>());
    return out;
  };
  // Level l groups values by value >> (5 * l), so 33 counts under key 33 at level 0, key 1 at
  // level 1 and key 0 above. The left side sums over the shards and drops sums of 0, such as that
  // of the abandoned value 31; the right side counts the same groups straight from stats.
  EXPECT_EQ(rows("SELECT level || ':' || key || '=' || sum(n) FROM stat_hist WHERE " + board +
                 " GROUP BY level, key HAVING sum(n) <> 0 ORDER BY level, key"),
            rows("SELECT l || ':' || (value >> (5 * l)) || '=' || count(*) FROM stats CROSS JOIN generate_series(0, 6) "
                 "AS l WHERE " +
                 board + " GROUP BY l, value >> (5 * l) ORDER BY l, value >> (5 * l)"))
      << "every level's counts are the board's, whichever shards wrote them";
  using Places = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills/around?count=4", players[3].token)),
            (Places{{"s0", 0}, {"s2", 1}, {"s1", 2}, {"s3", 3}}));
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills/around?count=1", players[1].token)), (Places{{"s1", 2}}));
}

TEST_F(BoardsTest, PastDaysLeaveTheBoardsAndGoOnceTooOld) {
  // Days are numbered from the Unix epoch in UTC, and the number is part of the partition's name.
  const long long today = static_cast<long long>(std::time(nullptr)) / 86400;
  const auto day = [](long long d) { return "stats_daily_" + std::to_string(d); };
  // The upper bound of a range partition is exclusive, so d to d + 1 holds the single day d. The
  // two days lie on either side of the age at which a table is dropped.
  for (const long long d : {today - 5, today - 40})
    sql("CREATE TABLE " + day(d) + " PARTITION OF stats_daily FOR VALUES FROM (" + std::to_string(d) + ") TO (" +
        std::to_string(d + 1) + ")");
  // The server is restarted on the same database so that its upkeep meets the two old tables.
  ASSERT_EQ(server.Stop(), 0);
  ASSERT_TRUE(server.Start(db->Url(), serverArgs())) << server.Log();  // the upkeep runs at start
  api = std::make_unique<Api>(server.Url());

  // pg_inherits has a row for a partition as long as it is attached. A detached table loses that
  // row but stays in pg_class, which is where exists looks.
  const auto attached = [&](const std::string& table) {
    return sql("SELECT count(*) FROM pg_inherits i JOIN pg_class c ON c.oid = i.inhrelid WHERE c.relname = '" + table +
               "'")[0][0]
               .as<int>() == 1;
  };
  const auto exists = [&](const std::string& table) {
    return sql("SELECT count(*) FROM pg_class WHERE relname = '" + table + "'")[0][0].as<int>() == 1;
  };
  EXPECT_TRUE(attached(day(today)));
  EXPECT_TRUE(attached(day(today - 1))) << "an upload from just before midnight still lands";
  EXPECT_FALSE(attached(day(today - 5))) << "a past day is out of every board statement's way";
  EXPECT_TRUE(exists(day(today - 5))) << "and kept until it is too old";
  EXPECT_FALSE(exists(day(today - 40)));

  // After the upkeep a daily upload must still find a partition for today.
  const auto me = api->login("dev");
  ASSERT_EQ(api->post("/v1/statistics", stats({{"KillsDaily", 4}}), me.token).status, 200);
  EXPECT_EQ(api->get("/v1/leaderboards/KillsDaily/around", me.token).body["entries"][0]["value"], 4);
}

}  // namespace
}  // namespace volley::servertest
