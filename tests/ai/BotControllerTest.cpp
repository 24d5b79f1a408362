// The bot controller: which logic a spawn attaches, when a bot may (re)spawn, and what reaches
// the logic each frame.
#include <gtest/gtest.h>

#include <memory>

#include "../combat/FightTestSupport.h"
#include "ai/BotController.h"
#include "ai/BotLogicEmpty.h"
#include "ai/BotLogicIOTutorial.h"
#include "ai/BotLogicUniversal.h"
#include "ai/BotTestSupport.h"
#include "catalogues/ArenaData.h"
#include "catalogues/WeaponsData.h"
#include "match/ArenaManager.h"
#include "platform/physics/Collision.h"

namespace volley::testing {
namespace {

// A logic that counts what the controller hands it.
struct ProbeLogic : BotLogicEmpty {
  // Exercises BotController in a running fight: which logic it attaches, when it lets a bot spawn
  // and what it hands on. ProbeBot overrides only createLogic, so the spawn rules stay the
  // controller's own, and each ProbeLogic counts into its ProbeBot through pointers. The counters
  // live there because a switch makes a new logic, while the totals must run on across spawns.
  // Match state such as the target mode and the first-launch flag is global, so the tests that
  // depend on it set it themselves.
  int* updates;
  int* spawns;
  int* collisions;
  ProbeLogic(int* u, int* s, int* hits) : updates(u), spawns(s), collisions(hits) {}
  void update(float) override { ++*updates; }
  void onSpawned() override { ++*spawns; }
  void CollisionWithObstacle(const physics::Collision&) override { ++*collisions; }
  // Enough to live: an empty container would spawn the bot with no health.
  StatsContainer GetEquipStats() override {
    StatsContainer stats;
    stats.health = 100;
    stats.damage = 100;
    stats.moveSpeed = 4.0f;
    stats.shotsPerSecond = 1.0f;
    return stats;
  }
};

// The game's controller with a probe logic attached at every switch; the spawn rules are the
// controller's own.
class ProbeBot : public BotController {
 public:
  int updates = 0;
  int spawns = 0;
  int collisions = 0;
  int switches = 0;

 protected:
  std::unique_ptr<BotLogicBase> createLogic(bool) override {
    // Counts logics created, not spawns; the one made when the bot is created is included.
    ++switches;
    return std::make_unique<ProbeLogic>(&updates, &spawns, &collisions);
  }
};

constexpr const char* ProbeBotTemplate = "ProbeBotCharacter";

class BotControllerTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    // Registered under a name of its own, so the game's bot template stays as it is for the tests
    // that use it.
    engine::Templates::Register(ProbeBotTemplate, [](engine::GameObject& obj) {
      BuildFighter(obj, FighterInput::None);
      obj.addComponent<ProbeBot>();
    });
  }
  void TearDown() override {
    // A test may replace this static hook; putting it back keeps its rule from leaking into later
    // tests.
    BotController::FireStepComplete = previousFireStep_;
    FightTest::TearDown();
  }

  // The game's own bot (the settings' bot template), not spawned yet.
  Character& createGameBot() {
    engine::GameObject* obj = engine().instantiate(Core::GameSettings->Templates.BotTemplate);
    EXPECT_NE(obj, nullptr);
    return *obj->getComponent<Character>();
  }
  ProbeBot& createProbeBot() {
    engine::GameObject* obj = engine().instantiate(ProbeBotTemplate);
    EXPECT_NE(obj, nullptr);
    return *obj->getComponent<ProbeBot>();
  }
  // Waits out a death until the fighter is no longer spawned (a few seconds).
  void killAndWaitForBody(Character& killer, Character& victim) {
    kill(killer, victim);
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // line.
    ASSERT_TRUE(victim.isDead());
    // A dead fighter stays spawned for a while, and a spawned bot may not spawn again, so respawn
    // tests have to wait for this and not just for the death.
    ASSERT_TRUE(runUntil([&] { return !victim.Spawned; }, 6.0));
  }

  // Initialised when the fixture is constructed, before the test body can replace the hook.
  bool (*previousFireStep_)() = BotController::FireStepComplete;
};

