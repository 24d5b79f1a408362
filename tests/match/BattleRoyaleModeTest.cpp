// The Battle Royale ring (centre, outside tests, shrinking) and the mode's deaths, end checks and places.
#include <string>

#include <gtest/gtest.h>

#include "combat/FightTestSupport.h"
#include "match/BattleRoyaleRing.h"
#include "match/GameModeBattleRoyale.h"
#include "platform/engine/Transform.h"

namespace volley::testing {
namespace {

// The small arena with a ring whose candidate centres are A (0, 0, 0), B (4, 0, 0), C (-4, 0, 0).
std::string arenaWithRing() {
  // SmallArenaScene is copied first, so the insertion below changes this fixture's scene and not
  // the shared text.
  std::string scene = SmallArenaScene;
  // The scale falls from 100 to 20 at 2 a second, so a full shrink takes 40 seconds. The tests
  // below take their numbers from these values.
  const std::string ring =
      R"({"name": "BattleRoyaleRing", "components": [{"type": "BattleRoyaleRing", "startScale": 100, "scaleSpeed": 2, "minScale": 20}],
   "children": [{"name": "CenterA", "position": [0, 0, 0]}, {"name": "CenterB", "position": [4, 0, 0]},
                {"name": "CenterC", "position": [-4, 0, 0]}]},
  )";
  // The fragment ends in a comma, so it has to stand in front of an existing entry of the list. If
  // the scene had no GameCore entry, find would return npos and insert would throw
  // std::out_of_range.
  scene.insert(scene.find(R"({"name": "GameCore")"), ring);
  return scene;
}

class BattleRoyaleModeTest : public FightTest {
 protected:
  GameMode mode() const override { return GameMode::BattleRoyale; }
  std::string sceneText() const override { return arenaWithRing(); }

  // The cast result is dereferenced unchecked, so this needs the match to have been created in the
  // mode that mode() returns.
  GameModeBattleRoyale& royale() { return *dynamic_cast<GameModeBattleRoyale*>(GameCore::Match.Mode.get()); }
  BattleRoyaleRing& ring() { return *GameModeBattleRoyale::ring.get(); }
  // StatsOf must find a record here, so the fighter has to be registered before its place is read.
  int placeOf(const Character& c) { return GameCore::StatsOf(c.viewID)->BattleRoyalePlace; }
};

TEST_F(BattleRoyaleModeTest, TheCentreIsTheLastExistingCandidateVisitedFromTheRandomStart) {
  // B is gone: from A the walk A, B, C ends on C; from B or C it ends on A.
  engine::GameObject* b = engine().find("CenterB");
  ASSERT_NE(b, nullptr);
  engine().Destroy(*b);
  // The frame lets the destruction take effect, so that Init no longer finds B.
  runFrames(1);
  const glm::vec3 a(0, 0, 0), c(-4, 0, 0);
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // The generator is seeded twice with the same value: the first draw tells the test which start
    // Init will get, and the second seeding makes Init draw it again. This holds as long as Init's
    // first draw is also Range(0, 3), with the missing candidate still counted.
    engine::Random::InitState(static_cast<uint32_t>(seed));
    const int start = engine::Random::Range(0, 3);
    engine::Random::InitState(static_cast<uint32_t>(seed));
    ring().Init();
    // Start 0 walks A, B, C and ends on C. Start 1 walks B, C, A and start 2 walks C, A, B; with B
    // missing, A is the last one found in both.
    EXPECT_EQ(ring().randomCenter, start == 0 ? c : a) << "start " << start;
    EXPECT_EQ(ring().transform().position(), ring().randomCenter);
    EXPECT_FLOAT_EQ(ring().scale, 100.0f);
    EXPECT_FALSE(ring().startScaling);
  }
  // The candidates stay where the map put them however the ring moves.
  EXPECT_EQ(engine().find("CenterC")->transform().position(), c);
}

TEST_F(BattleRoyaleModeTest, TheRingIsHiddenAtCreationAndItsEdgeIsOutside) {
  EXPECT_FALSE(ring().shown);
  EXPECT_EQ(royale().LeftPlayers, 11);
  // With the centre at the origin, the coordinates in the checks below are themselves the
  // distances.
  ring().randomCenter = glm::vec3(0.0f);
  ring().scale = 100.0f;  // radius 13
  EXPECT_TRUE(ring().IsOutside(glm::vec3(13, 5, 0))) << "height is ignored; the edge itself is outside";
  EXPECT_FALSE(ring().IsOutside(glm::vec3(0, 0, 12.99f)));
  // The second argument is a share of the radius: 13 * 0.9 = 11.7. A point exactly there counts as
  // not closer, while 11.6 is closer.
  EXPECT_TRUE(ring().IsNotCloserThan(glm::vec3(0, 0, 11.7f), 0.9f));
  EXPECT_FALSE(ring().IsNotCloserThan(glm::vec3(0, 0, 11.6f), 0.9f));
  const std::optional<RingArea> area = royale().Ring();
  ASSERT_TRUE(area.has_value());
  EXPECT_FLOAT_EQ(area->radius, 13.0f);
}

