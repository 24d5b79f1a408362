// volley-server's boards: folding by rule, the three periods, top-N and around-me with real places.
#include <gtest/gtest.h>

#include <ctime>

#include "server/ServerTestSupport.h"

namespace volley::servertest {
namespace {

using BoardsTest = ServerTest;

json stats(std::initializer_list<std::pair<const char*, long long>> values) {
  json list = json::array();
  for (const auto& [name, value] : values) list.push_back({{"name", name}, {"value", value}});
  return {{"statistics", list}};
}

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
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(api->post("/v1/statistics", stats({{"GamePlayed", 1'000'000'000}}), me.token).status, 200);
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
  for (size_t i = 0; i < values.size(); ++i) {
    players.push_back(api->login("p" + std::to_string(i)));
    api->call("PUT", "/v1/name", json{{"name", "p" + std::to_string(i)}}.dump(), players.back().token);
    ASSERT_EQ(api->post("/v1/statistics", stats({{"Kills", values[i]}}), players.back().token).status, 200);
  }
  const auto newcomer = api->login("new");
  api->call("PUT", "/v1/name", R"({"name": "new"})", newcomer.token);

  using Places = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills?count=4", newcomer.token)),
            (Places{{"p0", 0}, {"p1", 1}, {"p2", 2}, {"p6", 3}}));
  EXPECT_EQ(placesOf(api->get("/v1/leaderboards/Kills?start=5&count=10", newcomer.token)),
            (Places{{"p4", 5}, {"p5", 6}}));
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
  EXPECT_EQ(sql("SELECT count(*) FROM stats WHERE name = 'Kills'")[0][0].as<int>(), 6)
      << "an all-time statistic is folded into all three periods";
  EXPECT_EQ(sql("SELECT count(*) FROM stats WHERE name = 'KillsDaily'")[0][0].as<int>(), 2);

  // Yesterday's values (a's) drop out of today's boards; all-time keeps them.
  sql("UPDATE stats SET period = period - 1 WHERE kind = 1 AND account_id = (SELECT min(id) FROM accounts)");
  // Its counts go with it, as if they had been yesterday's all along (its value 5: ranges 0).
  sql("UPDATE stat_hist SET period = period - 1 WHERE kind = 1 AND shard = (SELECT (min(id) % 8)::smallint FROM "
      "accounts) AND ((level = 0 AND key = 5) OR (level > 0 AND key = 0))");
  const Answer daily = api->get("/v1/leaderboards/KillsDaily", a.token);
  ASSERT_EQ(daily.body["entries"].size(), 1u);
  EXPECT_EQ(daily.body["entries"][0]["profile"]["account_id"], b.accountId);
  const Answer mine = api->get("/v1/leaderboards/KillsDaily/around?count=1", a.token);
  EXPECT_EQ(mine.body["entries"][0]["position"], 1);
  EXPECT_EQ(mine.body["entries"][0]["value"], 0);
  EXPECT_EQ(api->get("/v1/leaderboards/Kills", a.token).body["entries"][0]["profile"]["account_id"], a.accountId);
}

TEST_F(BoardsTest, PastDaysLeaveTheBoardsAndGoOnceTooOld) {
  const long long today = static_cast<long long>(std::time(nullptr)) / 86400;
  const auto day = [](long long d) { return "stats_daily_" + std::to_string(d); };
  for (const long long d : {today - 5, today - 40})
    sql("CREATE TABLE " + day(d) + " PARTITION OF stats_daily FOR VALUES FROM (" + std::to_string(d) + ") TO (" +
        std::to_string(d + 1) + ")");
  ASSERT_EQ(server.Stop(), 0);
  ASSERT_TRUE(server.Start(db->Url(), serverArgs())) << server.Log();  // the upkeep runs at start
  api = std::make_unique<Api>(server.Url());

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

  const auto me = api->login("dev");
  ASSERT_EQ(api->post("/v1/statistics", stats({{"KillsDaily", 4}}), me.token).status, 200);
  EXPECT_EQ(api->get("/v1/leaderboards/KillsDaily/around", me.token).body["entries"][0]["value"], 4);
}

}  // namespace
}  // namespace volley::servertest
