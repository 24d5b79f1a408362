// The match registry: registration, statistics, the kill handler, the pause rule, the mode table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "combat/PerksProgress.h"
#include "match/ArenaManager.h"
#include "match/GameCore.h"
#include "match/GameModeIO.h"
#include "match/MatchTestSupport.h"
#include "match/RoomConnection.h"
#include "match/SpawnPoints.h"
#include "match/WayPoints.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace volley::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// One quest report as GameCore sent it, kept so that tests can check the order and values of the
// calls.
struct QuestCall {
  QuestType type;
  int value;
  int weaponId;
};
// QuestReport is given the address of a free function, which can carry no state of its own, so the
// calls are gathered here. The list outlives a single test and is therefore cleared in SetUp.
std::vector<QuestCall> questCalls;
void recordQuest(QuestType type, int value, int weaponId) { questCalls.push_back({type, value, weaponId}); }

// A clock that stands still until a test moves it, so pause lengths are exact and need no real
// waiting. SetUp does not reset it; a test that depends on it sets it before each reading.
double fakeUtc = 0.0;
double fakeUtcNow() { return fakeUtc; }

class GameCoreTest : public MatchTest {
 protected:
  // The base set-up runs first, so nothing it does to GameCore can replace the hooks installed
  // here.
  void SetUp() override {
    MatchTest::SetUp();
    questCalls.clear();
    GameCore::QuestReport = &recordQuest;
    GameCore::UtcNow = &fakeUtcNow;
  }

  // The target mode is set before the component is added, because the registry picks its mode
  // object during its own creation. Setting it afterwards would leave the match with the wrong
  // mode object.
  GameCore& createRegistry(GameMode mode = GameMode::IO) {
    GameCore::TargetGameMode = mode;
    return engine().createObject("GameCore").addComponent<GameCore>();
  }
};

TEST_F(GameCoreTest, AddPlayerRecordsTheFighterAndGetPlayerFindsItById) {
  createRegistry();
  Character& me = fighter(101, {0, 0, 0}, true, false, "Me");
  // The counts are set before registration to show that AddPlayer takes over what the fighter
  // already has instead of starting from zero.
  me.Kills = 2;
  me.Deaths = 1;
  Character& bot = fighter(202, {1, 0, 0}, true, true, "Bot");
  GameCore::AddPlayer(me);
  GameCore::AddPlayer(bot);

  ASSERT_EQ(GameCore::PlayersInRoom.size(), 2u);
  EXPECT_EQ(GameCore::GetPlayer(202), &bot);
  EXPECT_EQ(GameCore::GetPlayer(303), nullptr);
  const CharacterStats* mine = GameCore::StatsOf(101);
  ASSERT_NE(mine, nullptr);
  // The pointers are compared, so MinePlayerStats must be the very record that StatsOf finds and
  // not a copy of it.
  EXPECT_EQ(GameCore::MinePlayerStats, mine);
  EXPECT_TRUE(mine->IsMine);
  EXPECT_EQ(mine->PlayerName, "Me");
  EXPECT_EQ(mine->Kills, 2);
  EXPECT_EQ(mine->Deaths, 1);
  // The two fighters differ in the fourth argument of fighter(), which is true for the bot. Only
  // the record of the one with false becomes the local player's.
  EXPECT_FALSE(GameCore::StatsOf(202)->IsMine);
  EXPECT_EQ(me.onKill.count(), 1u) << "the kill handler listens to every registered fighter";
}

TEST_F(GameCoreTest, ASecondRegistrationUnderATakenViewIdIsRefused) {
  createRegistry();
  Character& first = fighter(5, {0, 0, 0}, true, true, "First");
  // Both fighters carry id 5. The later one must not replace the earlier: the list keeps one
  // entry, the record keeps its name, and the clash shows up as an error in the log.
  Character& clash = fighter(5, {0, 0, 0}, true, true, "Clash");
  GameCore::AddPlayer(first);
  LogCapture log;
  GameCore::AddPlayer(clash);
  EXPECT_EQ(GameCore::PlayersInRoom.size(), 1u);
  EXPECT_EQ(GameCore::StatsOf(5)->PlayerName, "First");
  EXPECT_TRUE(log.contains(LogLevel::Error, "already registered"));
}