TEST_F(BattleRoyaleModeTest, TheRadiusFallsSteadilyFromTheFirstRunningFrameAndStopsAtTheSmallestScale) {
  Character& me = createPlayer();
  runFrames(1);
  EXPECT_TRUE(ring().startScaling);
  EXPECT_TRUE(ring().shown);
  // The frame above may already have taken a little off the scale, so it is put back to have the
  // rows start from exactly 100.
  ring().scale = 100.0f;
  struct Row {
    float seconds;  // since scale 100
    float radius;
  };
  // The radius is 0.13 times the scale. After 10 s the scale is 100 - 2 * 10 = 80 and the radius
  // 10.4; after 40 s it reaches the minimum 20, radius 2.6, and the row at 60 s shows that it
  // stays there.
  const Row rows[] = {{0.0f, 13.0f}, {10.0f, 10.4f}, {20.0f, 7.8f}, {40.0f, 2.6f}, {60.0f, 2.6f}};
  float elapsed = 0.0f;
  for (const Row& row : rows) {
    // The rows hold total times, so only the difference from the previous row is run.
    runSeconds(row.seconds - elapsed);
    elapsed = row.seconds;
    EXPECT_NEAR(ring().radius(), row.radius, 0.02f) << row.seconds << " s";
  }
  EXPECT_FLOAT_EQ(ring().transform().localScale().x, 20.0f);
  EXPECT_FLOAT_EQ(ring().transform().localScale().y, 20.0f);
  // Standing on the rest island pauses the ring.
  ring().scale = 50.0f;
  // A scale of 50 is well above the minimum, so a ring that was still shrinking would show it by
  // dropping to about 48 in the second below.
  me.isCharOnIsland = true;
  runSeconds(1.0f);
  EXPECT_FLOAT_EQ(ring().scale, 50.0f);
}

TEST_F(BattleRoyaleModeTest, InTheArenaTheRingWaitsUntilTwelveFightersAreLeft) {
  // Only the target mode changes; the mode object is still the Battle Royale one, and its
  // LeftPlayers supplies the count.
  GameCore::TargetGameMode = GameMode::Arena;
  for (const auto& [left, shrinks] : {std::pair{13, false}, std::pair{12, true}, std::pair{3, true}}) {
    // Init puts the scale back to 100 and clears startScaling, so no row inherits the shrinking of
    // the row before it.
    ring().Init();
    royale().LeftPlayers = left;
    // One second is passed directly, so the expected scale is exactly 100 - 2 * 1 = 98 when the
    // ring may shrink.
    ring().Shrink(1.0f);
    EXPECT_EQ(ring().startScaling, shrinks) << left;
    EXPECT_FLOAT_EQ(ring().scale, shrinks ? 98.0f : 100.0f) << left;
  }
}

TEST_F(BattleRoyaleModeTest, EachDeathLeavesTheNextPlaceAndADeadPlayerIsPlacedAtTheEighthCheck) {
  Character& me = createPlayer();
  Character& bot1 = createBot();
  Character& bot2 = createBot();
  runFrames(1);
  ASSERT_TRUE(royale().inited);

  // The first argument is the killer and the second the victim. Of three fighters the first to die
  // takes place 3, the next one place 2.
  kill(me, bot1);
  EXPECT_EQ(royale().LeftPlayers, 3) << "the place of the fighter that just died";
  kill(bot2, me);
  EXPECT_EQ(royale().LeftPlayers, 2) << "the player's place if it gave up now";

  for (int check = 1; check <= 7; ++check) {
    // The checks are called by hand with no frames between them, so the count does not depend on
    // the mode's own timing.
    royale().endCheck();
    EXPECT_FALSE(royale().gameFinished) << "check " << check;
  }
  royale().endCheck();
  EXPECT_TRUE(royale().gameFinished);
  EXPECT_EQ(placeOf(me), 2);
  EXPECT_TRUE(bot2.isVictory);
  EXPECT_FALSE(RoomConnection::GameEnded) << "the player's own death flow ends the match";
}

TEST_F(BattleRoyaleModeTest, TheLastFighterStandingWinsAtTheSecondCheckAfterTheDeath) {
  Character& me = createPlayer();
  Character& bot = createBot();
  runFrames(1);
  // A check that finds the match still on starts the count again.
  royale().finishCounter = 5;
  royale().endCheck();
  EXPECT_EQ(royale().finishCounter, 0);

  // This moves the death away from the start of the match, so that it falls between two periodic
  // checks.
  runSeconds(0.3f);
  kill(me, bot);
  const double died = engine().time();
  ASSERT_TRUE(runUntil([&] { return royale().gameFinished; }, 2.0));
  const double after = engine().time() - died;
  // The bounds fit checks half a second apart: the first comes up to 0.5 s after the death and the
  // second 0.5 s later, which puts the finish between 0.5 and 1.0 s, plus a little for frame
  // steps.
  EXPECT_GT(after, 0.5);
  EXPECT_LE(after, 1.05);
  EXPECT_EQ(placeOf(me), 1);
  EXPECT_TRUE(me.isVictory);
  EXPECT_TRUE(RoomConnection::GameEnded);
}

}  // namespace
}  // namespace volley::testing
