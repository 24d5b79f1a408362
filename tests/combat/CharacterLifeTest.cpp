// Tests of the fighter's life cycle: creation, spawn, movement, the per-second update and the
// guided first game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/FightTestSupport.h"
#include "core/Utils.h"

namespace volley::testing {
namespace {

using CharacterLife = FightTest;

// The list repeats the four Spawn children of SmallArenaScene, so moving one there means moving it
// here. The tutorial point (0, 0, 2) is left out: a fighter placed there by the guided game gives
// false.
bool onSpawnPoint(const glm::vec3& p) {
  for (const glm::vec3 s : {glm::vec3(-6, 0, -6), glm::vec3(0, 0, -2), glm::vec3(6, 0, -2), glm::vec3(-6, 0, 0)})
    if (Utils::CheckPlanarDistance(p, s, 0.01f)) return true;
  return false;
}

TEST_F(CharacterLife, ThePlayerAndABotSpawnAliveAtFullHealthOnSpawnPointsAndRegistered) {
  Character& me = createPlayer();
  Character& bot = createBot();
  for (Character* c : {&me, &bot}) {
    EXPECT_TRUE(c->Spawned);
    EXPECT_TRUE(c->Initialized);
    EXPECT_FALSE(c->isDead());
    EXPECT_GT(c->perksProgress->maxHealth, 0);
    EXPECT_EQ(c->perksProgress->health, c->perksProgress->maxHealth);
    EXPECT_TRUE(onSpawnPoint(c->position())) << c->position().x << ", " << c->position().z;
    EXPECT_EQ(GameCore::GetPlayer(c->viewID), c);
    EXPECT_FLOAT_EQ(c->moveSpeed, c->GetMoveSpeed());
  }
  EXPECT_FALSE(me.isBot());
  EXPECT_TRUE(bot.isBot());
  EXPECT_FLOAT_EQ(me.turnSpeed, 1000.0f);
  EXPECT_FLOAT_EQ(bot.turnSpeed, 540.0f);
  // The match looks fighters up by viewID, as checked above for both, so two fighters must never
  // share one.
  EXPECT_NE(me.viewID, bot.viewID);
}

TEST_F(CharacterLife, AFighterIsCreatedHiddenAndUnspawnedUntilItsFirstSpawn) {
  Character& bot = createBot(false);
  EXPECT_TRUE(bot.Initialized);
  EXPECT_FALSE(bot.Spawned);
  // Ten frames are 0.2 s of running match. ScriptedBot skips the bot controller's own update, so
  // only an explicit SpawnRandom in the test may spawn it.
  runFrames(10);
  EXPECT_FALSE(bot.Spawned);
}

TEST_F(CharacterLife, NamesAreCutToTwelveCharactersAndAnEmptyNameReadsPlayer) {
  Character& me = createPlayer(false);
  // The last case has 13 characters of two bytes each and must keep 12 of them, which is 24 bytes.
  // A cut that counted bytes would leave only six.
  const struct {
    std::string given, shown;
  } cases[] = {
      {"", "Player"},
      {"Ann", "Ann"},
      {"TwelveLetter", "TwelveLetter"},
      {"ThirteenChars", "ThirteenChar"},
      {"\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96\xD0\x97\xD0\x98\xD0\x99\xD0\x9A\xD0\x9B\xD0\x9C",
       "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96\xD0\x97\xD0\x98\xD0\x99\xD0\x9A\xD0\x9B"},
  };
  for (const auto& c : cases) {
    me.SetPlayerName(c.given);
    EXPECT_EQ(me.playerName, c.shown) << c.given;
  }
}

TEST_F(CharacterLife, StickUpRunsTowardsWorldPlusZAtTheRunSpeedAndWallsStopTheFighter) {
  Character& me = createPlayer();
  placeAt(me, {0, 0, -6});
  // The stick value stays until the test writes another, because nothing else in the test fighter
  // writes Move.
  inputOf(me).Move = {0.0f, 1.0f};
  runSeconds(0.5f);
  const glm::vec3 p = me.position();
  EXPECT_NEAR(p.x, 0.0f, 0.05f);
  EXPECT_NEAR(p.z, -6.0f + me.moveSpeed * 0.5f, 0.25f);
  EXPECT_GT(glm::dot(me.t->forward(), glm::vec3(0, 0, 1)), 0.999f);

  inputOf(me).Move = {1.0f, 0.0f};
  runSeconds(5.0f);
  // WallEast is centred on x = 10.5 and is 1 wide, so its inner face is at x = 10. The fighter
  // must stop at least 0.39 short of that face, and the lower bound of 8.5 proves that it did run
  // up to the wall.
  EXPECT_LT(me.position().x, 10.0f - 0.39f) << "the east wall stops the fighter";
  EXPECT_GT(me.position().x, 8.5f);

  inputOf(me).Move = {0.0f, 0.0f};
  // Two frames let the released stick take effect before the resting position is sampled.
  runFrames(2);
  const glm::vec3 still = me.position();
  runFrames(10);
  EXPECT_LT(glm::length(me.position() - still), 1e-4f) << "no stick, no movement";
}

TEST_F(CharacterLife, ABotTurnsAtMostItsTurnSpeedPerFrame) {
  Character& bot = createBot();
  bot.t->setRotation(glm::angleAxis(0.0f, glm::vec3(0, 1, 0)));  // facing +z
  inputOf(bot).Move = {0.0f, -1.0f};                             // wants -z: 180 degrees away
  runFrames(1);
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
  // hence the clamp. One frame allows 540 * 0.02 = 10.8 degrees of the 180 wanted.
  const float turned = glm::degrees(std::acos(std::clamp(glm::dot(bot.t->forward(), glm::vec3(0, 0, 1)), -1.0f, 1.0f)));
  EXPECT_NEAR(turned, 540.0f * FightFrame, 0.5f);
}

TEST_F(CharacterLife, ADeadFighterIsHiddenOnTheThirdPerSecondTick) {
  Character& me = createPlayer();
  Character& bot = createBot();
  kill(me, bot);
  ASSERT_TRUE(bot.isDead());
  std::vector<bool> spawnedAtTicks;
  int key = 0;
  GlobalEvents::onSecondUpdate.add(&key, [&] { spawnedAtTicks.push_back(bot.Spawned); });
  // The comparison below also fixes the number of ticks: exactly three must fall within these 3.5
  // s, and a fourth entry would fail it.
  runSeconds(3.5f);
  // The listener holds references to locals of this test, so it must be gone before they are. The
  // address of key is what identifies it.
  GlobalEvents::onSecondUpdate.remove(&key);
  EXPECT_EQ(spawnedAtTicks, (std::vector<bool>{true, true, false}));
}

TEST_F(CharacterLife, ABotRespawnsWithANewRecordAndTheSpawnClearsTrapsPowerUpsAndPoison) {
  Character& me = createPlayer();
  Character& bot = createBot();
  // The perk, the poison and the power-up are set before the death so that the checks after the
  // spawn can tell a real reset from values that were never changed.
  bot.perksProgress->Upgrade(PerkType::Damage);
  bot.poisonTimer = 1.0f;
  bot.activePowerUps.push_back({PowerUpType::Haste, 5.0f, 5.0f});
  kill(me, bot);
  runFrames(2);
  bot.SpawnRandom(false);
  EXPECT_FALSE(bot.isDead());
  EXPECT_EQ(bot.perksProgress->health, bot.perksProgress->maxHealth);
  EXPECT_EQ(bot.perksProgress->GetPerkLevel(PerkType::Damage), 0);
  EXPECT_TRUE(bot.activePowerUps.empty());
  EXPECT_FLOAT_EQ(bot.poisonTimer, 0.0f);
  EXPECT_TRUE(bot.col->enabled());
  EXPECT_FALSE(bot.rb->isKinematic());
  EXPECT_EQ(bot.Deaths, 1) << "the counters live as long as the fighter object";
}

TEST_F(CharacterLife, ThePlayersRespawnKeepsItsPerkRecord) {
  Character& me = createPlayer();
  me.perksProgress->Upgrade(PerkType::Damage);
  // Comparing addresses shows that the same object survives the spawn. The perk level alone would
  // also match if the record had been copied.
  const PerksProgress* record = me.perksProgress.get();
  me.SpawnRandom(false);
  EXPECT_EQ(me.perksProgress.get(), record);
  EXPECT_EQ(me.perksProgress->GetPerkLevel(PerkType::Damage), 1);
}

TEST_F(CharacterLife, AWorldRunCarriesThePlayersRecordIntoTheFirstSpawn) {
  CharConfig config;
  config.SetBaseValues();
  // The record has to be in place before createPlayer, which performs the first spawn itself.
  GameCore::WorldProgress = std::make_unique<PerksProgress>(config);
  GameCore::WorldProgress->Upgrade(PerkType::Damage);
  GameCore::WorldProgress->gameLevel = 3;
  Character& me = createPlayer();
  EXPECT_EQ(me.perksProgress->gameLevel, 3);
  EXPECT_GE(me.perksProgress->GetPerkLevel(PerkType::Damage), 1);
}

TEST_F(CharacterLife, VictoryFreezesTheFighterUntilItsNextSpawn) {
  Character& me = createPlayer();
  placeAt(me, {0, 0, -6});
  me.SetVictory(true);
  inputOf(me).Move = {0, 1};
  // The timer must still read 2 after half a second, which shows that victory halts the fighter's
  // poison countdown as well as its movement.
  me.poisonTimer = 2.0f;
  runSeconds(0.5f);
  EXPECT_NEAR(me.position().z, -6.0f, 1e-3f);
  EXPECT_FLOAT_EQ(me.poisonTimer, 2.0f);
  me.SpawnRandom(false);
  EXPECT_FALSE(me.isVictory);
  const glm::vec3 start = me.position();
  // Move still holds the stick-up value from before the spawn, so the fighter runs off with no new
  // input once victory is cleared.
  runSeconds(0.5f);
  EXPECT_GT(glm::length(me.position() - start), 1.0f);
}

TEST_F(CharacterLife, SetHealthPercentTruncatesAShareOfMaximumHealth) {
  Character& bot = createBot();
  // Half of 125 is 62.5, so truncation gives 62 where rounding up would give 63. An even maximum
  // could not tell them apart.
  setHealth(bot, 10, 125);
  bot.SetHealthPercent(0.5f);
  EXPECT_EQ(bot.perksProgress->health, 62);
}

// A Battle Royale match.
class BattleRoyaleLife : public FightTest {
 protected:
  // SetUp reads this before it loads the arena, so the match objects already find the mode when
  // they are created.
  GameMode mode() const override { return GameMode::BattleRoyale; }
};

TEST_F(BattleRoyaleLife, ABotsFirstSpawnResetsItsKillsBeforeTheyAreReported) {
  Character& bot = createBot(false);
  bot.Kills = 3;
  // The fighter's counter and the match's statistics are separate, so both start at 3. Had the
  // spawn reported before resetting, the statistics would still show 3.
  GameCore::AddKills(bot.viewID, 3);
  bot.SpawnRandom(true);
  EXPECT_EQ(bot.Kills, 0);
  EXPECT_EQ(bot.perksProgress->gameLevel, 0);
  EXPECT_EQ(GameCore::StatsOf(bot.viewID)->Kills, 0);
  EXPECT_EQ(GameCore::StatsOf(bot.viewID)->Level, 0);
}

// The scene without its "ForwardDirection" object.
class CharacterWithoutForward : public FightTest {
 protected:
  std::string sceneText() const override {
    std::string text = SmallArenaScene;
    const std::string tag = "\"tag\": \"ForwardDirection\", ";
    // Only the tag goes; the object keeps its name and place in the scene. The text must match the
    // scene's spelling and spacing exactly, since erase throws out_of_range when find returns
    // npos.
    text.erase(text.find(tag), tag.size());
    return text;
  }
};

TEST_F(CharacterWithoutForward, AFighterWithoutTheForwardDirectionDeactivatesItself) {
  Character& bot = createBot(false);
  EXPECT_FALSE(bot.gameObject().activeSelf());
  EXPECT_EQ(bot.forwardDirection, nullptr);
}

// Fighters built one after another share the scene's frame, and one built after that frame went
// (switched off, or destroyed and replaced) takes the frame that is there now.
TEST_F(CharacterLife, EachNewFighterTakesTheForwardDirectionThatIsThereNow) {
  engine::GameObject* scene = engine().findGameObjectsWithTag("ForwardDirection").front();
  // Unspawned bots are enough here, because a fighter takes its forward direction when it is
  // created.
  Character& first = createBot(false);
  Character& second = createBot(false);
  EXPECT_EQ(first.forwardDirection, &scene->transform());
  EXPECT_EQ(second.forwardDirection, &scene->transform());

  engine::GameObject& spare = engine().createObject("SpareForward");
  spare.setTag("ForwardDirection");
  scene->setActive(false);
  Character& third = createBot(false);
  EXPECT_EQ(third.forwardDirection, &spare.transform());

  // A destroyed frame no longer counts, even before the frame's end frees it.
  engine::Engine::Destroy(spare);
  scene->setActive(true);
  EXPECT_EQ(createBot(false).forwardDirection, &scene->transform());
}

// The guided first game (Core::FirstLaunch).
class GuidedGame : public FightTest {
 protected:
  // SetUp copies this into both Core::FirstLaunch and GameCore::TutorialGame before the scene
  // loads.
  bool firstLaunch() const override { return true; }
};

TEST_F(GuidedGame, ThePlayerStartsOnTheTutorialPointWithDamage400) {
  Character& me = createPlayer();
  EXPECT_TRUE(Utils::CheckPlanarDistance(me.position(), {0, 0, 2}, 0.01f));
  EXPECT_EQ(me.charConfigs.baseDamage, 400);
}

TEST_F(GuidedGame, ADeathBeforeTwoKillsRespawnsThePlayerAfterATenthOfASecondWithNoOffer) {
  Character& me = createPlayer();
  Character& bot = createBot();
  me.Kills = 1;
  kill(bot, me);
  ASSERT_TRUE(me.isDead());
  EXPECT_FALSE(Character::meWaitingForAdsLife);
  // The two waits bracket the 0.1 s delay: the fighter is still dead after 0.06 s and alive again
  // after 0.16 s.
  runSeconds(0.06f);
  EXPECT_TRUE(me.isDead());
  runSeconds(0.1f);
  EXPECT_FALSE(me.isDead());
  EXPECT_EQ(me.perksProgress->health, me.perksProgress->maxHealth);
  EXPECT_TRUE(me.Spawned);
  EXPECT_FALSE(Character::meWaitingForAdsLife);
}

TEST_F(GuidedGame, TheSecondKillEndsTheGuidedGameAndStartsTheFirstArena) {
  Character& me = createPlayer();
  Character& bot = createBot();
  kill(me, bot);
  runFrames(2);
  // A ScriptedBot does not respawn by itself, and it must be alive again to give the second kill.
  bot.SpawnRandom(false);
  // More than one second passes, so at least one per-second update sees the single kill and must
  // leave the guided game running.
  runSeconds(1.1f);
  EXPECT_TRUE(Core::FirstLaunch) << "one kill is not enough";
  kill(me, bot);
  runFrames(2);
  ASSERT_EQ(me.Kills, 2);
  runSeconds(1.02f);
  EXPECT_FALSE(Core::FirstLaunch);
  EXPECT_TRUE(RoomConnection::GameEnded);
  // 1.2 s after the end the first arena is set up (and the match starts 0.2 s after that).
  EXPECT_TRUE(runUntil([] { return GameCore::TargetGameMode == GameMode::Arena; }, 1.3));
  const WorldData* world = Core::GameData->Worlds.GetWorld(1);
  ASSERT_NE(world, nullptr);
  // The pointer must lead to the catalogue's own first arena of world 1; an equal copy would not
  // pass.
  EXPECT_EQ(GameCore::CurrentArenaData, &world->arenas.front());
}

}  // namespace
}  // namespace volley::testing