TEST_F(GameCoreTest, GetPlayerSkipsFightersThatAreGone) {
  createRegistry();
  Character& gone = fighter(7, {0, 0, 0});
  GameCore::AddPlayer(gone);
  engine::Engine::Destroy(gone.gameObject());
  // The lookup must cope with a fighter destroyed after it was registered: it answers null instead
  // of handing out the dead object.
  runFrames(1);
  EXPECT_EQ(GameCore::GetPlayer(7), nullptr);
}

TEST_F(GameCoreTest, StatisticSettersChangeOnlyTheirRecordAndIgnoreUnknownIds) {
  createRegistry();
  Character& c = fighter(9, {0, 0, 0});
  GameCore::AddPlayer(c);
  // A reference to the live record, so each call below shows its effect here without another
  // lookup.
  CharacterStats& s = *GameCore::StatsOf(9);
  // Starting from 5 tells setting from adding: AddKills with 3 gives 3, where a sum would give 8.
  s.Kills = 5;
  GameCore::AddKills(9, 3);
  EXPECT_EQ(s.Kills, 3) << "AddKills sets";
  GameCore::AddMeters(9, 1.5f);
  GameCore::AddMeters(9, 2.0f);
  GameCore::AddDamage(9, 40);
  // This amount does not fit in 32 bits, so the total of 5,000,000,040 comes out right only if
  // both the parameter and the field are wider.
  GameCore::AddDamage(9, 5'000'000'000LL);
  GameCore::AddBottle(9, 2);
  GameCore::SetLevel(9, 4);
  // The level is set and not kept at its highest, so 4 followed by 3 leaves 3.
  GameCore::SetLevel(9, 3);
  GameCore::AddHit(9);
  GameCore::AddHit(9);
  GameCore::AddTime(9, 1.0f);
  GameCore::AddTime(9, 1.0f);
  GameCore::SetBattleRoyalePlace(9, 2);
  EXPECT_FLOAT_EQ(s.MetersRun, 3.5f);
  EXPECT_EQ(s.Damage, 5'000'000'040LL);
  EXPECT_EQ(s.TakenBottles, 2);
  EXPECT_EQ(s.Level, 3);
  EXPECT_EQ(s.Hits, 2);
  EXPECT_FLOAT_EQ(s.GameTime, 2.0f);
  EXPECT_EQ(s.BattleRoyalePlace, 2);

  // None of these ids was registered; 10 lies right next to the real id 9. The calls must neither
  // fail nor create a record as a side effect.
  for (int id : {0, 10, -1}) {
    GameCore::AddKills(id, 1);
    GameCore::AddHit(id);
    GameCore::AddDamage(id, 1);
    GameCore::SetBattleRoyalePlace(id, 1);
  }
  EXPECT_EQ(GameCore::PlayersStats.size(), 1u) << "no record is made for an unknown id";
}

TEST(CharacterStatsScore, HitsAndBottlesCountTenKillsAndLevelAHundred) {
  CharacterStats s;
  s.Hits = 4;
  s.TakenBottles = 2;
  s.Kills = 1;
  s.Level = 3;
  // Hits and bottles give (4 + 2) * 10 = 60, the kill and the level give (1 + 3) * 100 = 400.
  EXPECT_EQ(s.Score(), 460);
}

TEST(CharacterStatsCopy, AWorldRunAddsTimeAndKillsAndTakesTheLevel) {
  CharacterStats s;
  s.GameTime = 10;
  s.Kills = 2;
  s.Level = 1;
  s.Hits = 7;
  CharacterStats carried;
  carried.GameTime = 30;
  carried.Kills = 3;
  carried.Level = 4;
  carried.Hits = 99;
  // Time becomes 10 + 30 = 40 and kills 2 + 3 = 5, while level 4 replaces level 1. Hits keep their
  // 7; the carried 99 would stand out if they were copied too.
  s.CopyFrom(&carried);
  EXPECT_FLOAT_EQ(s.GameTime, 40);
  EXPECT_EQ(s.Kills, 5);
  EXPECT_EQ(s.Level, 4);
  EXPECT_EQ(s.Hits, 7);
  // A null source, meaning no run to carry, leaves the record as it was.
  s.CopyFrom(nullptr);
  EXPECT_EQ(s.Kills, 5);
}

TEST_F(GameCoreTest, AKillByThePlayerCountsAndReportsTheLivedSecondsTruncated) {
  createRegistry();
  Character& me = fighter(1, {0, 0, 0}, true, false, "Me");
  Character& bot = fighter(2, {1, 0, 0}, true, true, "Bot");
  GameCore::AddPlayer(me);
  GameCore::AddPlayer(bot);
  GameCore::SetMe(&me);
  // 7.9 separates cutting off from rounding: the quest must report 7, not 8.
  GameCore::MinePlayerStats->GameTime = 7.9f;
  // A few frames move the engine's clock off zero, so the time of the last kill can be told from a
  // field that was never set.
  runFrames(3);

  // The event is raised on the victim, with the killer as first argument and the victim as second.
  bot.onKill.raise(&me, &bot);

  EXPECT_EQ(GameCore::StatsOf(1)->Kills, 1);
  EXPECT_EQ(GameCore::StatsOf(2)->Deaths, 1);
  EXPECT_EQ(GameCore::StatsOf(2)->Kills, 0);
  EXPECT_FLOAT_EQ(GameCore::StatsOf(1)->TimeOfLastKill, engine::Time::time());
  EXPECT_GT(GameCore::StatsOf(1)->TimeOfLastKill, 0.0f);
  // The reports are read by index below, so a different number of them has to stop the test here.
  ASSERT_EQ(questCalls.size(), 3u);
  EXPECT_EQ(questCalls[0].type, QuestType::q_make_n_kills);
  EXPECT_EQ(questCalls[0].value, 1);
  EXPECT_EQ(questCalls[1].type, QuestType::q_kill_in_the_first_n_seconds);
  EXPECT_EQ(questCalls[1].value, 7);
  EXPECT_EQ(questCalls[2].type, QuestType::q_kill_with_n_different_weapons);
  EXPECT_EQ(questCalls[2].value, 1);
  EXPECT_GE(questCalls[2].weaponId, 0) << "carries the killer's weapon";
}

TEST_F(GameCoreTest, AKillBetweenBotsCountsButReportsNoQuest) {
  createRegistry();
  Character& me = fighter(1, {0, 0, 0}, true, false, "Me");
  Character& a = fighter(2, {0, 0, 0}, true, true);
  Character& b = fighter(3, {0, 0, 0}, true, true);
  for (Character* c : {&me, &a, &b}) GameCore::AddPlayer(*c);
  // The local player is known but takes no part in the kill. This shows that quests depend on who
  // the killer is, while the statistics count for any registered fighter.
  GameCore::SetMe(&me);
  b.onKill.raise(&a, &b);
  EXPECT_EQ(GameCore::StatsOf(2)->Kills, 1);
  EXPECT_EQ(GameCore::StatsOf(3)->Deaths, 1);
  EXPECT_TRUE(questCalls.empty());
}

TEST_F(GameCoreTest, SetMeRaisesOnMeUpdatedForSubscribers) {
  int raised = 0;
  int key = 0;
  // The address of key serves as the subscriber's identity. Clearing the player with null raises
  // the event as well, hence two calls.
  GameCore::onMeUpdated.add(&key, [&] { ++raised; });
  Character& me = fighter(1, {0, 0, 0});
  GameCore::SetMe(&me);
  EXPECT_EQ(GameCore::Match.Me, &me);
  GameCore::SetMe(nullptr);
  EXPECT_EQ(GameCore::Match.Me, nullptr);
  EXPECT_EQ(raised, 2);
}

// --- the pause rule

struct PauseCase {
  // Also used as the test's name suffix, so it must be unique among the cases and hold only
  // characters that googletest accepts in a name.
  const char* what;
  // The time between pause and return. The limit itself still keeps the match: 3.0 does not end
  // it, 3.1 does.
  double seconds;
  // Each of these alone is enough to keep the match alive after a long pause. The cases fill the
  // fields by position, so the order here must match the rows below.
  bool tutorial, ended, adsRequested, onIsland;
  bool matchEnds;
};

class PauseRule : public GameCoreTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseRule, ReturningFromAPauseEndsTheMatchOnlyAfterMoreThanThreeSecondsOfAnOrdinaryMatch) {
  const PauseCase& pc = GetParam();
  createRegistry();
  Core::Connection = Core::CreateInstance<RoomConnection>();
  Character& me = fighter(1, {0, 0, 0}, true, false, "Me");
  GameCore::AddPlayer(me);
  GameCore::SetMe(&me);
  me.isCharOnIsland = pc.onIsland;
  // The flags are set after createRegistry on purpose: creating the registry sets TutorialGame
  // itself and clears respawnAdsRequested, which would wipe out the case.
  GameCore::TutorialGame = pc.tutorial;
  RoomConnection::GameEnded = pc.ended;
  GameCore::respawnAdsRequested = pc.adsRequested;
  // The carried world run is given real objects, because their disappearance is one of the signs
  // that the match was left.
  GameCore::WorldStats = std::make_unique<CharacterStats>();
  // Static, so that the config outlives this function body: WorldProgress is static state of
  // GameCore and can live on after the body returns.
  static const CharConfig config;
  GameCore::WorldProgress = std::make_unique<PerksProgress>(config, nullptr);

  LogCapture log;
  // The clock is set before each change of the pause state, so the return sees a gap of exactly
  // pc.seconds.
  fakeUtc = 1000.0;
  engine().setPaused(true);
  fakeUtc = 1000.0 + pc.seconds;
  engine().setPaused(false);

  EXPECT_EQ(log.contains(LogLevel::Error, "Left room without GameEnded"), pc.matchEnds) << pc.what;
  EXPECT_EQ(GameCore::WorldStats == nullptr, pc.matchEnds) << pc.what;
  EXPECT_EQ(GameCore::WorldProgress == nullptr, pc.matchEnds) << pc.what;
  // Checked only where the match ends, because one of the keeping cases has GameEnded set from the
  // start.
  if (pc.matchEnds) {
    EXPECT_TRUE(RoomConnection::GameEnded);
  }
}

// googletest finds this through the parameter's namespace and prints the case's name instead of
// its raw bytes.
void PrintTo(const PauseCase& pc, std::ostream* os) { *os << pc.what; }

// Apart from the first, the keeping cases use a pause that would end an ordinary match and switch
// on a single flag, so a failure points at that one exemption.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseRule,
    ::testing::Values(PauseCase{"ThreeSecondsKeeps", 3.0, false, false, false, false, false},
                      PauseCase{"ThreePointOneSecondsEnds", 3.1, false, false, false, false, true},
                      PauseCase{"FourSecondsOnAnIslandKeeps", 4.0, false, false, false, true, false},
                      PauseCase{"TheTutorialKeeps", 3.1, true, false, false, false, false},
                      PauseCase{"AnEndedMatchKeeps", 3.1, false, true, false, false, false},
                      PauseCase{"ARequestedSecondLifeVideoKeeps", 3.1, false, false, true, false, false}),
    [](const ::testing::TestParamInfo<PauseCase>& p) { return std::string(p.param.what); });