TEST_F(BotControllerTest, EverySpawnAttachesTheLogicOfTheMatch) {
  struct Case {
    GameMode mode;
    bool firstLaunch;
    int playerKills;
    bool tutorial;
  };
  // Only an IO match on first launch with no player kills gives the tutorial logic. One kill,
  // another mode or a later launch each leads to the universal one.
  const Case cases[] = {
      {GameMode::IO, false, 0, false},        {GameMode::BattleRoyale, false, 0, false},
      {GameMode::BossFight, false, 0, false}, {GameMode::Arena, false, 0, false},
      {GameMode::IO, true, 0, true},          {GameMode::IO, true, 1, false},
      {GameMode::Arena, true, 0, false},  // the campaign never hands out practice targets
  };
  Character& player = createPlayer();
  Character& bot = createBot(false);
  BotController& c = *controllerOf(bot);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(k.mode) << " firstLaunch " << k.firstLaunch
                                      << " kills " << k.playerKills);
    GameCore::TargetGameMode = k.mode;
    Core::FirstLaunch = k.firstLaunch;
    player.Kills = k.playerKills;
    // Weights, Move and Fire are made dirty in each round, so the checks below prove that the
    // switch resets them and do not merely see defaults.
    for (auto& w : c.logicWeights) w.weight = 5;
    c.Move = {1.0f, 0.0f};
    c.Fire = true;
    c.RandomizeBot(false);
    // Stops here on null because the lines below dereference the logic.
    ASSERT_NE(c.botLogic, nullptr);
    // The two casts are checked as a pair: exactly one of the logic types must match in each row.
    EXPECT_EQ(dynamic_cast<BotLogicIOTutorial*>(c.botLogic.get()) != nullptr, k.tutorial);
    EXPECT_EQ(dynamic_cast<BotLogicUniversal*>(c.botLogic.get()) != nullptr, !k.tutorial);
    EXPECT_EQ(c.botLogic->c, &c);
    EXPECT_EQ(c.botLogic->character, &bot);
    EXPECT_EQ(c.Move, glm::vec2(0.0f)) << "a new logic starts from standing still";
    EXPECT_FALSE(c.Fire);
    for (size_t i = 0; i < c.logicWeights.size(); ++i) {
      EXPECT_EQ(c.logicWeights[i].type, BotController::WeightedTypes[i]);
      EXPECT_EQ(c.logicWeights[i].GetWeight(), 0);
    }
  }
}

TEST_F(BotControllerTest, AnArenaBotLearnsTheWorldAndIndexOfTheArena) {
  const WorldsData& worlds = Core::GameData->Worlds;
  const WorldData* world = worlds.getLeague(0) ? &worlds.getLeague(0)->worlds.front() : nullptr;
  ASSERT_NE(world, nullptr);
  ASSERT_GE(world->arenas.size(), 2u);
  // Points at the catalogue's own entry, and at the second one, so that an index left at 0 would
  // fail the test.
  GameCore::Match.ArenaManager->arenaData = &world->arenas[1];
  GameCore::TargetGameMode = GameMode::Arena;
  Character& bot = createBot(false);
  // Both values are tried, to show that firstSpawn is passed through and not fixed.
  for (bool first : {true, false}) {
    controllerOf(bot)->RandomizeBot(first);
    auto* logic = dynamic_cast<BotLogicUniversal*>(controllerOf(bot)->botLogic.get());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->worldId, world->id);
    EXPECT_EQ(logic->arenaIndex, 1);
    EXPECT_EQ(logic->firstSpawn, first);
  }
}

