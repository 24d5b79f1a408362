// Analytics: every event's exact name, parameter keys in order and flush, the common parameters,
// the battle reports from the match's values, and failures that only log.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"
#include "services/ServicesTestSupport.h"

namespace volley::testing {
namespace {

// Calls the analytics operations one by one and inspects what reaches a recording sink: the name,
// the keys in order, the values by kind and the flush flag. The fixture publishes the service with
// that sink and keeps the shared list of sent events, which stays empty or unchanged when an event
// is refused. Later tests swap the sink for a failing one or a file one and count warnings
// instead, since a failure to send must not reach the game.
class AnalyticsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    sent = publishAnalytics();
    analytics = Core::Analytics;
  }
  Analytics* analytics = nullptr;
  std::shared_ptr<std::vector<RecordingSink::Sent>> sent;
};

TEST_F(AnalyticsTest, EveryOperationSendsItsEventWithItsKeysInOrder) {
  // Values stand in the order of the keys below: weapon "7", skin "3", battle count 42, armour,
  // two rings, then the five levels 3, 0, 2, 0, 1.
  const BattleLoadout loadout{"7", "3", 42, "armor_1", "none", "ring_2", 3, 0, 2, 0, 1};
  // Shared by the battle start and finish events, which both end with these eleven keys.
  const std::vector<std::string> loadoutKeys = {"weapon",      "skin",        "battle_count", "armor",
                                                "ring1",       "ring2",       "weapon_level", "skin_level",
                                                "armor_level", "ring1_level", "ring2_level"};
  // Takes head by value, so the caller's list stays as it was and the extended copy is returned.
  auto with = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  struct Case {
    std::function<void()> send;
    std::string name;
    std::vector<std::string> keys;  // without the common "ab_group"
    // True only for the tutorial step and the battle start; the other events may wait.
    bool flush;
  };
  const Case cases[] = {
      {[&] { analytics->TutorialStepEvent("3_fireStart"); },
       "tutorial",
       {"step_name", "time_from_session_start"},
       true},
      {[&] { analytics->SendDeathEvent(12); }, "death", {"arena_id"}, false},
      {[&] { analytics->SendVideoAdsRequest(true, "arena_heal", "rewarded"); },
       "video_ads_available",
       {"result", "ad_type", "placement", "connection"},
       false},
      {[&] { analytics->SendVideoAdsStartWatching("arena_heal", "rewarded", false); },
       "video_ads_started",
       {"ad_type", "placement", "connection", "result"},
       false},
      {[&] { analytics->SendVideoAdsWatched("arena_heal", "rewarded"); },
       "video_ads_watch",
       {"ad_type", "placement", "connection"},
       false},
      {[&] { analytics->RateUs("after_win", 4); }, "rate_us", {"show_reason", "rate_result"}, false},
      {[&] { analytics->DailyBonusEvent(2); }, "daily_reward_simple", {"reward_index"}, false},
      {[&] { analytics->DailyBonusAdvEvent(2); }, "daily_reward_ads", {"reward_index"}, false},
      {[&] { analytics->LoginEvent(); }, "login", {"version"}, false},
      {[&] { analytics->GetLevel(4); }, "get_level", {"level"}, false},
      {[&] { analytics->GameStarted("Arena", false, loadout); }, "player_battle_start",
       with({"game_mode", "online_mode"}, loadoutKeys), true},
      {[&] {
         // The four numbers are in the order of the keys time, ingame_level, kills and place, so
         // 61 is the time and 2 the place.
         analytics->GameFinished("IO", true, {61, 5, 7, 2}, loadout);
       },
       "player_battle_finish",
       with({"game_mode", "online_mode", "time", "ingame_level", "kills", "place"}, loadoutKeys), false},
      {[&] { analytics->GameLoaded("battleroyale"); }, "game_loaded", {"mode"}, false},
      {[&] { analytics->GameFailed(5); }, "game_failed", {"level", "type"}, false},
      {[&] { analytics->UnlockSkin(3, "chest", 4, 2); },
       "unlock_skin",
       {"skin_id", "source", "player_level", "total_skins_number"},
       false},
      {[&] { analytics->AddMoney("Hard", 50, "reward"); },
       "add_money",
       {"type", "number", "source", "player_level"},
       false},
      {[&] { analytics->SoftCurrency("upgrade", "w_7", -50); },
       "soft_currency",
       {"category", "item_id", "value"},
       false},
      {[&] { analytics->HardCurrency("reward", "offerwall", 2); },
       "hard_currency",
       {"category", "item_id", "value"},
       false},
      {[&] { analytics->SendSkillUpgrade("Haste", "Arena", false, 3, 42); },
       "skill_upgrade",
       {"skill_name", "game_mode", "online_mode", "ingame_level", "battle_count"},
       false},
      {[&] { analytics->SendArenaComplete(2, 1, 0); }, "arena_complete", {"arena_id", "world_id", "league_id"}, false},
      {[&] { analytics->OpenChest("chest_k1", "Key1", 1, "w", "Sword"); },
       "open_chest",
       {"name", "currency", "value", "itemType", "rewardItem"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before each call, so a size of 1 proves that the operation sent exactly one event.
    sent->clear();
    c.send();
    ASSERT_EQ(sent->size(), 1u);
    const auto& e = sent->front();
    EXPECT_EQ(e.name, c.name);
    // The common key comes last. No account_level is expected, because this test sets no source
    // for it.
    EXPECT_EQ(e.keys(), with(c.keys, {"ab_group"}));
    EXPECT_EQ(e.text("ab_group"), "release");
    EXPECT_EQ(e.flush, c.flush);
  }
}

// Booleans travel as the texts "True" and "False", while counts stay numbers and may be negative.
// The weapon is an id, so it stays text even when it looks like a number.
TEST_F(AnalyticsTest, ValuesAreSentAsTheirKindsWithBooleansAsTrueAndFalse) {
  analytics->GameFinished("IO", true, {61, 5, 7, 2}, {"7", "3", 42, "armor_1", "none", "none", 3, 0, 2, 0, 0});
  const auto& e = sent->back();
  EXPECT_EQ(e.text("game_mode"), "IO");
  EXPECT_EQ(e.text("online_mode"), "True");
  EXPECT_EQ(e.number("time"), 61);
  EXPECT_EQ(e.number("place"), 2);
  EXPECT_EQ(e.text("weapon"), "7");
  EXPECT_EQ(e.number("battle_count"), 42);
  EXPECT_EQ(e.text("ring1"), "none");
  analytics->SendSkillUpgrade("Haste", "Arena", false, 3, 42);
  EXPECT_EQ(sent->back().text("online_mode"), "False");
  analytics->SoftCurrency("upgrade", "w_7", -50);
  EXPECT_EQ(sent->back().number("value"), -50);
  analytics->SendVideoAdsRequest(false, "free_energy", "rewarded");
  EXPECT_EQ(sent->back().text("result"), "not_available");
  EXPECT_EQ(sent->back().number("connection"), -1) << "no advertising service: not yet known";
}

// Two halves are needed to pin the rule: 2.5 gives 2 and 3.5 gives 4. Rounding halves up would
// give 3 for the first, and truncating would give 3 for the second. Steps of 0.5 add up exactly in
// binary, so the sums really are halves.
TEST_F(AnalyticsTest, TheTutorialTimeIsTheSessionTimeRoundedHalvesToEven) {
  runFrames(5, 0.5f);  // 2.5 s
  analytics->TutorialStepEvent("1_moveStart");
  EXPECT_EQ(sent->back().number("time_from_session_start"), 2);
  runFrames(2, 0.5f);  // 3.5 s
  analytics->TutorialStepEvent("2_moveEnd");
  EXPECT_EQ(sent->back().number("time_from_session_start"), 4);
}

TEST_F(AnalyticsTest, TheProfileLevelIsAddedUnlessTheEventCarriesItsOwn) {
  analytics->GetLevel(2);
  EXPECT_FALSE(sent->back().params.Has("account_level")) << "no profile, no level";
  // An optional, so a source can also say that there is no profile yet.
  analytics->SetAccountLevelSource([] { return std::optional<int32_t>(6); });
  analytics->GetLevel(2);
  // The added level goes after the event's own keys and before ab_group.
  EXPECT_EQ(sent->back().keys(), (std::vector<std::string>{"level", "account_level", "ab_group"}));
  EXPECT_EQ(sent->back().number("account_level"), 6);
  // The event's own 1 wins over the 6 from the source.
  analytics->sendEvent("custom", {{"account_level", 1}});
  EXPECT_EQ(sent->back().number("account_level"), 1);
  analytics->AddMoney("Soft", 10, "reward");
  EXPECT_EQ(sent->back().number("player_level"), 6);
  // The level sent comes from the profile source, 6, and not from the argument 5.
  analytics->GameFailed(5);
  EXPECT_EQ(sent->back().number("level"), 6);
}

TEST_F(AnalyticsTest, TheMatchBattleReportsAreReadFromTheirValuesAndAMalformedOneIsRefused) {
  // Thirteen texts: mode and online flag, then the eleven loadout values in the usual key order.
  // Index 4 is the battle count "9", index 6 the first ring and index 11 that ring's level "4".
  const std::vector<std::string> start = {"Arena", "False", "24", "1", "9", "none", "ring_a",
                                          "none",  "2",     "0",  "0", "4", "0"};
  ASSERT_TRUE(analytics->SendBattleEvent("player_battle_start", start.data(), 13));
  EXPECT_EQ(sent->back().name, "player_battle_start");
  EXPECT_EQ(sent->back().number("battle_count"), 9);
  EXPECT_EQ(sent->back().text("ring1"), "ring_a");
  EXPECT_EQ(sent->back().number("ring1_level"), 4);

  // The match's order differs from the order of the event's keys: after mode and online flag come
  // in-game level 3, place 1, kills 5 and time 62.
  std::vector<std::string> finish = {"Arena", "False", "3", "1", "5", "62"};
  // Skips the mode and online flag of the start report and appends its eleven loadout values,
  // which makes 6 + 11 = 17.
  finish.insert(finish.end(), start.begin() + 2, start.end());
  ASSERT_TRUE(analytics->SendBattleEvent("player_battle_finish", finish.data(), 17));
  const auto& e = sent->back();
  EXPECT_EQ(e.number("ingame_level"), 3);
  EXPECT_EQ(e.number("place"), 1);
  EXPECT_EQ(e.number("kills"), 5);
  EXPECT_EQ(e.number("time"), 62);
  EXPECT_EQ(e.text("weapon"), "24");

  const size_t before = sent->size();
  // Index 4 holds the kills. One value that is not a number refuses the whole report.
  finish[4] = "five";
  EXPECT_FALSE(analytics->SendBattleEvent("player_battle_finish", finish.data(), 17));
  // Beyond the bad number, three more refusals: a count one short of 13, an unknown event name and
  // a null array. The unchanged size below shows that none of them sent even a partial event.
  EXPECT_FALSE(analytics->SendBattleEvent("player_battle_start", start.data(), 12));
  EXPECT_FALSE(analytics->SendBattleEvent("something_else", start.data(), 13));
  EXPECT_FALSE(analytics->SendBattleEvent("player_battle_start", nullptr, 13));
  EXPECT_EQ(sent->size(), before);
}

TEST_F(AnalyticsTest, InTheEditorNothingIsSent) {
  analytics->SetOnDevice(false);
  analytics->LoginEvent();
  EXPECT_TRUE(sent->empty());
}

TEST_F(AnalyticsTest, AFailingSdkLogsOneWarningPerRunOfFailuresAndTheGameGoesOn) {
  auto sink = std::make_unique<RecordingSink>();
  // SetSink takes ownership, so this pointer is kept to switch the failure on and off from
  // outside.
  RecordingSink* failing = sink.get();
  failing->fail = true;
  analytics->SetSink(std::move(sink));
  engine::LogCapture log;
  analytics->GetLevel(1);
  analytics->GetLevel(2);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Error while sending custom event get_level: disk full"));
  failing->fail = false;
  // A success ends the run of failures, so the next failure is logged again: levels 1 and 2 share
  // one warning and level 4 brings the second.
  analytics->GetLevel(3);
  failing->fail = true;
  analytics->GetLevel(4);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
  // Only level 3 got through; events that failed are not sent again later.
  EXPECT_EQ(failing->sent->size(), 1u);
}

TEST_F(AnalyticsTest, AnUnwritableDataFolderDropsTheEventsWithOneWarning) {
  storage::TempFolder dir;
  // A plain file takes the folder's name, so the folder cannot be created there.
  std::ofstream(dir / "data") << "a file where the data folder should be";
  engine::LogCapture log;
  // The path is set before the file sink is made, so the sink works with the unusable folder.
  storage::DataFolder::SetPath(dir / "data");
  analytics->SetSink(MakeAnalyticsFileSink());
  // Discards whatever making the sink logged, so the count covers the two sends alone.
  log.clear();
  analytics->LoginEvent();
  analytics->GetLevel(2);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
  // The single warning names the first event of the run, login; get_level fails silently after it.
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Error while sending custom event login"));
  // The folder path is global state, and later tests in the same process must not inherit this
  // one.
  storage::DataFolder::Reset();
}

// Unlike analytics, which keeps numbers as numbers, attribution turns the integer 3 into the text
// "3".
TEST_F(AnalyticsTest, AttributionSendsEveryValueAsText) {
  auto attribution = publishAttribution();
  Core::Attribution->TrackEvent({{"level", 3}, {"name", std::string("x")}}, "custom");
  ASSERT_EQ(attribution->size(), 1u);
  EXPECT_EQ(attribution->back().text("level"), "3");
  EXPECT_EQ(attribution->back().text("name"), "x");
}

}  // namespace
}  // namespace volley::testing
