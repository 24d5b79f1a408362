// The bot roster: found on the match's GameCore object, fills the match when it starts, names
// and registers its bots in order.
#include <gtest/gtest.h>

#include <string>

#include "../combat/FightTestSupport.h"
#include "ai/BotController.h"
#include "match/BotsManager.h"

namespace volley::testing {
namespace {

// The small arena with the roster on its GameCore object, as the shipped maps have it.
class BotsManagerTest : public FightTest {
 protected:
  // The roster is added as one more component right behind GameStates, on the same object. The
  // inserted text starts with a comma because it follows an existing list entry.
  std::string sceneText() const override {
    std::string text = SmallArenaScene;
    const std::string states = R"({"type": "GameStates"})";
    const size_t at = text.find(states);
    EXPECT_NE(at, std::string::npos);
    text.insert(at + states.size(), R"(, {"type": "BotsManager"})");
    return text;
  }
};

TEST_F(BotsManagerTest, TheMatchStartAsksTheRosterForItsBots) {
  ASSERT_NE(GameCore::Match.Bots, nullptr) << "GameCore finds the roster on its object";
  EXPECT_EQ(GameCore::Match.Bots, GameCore::instance->gameObject().getComponent<BotsManager>());
  const int expected = GameStates::BotsNumberForMatch();
  // Without bots the loop below would check nothing and the test would pass emptily.
  ASSERT_GT(expected, 0);
  const std::vector<BotInput*>& bots = GameCore::Match.Bots->Bots;
  ASSERT_EQ(static_cast<int>(bots.size()), expected);
  for (size_t i = 0; i < bots.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string& name = bots[i]->gameObject().name();
    // rfind with position 0 can match only at the very start, so this tests for a prefix. The rest
    // of the name must then be a number of four digits, 1000 to 9999.
    ASSERT_EQ(name.rfind(BotsManager::ObjectNamePrefix, 0), 0u) << name;
    const int number = std::stoi(name.substr(std::string(BotsManager::ObjectNamePrefix).size()));
    EXPECT_GE(number, 1000);
    EXPECT_LT(number, 10000);
    const Character* fighter = dynamic_cast<BotController&>(*bots[i]).character;
    ASSERT_NE(fighter, nullptr);
    EXPECT_FALSE(fighter->Spawned) << "no bot spawns before the local player exists";
    // The indexes line up because the local player is created further down, so the bots take the
    // first entries of PlayersInRoom.
    EXPECT_EQ(GameCore::PlayersInRoom[i].get(), fighter) << "roster order is registration order";
  }
  createPlayer();
  runFrames(1);
  for (BotInput* bot : bots) EXPECT_TRUE(dynamic_cast<BotController&>(*bot).character->Spawned);
}

TEST_F(BotsManagerTest, EveryBotControllerRegistersOnceAndLeavesWhenDestroyed) {
  BotsManager& roster = *GameCore::Match.Bots;
  // The match start has already filled the roster, so the positions below are counted from this
  // size.
  const size_t before = roster.Bots.size();
  BotInput* made = roster.SpawnBot();
  ASSERT_NE(made, nullptr);
  Character& scripted = createBot(false);  // a test bot registers like any other
  ASSERT_EQ(roster.Bots.size(), before + 2);
  EXPECT_EQ(roster.Bots[before], made);
  EXPECT_EQ(roster.Bots[before + 1], scripted.bot);
  EXPECT_EQ(made->gameObject().transform().position(), glm::vec3(0.0f));
  roster.OnBotSpawned(*made);
  EXPECT_EQ(roster.Bots.size(), before + 2) << "a controller is listed once";
  engine::Engine::Destroy(made->gameObject());
  // The controller leaves the list once the destruction has taken effect, which needs a frame. The
  // scripted bot then moves up to be the last entry.
  runFrames(1);
  ASSERT_EQ(roster.Bots.size(), before + 1);
  EXPECT_EQ(roster.Bots.back(), scripted.bot);
}

TEST_F(BotsManagerTest, AMissingBotTemplateIsLoggedAndCreatesNothing) {
  BotsManager& roster = *GameCore::Match.Bots;
  const size_t before = roster.Bots.size();
  // This is a reference into the shared settings, so the shipped name is kept as a copy and put
  // back straight after the call. The check between them is an EXPECT, because a failing ASSERT
  // would return early and leave the wrong name for later tests.
  std::string& templateName = Core::GameSettings->Templates.BotTemplate;
  const std::string shipped = templateName;
  templateName = "NoSuchTemplate";
  engine::LogCapture log;
  EXPECT_EQ(roster.SpawnBot(), nullptr);
  templateName = shipped;
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "NoSuchTemplate"));
  EXPECT_EQ(roster.Bots.size(), before);
}

}  // namespace
}  // namespace volley::testing