TEST_F(BotControllerTest, SpawnRulesFollowTheModeTheGuidedGameAndTheEnd) {
  struct Case {
    const char* what;
    GameMode mode;
    bool firstSpawn;
    bool firstLaunch;
    bool fireDone;
    int spawnedPlayers;
    bool gameEnded;
    bool allowed;
  };
  // what, mode, first spawn, first launch, fire step done, fighter spawns so far, ended, allowed
  const Case cases[] = {
      {"io first", GameMode::IO, true, false, true, 0, false, true},
      {"io respawn", GameMode::IO, false, false, true, 0, false, true},
      {"battle royale first", GameMode::BattleRoyale, true, false, true, 0, false, true},
      {"battle royale respawn", GameMode::BattleRoyale, false, false, true, 0, false, false},
      {"boss fight first", GameMode::BossFight, true, false, true, 0, false, true},
      {"boss fight respawn", GameMode::BossFight, false, false, true, 0, false, false},
      {"arena respawn below target", GameMode::Arena, false, false, true, 9, false, true},
      {"arena respawn at target", GameMode::Arena, false, false, true, 10, false, false},
      {"arena first past target", GameMode::Arena, true, false, true, 12, false, true},
      {"guided first after the throw", GameMode::IO, true, true, true, 0, false, true},
      {"guided first before the throw", GameMode::IO, true, true, false, 0, false, false},
      {"guided respawn", GameMode::IO, false, true, true, 0, false, false},
      {"first launch arena respawn", GameMode::Arena, false, true, true, 1, false, true},
      {"after the end", GameMode::IO, true, false, true, 0, true, false},
  };

  ArenaData arena;
  // With a target of 10, a respawn is allowed after 9 spawns and refused after 10, while a first
  // spawn is allowed even after 12.
  arena.targetBotsNumber = 10;
  GameCore::Match.ArenaManager->arenaData = &arena;
  TestMode& testMode = installMode(GameMode::IO);
  // Static so that the lambda below needs no capture; only a captureless one converts to the plain
  // function pointer of the hook.
  static bool fireDone = true;
  BotController::FireStepComplete = [] { return fireDone; };
  Character& bot = createBot(false);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GameCore::TargetGameMode = k.mode;
    // The mode is held both as the global target and in the installed mode object, so each row
    // sets the two alike.
    testMode.type = k.mode;
    testMode.SpawnedPlayers = k.spawnedPlayers;
    Core::FirstLaunch = k.firstLaunch;
    fireDone = k.fireDone;
    RoomConnection::GameEnded = k.gameEnded;
    // Set by hand, so a row can ask about a respawn without a real spawn and death before it.
    controllerOf(bot)->firstSpawn = k.firstSpawn;
    EXPECT_EQ(controllerOf(bot)->CanSpawn(), k.allowed);
  }
  // The last row leaves the game ended. Unless this is cleared, the final check would be refused
  // for that reason and say nothing about a bot already spawned.
  RoomConnection::GameEnded = false;
  Core::FirstLaunch = false;
  bot.SpawnRandom(true);
  EXPECT_FALSE(controllerOf(bot)->CanSpawn()) << "a spawned bot does not spawn again";
}

TEST_F(BotControllerTest, ABotSpawnsItselfOnlyOnceThePlayerIsThereAndOffTheIsland) {
  ProbeBot& probe = createProbeBot();
  Character& bot = *probe.character;
  // Several frames, so that a bot that merely spawned late would be noticed.
  runFrames(5);
  EXPECT_FALSE(bot.Spawned) << "no local player: the bot waits";
  Character& player = createPlayer();
  player.isCharOnIsland = true;
  runFrames(5);
  EXPECT_FALSE(bot.Spawned) << "the player rests on the island: the bot waits";
  player.isCharOnIsland = false;
  // One frame is enough: the bot looks at the conditions each frame and spawns as soon as they
  // hold.
  runFrames(1);
  ASSERT_TRUE(bot.Spawned);
  EXPECT_FALSE(probe.firstSpawn);
  EXPECT_EQ(probe.switches, 2) << "one logic at creation, a new one at the spawn";
  EXPECT_EQ(probe.spawns, 1) << "onSpawned reaches the logic attached during the spawn";
  // The frame that spawns the bot does not update its logic as well, so the next three frames
  // bring the count to exactly 3.
  EXPECT_EQ(probe.updates, 0);
  runFrames(3);
  EXPECT_EQ(probe.updates, 3);
  player.isCharOnIsland = true;
  runFrames(3);
  EXPECT_EQ(probe.updates, 3) << "nothing is decided while the player is on the island";
}

TEST_F(BotControllerTest, AnIoBotComesBackAfterDying) {
  // The player comes first because a bot waits for one; the single frame below then suffices for
  // the spawn.
  Character& player = createPlayer();
  ProbeBot& probe = createProbeBot();
  runFrames(1);
  ASSERT_TRUE(probe.character->Spawned);
  killAndWaitForBody(player, *probe.character);
  // Once the body is gone, one frame brings the bot back, with no further delay in IO.
  runFrames(1);
  EXPECT_TRUE(probe.character->Spawned);
  EXPECT_FALSE(probe.character->isDead());
  // The two spawns reached two different logic objects; the total holds because both count into
  // the probe.
  EXPECT_EQ(probe.spawns, 2);
}