// --- creation and the mode table

TEST_F(GameCoreTest, CreationFindsTheMatchObjectsAndTakesTheCarriedFlags) {
  // Set before the registry exists, because creation turns the first launch into TutorialGame.
  Core::FirstLaunch = true;
  auto& spawns = pointSet<SpawnPoints>("SpawnPoints", {{1, 0, 1}, {2, 0, 2}});
  auto& ways = pointSet<WayPoints>("WayPoints", {{3, 0, 3}});
  // A request left over from an earlier match; creation must drop it, or it would exempt the new
  // match from the pause rule.
  GameCore::respawnAdsRequested = true;
  GameCore& core = createRegistry();
  EXPECT_TRUE(GameCore::IsHere);
  EXPECT_EQ(GameCore::instance, &core);
  EXPECT_TRUE(GameCore::TutorialGame);
  EXPECT_EQ(GameCore::Match.Spawns, &spawns);
  EXPECT_EQ(GameCore::Match.Waypoints, &ways);
  // No roster was put on the GameCore object, so the entry stays null, whereas Healths and
  // ArenaManager are present without the test adding them.
  EXPECT_EQ(GameCore::Match.Bots, nullptr);
  EXPECT_NE(GameCore::Match.Healths, nullptr);
  ASSERT_NE(GameCore::Match.ArenaManager, nullptr);
  EXPECT_EQ(GameCore::Match.ArenaManager->arenaData, nullptr);
  EXPECT_FALSE(GameCore::respawnAdsRequested);

  engine::Engine::Destroy(core.gameObject());
  runFrames(1);
  EXPECT_FALSE(GameCore::IsHere);
  EXPECT_FALSE(GameCore::TutorialGame);
}

