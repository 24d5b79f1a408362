// The autopilot plays the local player through the input hub: it fights, takes the second life
// and walks into the rest island's teleport.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../combat/FightTestSupport.h"
#include "ai/Autopilot.h"
#include "catalogues/TemplateSettings.h"
#include "combat/CharWeapon.h"
#include "combat/InputManager.h"
#include "match/IslandMarkers.h"
#include "platform/engine/Input.h"

namespace volley::testing {
namespace {

// Runs the autopilot against a real player fighter, so its decisions travel through InputManager
// as a person's input would. createRealPlayer builds and spawns the fighter, and drive alternates
// pilot steps with engine frames. The tests then check the outcome in the fight or read the stick
// and button directly.
class AutopilotTest : public FightTest {
 protected:
  // The game's own player fighter (its controller reads the input hub), registered and spawned.
  Character& createRealPlayer() {
    // The hub has to exist before the player's first frame, since the fighter's controller reads
    // from it.
    engine().createObject("InputManager").addComponent<InputManager>();  // copies the fire button
    engine::GameObject* obj = engine().instantiate(Core::GameSettings->Templates.PlayerTemplate);
    EXPECT_NE(obj, nullptr);
    Character* c = obj->getComponent<Character>();
    GameCore::SetMe(c);
    c->SpawnRandom(true);
    return *c;
  }
  void drive(Autopilot& pilot, float seconds) {
    for (float t = 0.0f; t < seconds; t += FightFrame) {
      // The pilot goes first so that the frame that follows already plays the input it has just
      // chosen.
      pilot.step(FightFrame);
      engine().runFrame(FightFrame);
    }
  }
  void TearDown() override {
    // The input is read through static calls, so it is cleared here to keep a held stick out of
    // the next test.
    InputManager::ResetForTests();
    FightTest::TearDown();
  }
};

TEST_F(AutopilotTest, FightsABotInReach) {
  Character& me = createRealPlayer();
  Character& bot = createBot();
  placeAt(me, {0, 0, -4});
  placeAt(bot, {3, 0, -4});
  const int64_t health = bot.perksProgress->health;
  Autopilot pilot(5);
  drive(pilot, 4.0f);
  // A killed bot counts as well as a hurt one, so the check does not depend on how many throws
  // land.
  EXPECT_TRUE(bot.isDead() || bot.perksProgress->health < health) << "the autopilot threw at the bot and hit";
  EXPECT_EQ(pilot.decisions().self(), &me);
}

TEST_F(AutopilotTest, TakesTheSecondLifeAfterASecond) {
  Character::IsVideoReady = [] { return true; };
  Character& me = createRealPlayer();
  Character& bot = createBot();
  placeAt(bot, {8, 0, 8});
  kill(bot, me);
  Autopilot pilot(5);
  // The pilot is driven only once the offer is up, so its one-second wait is measured from here.
  ASSERT_TRUE(runUntil([] { return Character::meWaitingForAdsLife; }, 5.0));
  drive(pilot, 0.9f);
  EXPECT_TRUE(me.isDead());
  EXPECT_EQ(pilot.secondLivesTaken(), 0);
  EXPECT_EQ(InputManager::ReadAxis(InputManager::MoveAxisName), glm::vec2(0.0f)) << "a dead fighter's stick is let go";
  // Brings the total to about 1.1 s, just past the second that 0.9 s fell short of.
  drive(pilot, 0.2f);
  EXPECT_EQ(pilot.secondLivesTaken(), 1);
  EXPECT_FALSE(me.isDead());
  EXPECT_FALSE(Character::meWaitingForAdsLife);
}

TEST_F(AutopilotTest, WalksIntoTheTeleportOnTheRestIsland) {
  Character& me = createRealPlayer();
  placeAt(me, {0, 0, -6});
  engine::GameObject& teleport = engine().createObject("Teleport");
  teleport.addComponent<NextArenaTeleport>();
  teleport.transform().setPosition({0, 0, 4});
  me.isCharOnIsland = true;
  Autopilot pilot(5);
  // One step without an engine frame: the checks below see just what the pilot wrote. The teleport
  // lies 10 units ahead along +z, which is the stick's +y.
  pilot.step(FightFrame);
  const glm::vec2 stick = InputManager::ReadAxis(InputManager::MoveAxisName);
  EXPECT_GT(stick.y, 0.9f) << "straight for the teleport";
  EXPECT_FALSE(engine::Input::GetButton(InputManager::FireButtonName));
}

}  // namespace
}  // namespace volley::testing
