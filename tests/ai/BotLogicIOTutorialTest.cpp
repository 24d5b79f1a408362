// The guided game's bots: a fixed look and loadout, no decisions, and walking off after a bump.
#include <gtest/gtest.h>

#include "../combat/FightTestSupport.h"
#include "ai/BotLogicIOTutorial.h"
#include "ai/BotTestSupport.h"
#include "catalogues/WeaponsData.h"
#include "platform/physics/Collision.h"

namespace volley::testing {
namespace {

// Spawns a bot from the game's bot template with firstLaunch() on and watches it through its real
// controller. Each test needs the player created before the bot, and a non-null tutorialOf() as
// proof that the guided-game logic is in charge. From there the checks go from the equipment,
// through a bot left alone beside an active player, to one that is pushed into a wall.
class BotLogicIOTutorialTest : public FightTest {
 protected:
  bool firstLaunch() const override { return true; }

  // The game's bot, spawned by its controller on the next frame (the player has no kill yet).
  Character& spawnGameBot() {
    engine::GameObject* obj = engine().instantiate(Core::GameSettings->Templates.BotTemplate);
    EXPECT_NE(obj, nullptr);
    Character& bot = *obj->getComponent<Character>();
    EXPECT_TRUE(runUntil([&] { return bot.Spawned; }, 1.0));
    return bot;
  }
  // The cast gives null when the controller holds another kind of logic, so tests assert on the
  // result before relying on it. The fighter itself must have a BotController.
  static BotLogicIOTutorial* tutorialOf(Character& bot) {
    return dynamic_cast<BotLogicIOTutorial*>(controllerOf(bot)->botLogic.get());
  }
};

TEST_F(BotLogicIOTutorialTest, ABotOfTheGuidedGameHasTheFixedLookAndLoadout) {
  createPlayer();
  Character& bot = spawnGameBot();
  BotLogicIOTutorial* logic = tutorialOf(bot);
  ASSERT_NE(logic, nullptr);
  BotController& c = *controllerOf(bot);
  EXPECT_EQ(c.botName, "Bot");
  EXPECT_EQ(bot.playerName, "Bot");
  EXPECT_EQ(c.weaponId, 24);
  EXPECT_EQ(c.skinId, 10);
  EXPECT_FLOAT_EQ(bot.GetMoveSpeedFactor(), 0.7f);

  // The expected sum comes from the catalogues, not from written numbers, so a change to the
  // weapon, skin or armour values does not break the test.
  StatsContainer expected;
  expected.Add(Core::WeaponsData->GetWeapon(24).bonusStats);
  expected.AddSkinPerks(&Core::GameData->GetSkin(10).perks);
  const EquipItemData* armor = Core::GameData->Equip.GetItem(1, PlayerEquipmentItemType::a);
  ASSERT_NE(armor, nullptr);
  expected.Add(armor->bonusStats);
  // Wrong ids are planted so that the checks for 24 and 10 below prove GetEquipStats() writes them
  // itself; without this they could be left over from the spawn.
  c.weaponId = 3;
  c.skinId = 4;
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    const StatsContainer stats = c.GetEquipStats();
    EXPECT_EQ(stats.damage, expected.damage) << "a new container on every call, never summed twice";
    EXPECT_EQ(stats.health, expected.health);
    EXPECT_FLOAT_EQ(stats.shotsPerSecond, expected.shotsPerSecond);
    EXPECT_FLOAT_EQ(stats.moveSpeed, expected.moveSpeed);
    ASSERT_TRUE(stats.perks.has_value());
    EXPECT_EQ(stats.perks->size(), expected.perks->size());
    EXPECT_EQ(c.weaponId, 24);
    EXPECT_EQ(c.skinId, 10);
  }
}

TEST_F(BotLogicIOTutorialTest, ABotOfTheGuidedGameNeverMovesNorThrows) {
  Character& player = createPlayer();
  Character& bot = spawnGameBot();
  ASSERT_NE(tutorialOf(bot), nullptr);
  placeAt(player, bot.position() + glm::vec3(2.0f, 0.0f, 0.0f));
  const glm::vec3 start = bot.position();
  bool fired = false;
  for (int i = 0; i < 150; ++i) {
    // The player walks 25 frames one way and 25 back, three times over, and presses Fire on every
    // tenth frame, 2 units from the bot.
    inputOf(player).Move = {i % 50 < 25 ? 1.0f : -1.0f, 0.0f};
    inputOf(player).Fire = i % 10 == 0;
    runFrames(1);
    // Collected on every frame, since a press lasting one frame would be missed by a check after
    // the loop.
    fired |= controllerOf(bot)->Fire;
  }
  EXPECT_FALSE(fired);
  EXPECT_LT(glm::length(bot.position() - start), 0.05f);
}

TEST_F(BotLogicIOTutorialTest, ABumpedBotKeepsWalkingAwayFromTheWall) {
  Character& player = createPlayer();
  placeAt(player, {-8.0f, 0.0f, -8.0f});
  Character& bot = spawnGameBot();
  BotController& c = *controllerOf(bot);
  ASSERT_NE(tutorialOf(bot), nullptr);
  placeAt(bot, {8.0f, 0.0f, 0.0f});  // the east wall's face is at x = 10
  // Move is written from outside because this logic starts no walk of its own; the wall contact is
  // then the thing that changes it.
  c.Move = {1.0f, 0.0f};             // pushed toward it
  ASSERT_TRUE(runUntil([&] { return c.Move.x < 0.0f; }, 2.0)) << "the wall turns the bot around";
  EXPECT_NEAR(c.Move.x, -1.0f, 1e-4f);
  EXPECT_NEAR(c.Move.y, 0.0f, 1e-4f);
  const float turnedAt = bot.position().x;
  runSeconds(1.0f);
  EXPECT_LT(bot.position().x, turnedAt - 1.0f) << "nothing resets Move: the bot walks on";
  EXPECT_NEAR(c.Move.x, -1.0f, 1e-4f);

  // Neither another fighter nor a contact without points turns it.
  physics::Collision fighter;
  // This contact has a point and a usable normal, so if it counted, Move would become (0, 1). Only
  // the collider, a fighter's, gives a reason to ignore it.
  fighter.collider = player.col;
  fighter.contactCount = 1;
  fighter.contacts[0].normal = {0.0f, 0.0f, 1.0f};
  c.onCollision(fighter);
  physics::Collision pointless;
  pointless.collider = engine().find("WallNorth")->getComponent<physics::BoxCollider>();
  c.onCollision(pointless);
  EXPECT_NEAR(c.Move.x, -1.0f, 1e-4f);
  // A crate does.
  physics::Collision crate = pointless;
  // The collider is still WallNorth's, copied from the ignored contact, so the added point is what
  // makes it count. The normal's z becomes Move.y: (0, 0, -1) turns into (0, -1).
  crate.contactCount = 1;
  crate.contacts[0].normal = {0.0f, 0.0f, -1.0f};
  c.onCollision(crate);
  EXPECT_NEAR(c.Move.x, 0.0f, 1e-4f);
  EXPECT_NEAR(c.Move.y, -1.0f, 1e-4f);
}

}  // namespace
}  // namespace volley::testing