TEST_F(BotControllerTest, ABattleRoyaleBotKilledNeverReturns) {
  GameCore::TargetGameMode = GameMode::BattleRoyale;
  // Installed before the fighters are created, so that they spawn under battle royale rules from
  // the start.
  installMode(GameMode::BattleRoyale);
  Character& player = createPlayer();
  ProbeBot& probe = createProbeBot();
  runFrames(1);
  ASSERT_TRUE(probe.character->Spawned);
  killAndWaitForBody(player, *probe.character);
  // An IO bot returns within one frame of its body going, so five seconds leave ample room for a
  // wrong respawn to show.
  runSeconds(5.0f);
  EXPECT_FALSE(probe.character->Spawned);
  EXPECT_EQ(probe.spawns, 1);
}

TEST_F(BotControllerTest, AnArenaStopsRespawningAtItsTargetNumberOfSpawns) {
  GameCore::TargetGameMode = GameMode::Arena;
  ArenaData arena;
  arena.targetBotsNumber = 3;
  // The manager keeps a pointer to this local, so it has to outlive the frames run below.
  GameCore::Match.ArenaManager->arenaData = &arena;
  // Counts every fighter spawn, the player's included, as the arena mode does.
  struct CountingMode : GameModeBase {
    GameMode Type() const override { return GameMode::Arena; }
    void AddSpawnedPlayer() override { ++SpawnedPlayers; }
  };
  // In place before the player is created, or the player's spawn would be missed and the count
  // would end at 2.
  GameCore::Match.Mode = &engine().createObject("CountingMode").addComponent<CountingMode>();
  Character& player = createPlayer();  // spawn 1
  ProbeBot& probe = createProbeBot();
  runFrames(1);  // spawn 2
  ASSERT_TRUE(probe.character->Spawned);
  killAndWaitForBody(player, *probe.character);
  runFrames(1);  // spawn 3: 2 were below the target of 3
  ASSERT_TRUE(probe.character->Spawned);
  EXPECT_EQ(GameCore::Match.Mode->SpawnedPlayers, 3);
  // With 3 spawns counted and a target of 3, the count is no longer below the target, so this
  // death is final.
  killAndWaitForBody(player, *probe.character);
  runSeconds(5.0f);
  EXPECT_FALSE(probe.character->Spawned);
  // The probe counts only its own spawns: 3 in the match less the player's 1.
  EXPECT_EQ(probe.spawns, 2);
}

TEST_F(BotControllerTest, CollisionsReachTheLogicOnlyWhileOneIsAttached) {
  ProbeBot& probe = createProbeBot();
  physics::Collision collision;
  // Drops the logic attached at creation, to show that a collision arriving without one is
  // ignored.
  probe.botLogic.reset();
  probe.onCollision(collision);
  EXPECT_EQ(probe.collisions, 0);
  // Attaches a new logic without spawning the bot, which is all that forwarding a collision needs.
  probe.RandomizeBot(false);
  probe.onCollision(collision);
  EXPECT_EQ(probe.collisions, 1);
  EXPECT_EQ(BotLogicEmpty{}.GetEquipStats().health, 0) << "the base logic's stats are an empty container";
}

TEST_F(BotControllerTest, TheGameBotDrawsItsLookFromItsLoadoutAndANameAtEverySpawn) {
  createPlayer();
  Character& bot = createGameBot();
  BotController& c = *controllerOf(bot);
  // Checked before any frame has run: the logic, the name and the loadout are already drawn at
  // creation.
  EXPECT_NE(dynamic_cast<BotLogicUniversal*>(c.botLogic.get()), nullptr);
  EXPECT_FALSE(c.botName.empty());
  ASSERT_NE(Core::WeaponsData->GetWeapon(c.weaponId).id, 0) << "the loadout chose a catalogue weapon";
  // Looking the skin up by its id must give the same id back, which shows that the catalogue has
  // it.
  EXPECT_EQ(Core::GameData->GetSkin(c.skinId).id, c.skinId);
  runFrames(1);
  ASSERT_TRUE(bot.Spawned);
  // Compared with the controller's name after the spawn, not one saved earlier, because the spawn
  // draws a new one.
  EXPECT_EQ(bot.playerName, c.botName);
}

}  // namespace
}  // namespace volley::testing
