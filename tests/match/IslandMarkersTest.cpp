// The arena markers: the arrival point's figures and the guided game's walls.
#include <gtest/gtest.h>

#include <string>

#include "core/Core.h"
#include "match/IslandMarkers.h"
#include "match/MatchTestSupport.h"

namespace volley::testing {
namespace {

using IslandMarkersTest = MatchTest;

// Checks that SetType switches figures and labels in both directions. The figures are siblings of
// the arrival point and the labels lie at the scene's root, so each has to be found by name. End
// comes first and Start second, so the second call must hide what the first one showed as well as
// show the other pair.
TEST_F(IslandMarkersTest, TheEndIslandShowsHealAndTrainerAndTheStartIslandDamageAndMaxHealth) {
  engine::GameObject& island = engine().createObject("RestIsland");
  engine::GameObject& arrival = engine().createObject("ArrivalPoint", &island);
  for (const char* name : {"HealFigure", "TrainerFigure", "DamageFigure", "MaxHealthFigure"})
    engine().createObject(name, &island);
  // Labels found in the scene, outside the point's own children.
  for (const char* name : {"HealLabel", "TrainerLabel", "DamageLabel", "MaxHealthLabel"}) engine().createObject(name);
  // The names are assigned while the object is inactive, because the lookup needs them when the
  // component comes alive on activation.
  arrival.setActive(false);
  PlayerTeleportPoint& point = arrival.addComponent<PlayerTeleportPoint>();
  point.healCharName = "HealFigure";
  point.trainerCharName = "TrainerFigure";
  point.damageCharName = "DamageFigure";
  point.maxHealthCharName = "MaxHealthFigure";
  point.healthLabelName = "HealLabel";
  point.trainerLabelName = "TrainerLabel";
  point.damageLabelName = "DamageLabel";
  point.maxHealthLabelName = "MaxHealthLabel";
  arrival.setActive(true);
  // Stops here if the lookup found nothing, since the checks below dereference these references.
  ASSERT_TRUE(point.maxHealthLabel);

  point.SetType(IslandType::End);
  EXPECT_TRUE(point.healChar->activeSelf());
  EXPECT_TRUE(point.trainerLabel->activeSelf());
  EXPECT_FALSE(point.damageChar->activeSelf());
  EXPECT_FALSE(point.maxHealthLabel->activeSelf());

  point.SetType(IslandType::Start);
  EXPECT_FALSE(point.healChar->activeSelf());
  EXPECT_FALSE(point.healthLabel->activeSelf());
  EXPECT_FALSE(point.trainerChar->activeSelf());
  EXPECT_TRUE(point.damageLabel->activeSelf());
  EXPECT_TRUE(point.maxHealthChar->activeSelf());
}

TEST_F(IslandMarkersTest, AnArrivalPointWithMissingFiguresStillSwitches) {
  // No names are set and no figures exist, so the references stay empty and both switches have to
  // pass over them.
  PlayerTeleportPoint& point = engine().createObject("ArrivalPoint").addComponent<PlayerTeleportPoint>();
  point.SetType(IslandType::End);
  point.SetType(IslandType::Start);
  EXPECT_FALSE(point.healChar);
}

TEST_F(IslandMarkersTest, TutorialWallsStayOnlyInTheGuidedFirstGame) {
  for (bool firstLaunch : {true, false}) {
    Core::FirstLaunch = firstLaunch;
    engine::GameObject& walls = engine().createObject("TutorialWalls");
    // Taken before the component is added: the walls may be destroyed during the frame, after
    // which the plain reference must not be used. The ref turns false once its object is gone.
    engine::ObjectRef ref = walls.ref();
    walls.addComponent<TutorialWalls>();
    runFrames(1);
    EXPECT_EQ(static_cast<bool>(ref), firstLaunch);
  }
}

}  // namespace
}  // namespace volley::testing