// The match's objects are weak handles: one whose object goes reads null at once (the player's
// fighter leaving mid-match), and the registry's destruction empties every entry, so nothing of a
// finished match can be reached from the next scene.
TEST_F(GameCoreTest, TheMatchContextNeverOutlivesItsObjects) {
  auto& spawns = pointSet<SpawnPoints>("SpawnPoints", {{1, 0, 1}});
  GameCore& core = createRegistry();
  Character& me = fighter(101, {0, 0, 0}, true, false, "Me");
  GameCore::SetMe(&me);
  ASSERT_EQ(GameCore::Match.Me, &me);
  // The mode must be there at this point, or finding it null at the end would prove nothing.
  ASSERT_NE(GameCore::Match.Mode, nullptr);

  engine::Engine::Destroy(me.gameObject());
  runFrames(1);
  EXPECT_EQ(GameCore::Match.Me, nullptr) << "the fighter is gone";
  EXPECT_EQ(GameCore::Match.Spawns, &spawns) << "the rest of the match stays";

  engine::Engine::Destroy(core.gameObject());
  runFrames(1);
  const MatchContext& m = GameCore::Match;
  // The handles have different types, so each is turned into a plain pointer to be checked in one
  // loop. A new entry in MatchContext has to be added here by hand.
  for (const void* entry : {static_cast<const void*>(m.Me.get()), static_cast<const void*>(m.Spawns.get()),
                            static_cast<const void*>(m.Waypoints.get()), static_cast<const void*>(m.States.get()),
                            static_cast<const void*>(m.Bots.get()), static_cast<const void*>(m.Bonuses.get()),
                            static_cast<const void*>(m.Blood.get()), static_cast<const void*>(m.Healths.get()),
                            static_cast<const void*>(m.ArenaManager.get()), static_cast<const void*>(m.Mode.get())})
    EXPECT_EQ(entry, nullptr);
  // Emptying the registry's handles must not destroy what they pointed to.
  EXPECT_NE(spawns.gameObject().getComponent<SpawnPoints>(), nullptr) << "the spawn points themselves remain";
}

TEST_F(GameCoreTest, TheTargetModeDecidesTheModeObject) {
  struct Case {
    // Kept as int so that the rows can hold values outside the enum, such as 4 and -1. Those must
    // give no object and an empty name, not a null one.
    int mode;
    bool hasObject;
    const char* eventName;
  };
  const Case cases[] = {{0, true, "io"},        {1, true, "battleroyale"},
                        {2, true, "bossfight"}, {3, true, "arena"},
                        {4, false, ""},         {-1, false, ""}};
  for (const Case& c : cases) {
    const auto mode = static_cast<GameMode>(c.mode);
    // Each row gets its own host, so mode components from earlier rows do not pile up on it.
    engine::GameObject& obj = engine().createObject("Host");
    GameModeBase* made = GameCore::AddModeObject(obj, mode);
    EXPECT_EQ(made != nullptr, c.hasObject) << c.mode;
    if (made) {
      EXPECT_EQ(made->Type(), mode);
    }
    EXPECT_STREQ(GameCore::ModeEventName(mode), c.eventName) << c.mode;
  }
}

TEST_F(GameCoreTest, AnUnknownTargetModeMakesAMatchWithoutAModeObject) {
  GameCore& core = createRegistry(static_cast<GameMode>(7));
  EXPECT_EQ(GameCore::Match.Mode, nullptr);
  EXPECT_EQ(core.gameObject().getComponent<GameModeBase>(), nullptr);
}

TEST_F(GameCoreTest, AnIOMatchGetsTheIOModeObjectOnTheRegistrysObject) {
  GameCore& core = createRegistry(GameMode::IO);
  ASSERT_NE(GameCore::Match.Mode, nullptr);
  EXPECT_EQ(GameCore::Match.Mode->Type(), GameMode::IO);
  // Match.Mode must refer to the component on the registry's own object, not to a separate
  // instance.
  EXPECT_EQ(core.gameObject().getComponent<GameModeIO>(), GameCore::Match.Mode);
}

}  // namespace
}  // namespace volley::testing
