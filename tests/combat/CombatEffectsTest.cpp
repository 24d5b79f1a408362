// Tests of the match's effects: blood, the fighter camera, dust, the rotating blades, periodic
// particles and the map colour.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/BloodEffect.h"
#include "combat/CharCamera.h"
#include "combat/CharacterRotatingWeapon.h"
#include "combat/MapColor.h"
#include "combat/RunParticle.h"
#include "combat/WeaponTestSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"

namespace volley::testing {
namespace {

using CombatEffects = WeaponFightTest;

TEST_F(CombatEffects, BloodUsesItsEffectsInTurnTurnedDownByNinetyDegrees) {
  BloodEffect* blood = GameCore::Match.Blood;
  ASSERT_NE(blood, nullptr);
  ASSERT_EQ(blood->particles.size(), 3u);
  std::vector<int64_t> before;
  for (auto* p : blood->particles) before.push_back(p->emittedCount());
  const int used[] = {0, 1, 2, 0};
  for (int i = 0; i < 4; ++i) {
    blood->Emit({1.0f * static_cast<float>(i), 0.2f, 2.0f}, {120.0f, 30.0f, 10.0f});
    EXPECT_EQ(blood->tmp, blood->particles[static_cast<size_t>(used[i])]) << "emission " << i;
  }
  EXPECT_EQ(blood->particles[0]->emittedCount(), before[0] + 2);
  EXPECT_EQ(blood->particles[1]->emittedCount(), before[1] + 1);
  const engine::Transform& last = blood->particles[0]->transform();
  EXPECT_LT(glm::length(last.position() - glm::vec3(3.0f, 0.2f, 2.0f)), 1e-4f);
  const glm::quat expected = engine::Transform::eulerToRotation({30.0f, 30.0f, 10.0f});
  EXPECT_GT(std::fabs(glm::dot(last.rotation(), expected)), 0.9999f);
}

TEST_F(CombatEffects, TheCameraFollowsThePlayerAndEasesToTheWantedSize) {
  CharCamera* rig = CharCamera::instance;
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(rig->cam, nullptr);
  EXPECT_FLOAT_EQ(rig->defailtCamSize, 9.0f);
  for (float scale : {1.0f, 2.0f, 1.0f}) {
    CharCamera::SetScale(scale);
    EXPECT_FLOAT_EQ(rig->targetCamSize, scale == 1.0f ? 9.0f : 9.0f + 9.0f * 0.3f) << scale;
  }
  Character& me = createPlayer();
  placeAt(me, {4, 0, -3});
  runFrames(1);
  EXPECT_LT(glm::length(rig->t->position() - me.position()), 1e-4f);

  CharCamera::SetScale(2.0f);
  runFrames(10);
  EXPECT_NEAR(rig->cam->orthographicSize, 9.0f + 0.05f * 10 * FightFrame, 1e-4f) << "at most 0.05 a second";

  CharCamera::SetCharacter(nullptr);
  const glm::vec3 kept = rig->t->position();
  placeAt(me, {-4, 0, 3});
  runFrames(2);
  EXPECT_LT(glm::length(rig->t->position() - kept), 1e-4f) << "no target: the camera stays";
}

// Puffs come every 0.07 s during the first 0.3 s of a run and again after a sharp turn.
// Disabled while the fighter's dust rule still puffs every 0.3 s of running; enable it with the fix.
// The dust timer runs while the fighter stands, so the first running frame puffs at once; then a
// puff comes on the first frame more than 0.07 s after the last, while the run is under 0.3 s old.
TEST_F(CombatEffects, DustPuffsMarkTheStartOfARunAndSharpTurns) {
  Character& me = createPlayer();
  placeAt(me, {-6, 0, -6});
  ASSERT_NE(me.cloudParticles, nullptr);
  const auto puffs = [&] { return me.cloudParticles->emittedCount(); };
  runSeconds(0.5f);
  const int64_t still = puffs();
  runSeconds(0.5f);
  EXPECT_EQ(puffs(), still) << "standing still makes no dust";
  inputOf(me).Move = {0.0f, 1.0f};
  std::vector<double> at;
  const double start = engine().time();
  for (int i = 0; i < 40; ++i) {
    const int64_t n = puffs();
    runFrames(1);
    if (puffs() > n) at.push_back(engine().time() - start);
  }
  ASSERT_EQ(at.size(), 4u) << "four puffs in the first 0.3 s, then none";
  EXPECT_LE(at[0], 0.021) << "the first running frame";
  for (size_t i = 1; i < at.size(); ++i) {
    EXPECT_GT(at[i] - at[i - 1], 0.07) << i;
    EXPECT_LE(at[i] - at[i - 1], 0.07 + 0.021) << i;
  }
  inputOf(me).Move = {1.0f, 0.0f};  // a 90-degree turn
  const int64_t beforeTurn = puffs();
  runSeconds(0.2f);
  EXPECT_GT(puffs(), beforeTurn);
}

// The bot stands still with three blades on a ring of radius 1 that turns once a second; the
// player stands one unit east, where each blade passes.
TEST_F(CombatEffects, EachBladeEnteringAFighterDealsFortyPlusTenPerBlade) {
  Character& me = createPlayer();
  Character& bot = createBot();
  placeAt(bot, {-6, 0, -6});
  placeAt(me, {-5, 0, -6});
  setHealth(me, 100000, 100000);
  upgrade(bot, PerkType::RotatingWeapon1, 3);
  CharacterRotatingWeapon& ring = *bot.rotationWeapon;
  ASSERT_EQ(ring.activePointsNumber, 3);
  EXPECT_EQ(ring.GetDamage(), 70);
  EXPECT_TRUE(ring.IsDamageApplyed(me));
  EXPECT_FALSE(ring.IsDamageApplyed(bot));
  for (int i = 0; i < CharacterRotatingWeapon::maxPoints; ++i) {
    ASSERT_NE(ring.points[static_cast<size_t>(i)], nullptr);
    EXPECT_EQ(ring.points[static_cast<size_t>(i)]->gameObject().name(), "Point" + std::to_string(i + 1));
    EXPECT_EQ(static_cast<bool>(ring.blades[static_cast<size_t>(i)]), i < 3) << i;
  }
  std::vector<int64_t> hits;
  int64_t last = me.perksProgress->health;
  int key = 0;
  me.onChangeHealth.add(&key, [&](int64_t health, int64_t) {
    hits.push_back(last - health);
    last = health;
  });
  runSeconds(1.0f);
  me.onChangeHealth.remove(&key);
  ASSERT_GE(hits.size(), 2u) << "the blades of one ring pass one after another";
  for (int64_t h : hits) EXPECT_EQ(h, 70);

  engine::GameObject* blade = ring.blades[0].get();
  ring.ResetWeapon();
  EXPECT_FALSE(blade->activeSelf()) << "back in its pool";
  EXPECT_FALSE(ring.blades[0]);
}

TEST_F(CombatEffects, ABladeDamageGrowsWithItsBladesAndTheRingFollowsUpgrades) {
  Character& bot = createBot();
  CharacterRotatingWeapon& ring = *bot.rotationWeapon;
  for (int level = 1; level <= 5; ++level) {
    upgrade(bot, PerkType::RotatingWeapon1);
    EXPECT_EQ(ring.activePointsNumber, level);
    EXPECT_EQ(ring.GetDamage(), 40 + 10 * level);
  }
  runFrames(1);
  for (int i = 0; i < 5; ++i) {
    const glm::vec3 p = ring.points[static_cast<size_t>(i)]->localPosition();
    EXPECT_NEAR(glm::length(p), 1.0f, 1e-4f) << "blade " << i << " on the ring";
  }
  Character& me = createPlayer();
  kill(me, bot);
  EXPECT_EQ(ring.activePointsNumber, 0) << "no blades after death";
}

// Built inactive so that the settings are in place when the components wake.
engine::GameObject& inactiveObject(engine::Engine& e, const char* name) {
  engine::GameObject& obj = e.createObject(name);
  obj.setActive(false);
  return obj;
}

TEST_F(CombatEffects, RunParticlePlaysItsEffectEveryPeriodFromARandomPhaseAndKeepsThePlayersFrameRate) {
  // The player chose 30 frames per second ("FPS60" off): decor must not raise it to 60.
  engine::Application::setTargetFrameRate(30);
  engine::GameObject& obj = inactiveObject(engine(), "Decor");
  auto& ps = obj.addComponent<engine::ParticleSystem>();
  auto& run = obj.addComponent<RunParticle>();
  run.period = 0.5f;
  obj.setActive(true);
  EXPECT_GE(run.timer, 0.0f);
  EXPECT_LE(run.timer, 0.5f);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  runSeconds(2.0f);
  EXPECT_GE(ps.playCount(), 3);
  EXPECT_LE(ps.playCount(), 4);
}

TEST_F(CombatEffects, MapColorPicksTheTextureOfTheMapIndex) {
  for (int index : {0, 1, 5}) {
    MapColor::mapIndex = index;
    engine::GameObject& obj = inactiveObject(engine(), "Floor2");
    auto& mesh = obj.addComponent<engine::MeshRenderer>();
    mesh.material.mainTexture = "plain";
    obj.addComponent<MapColor>().textures = {"ground_a", "ground_b"};
    obj.setActive(true);
    EXPECT_EQ(mesh.material.mainTexture, index == 0 ? "ground_a" : index == 1 ? "ground_b" : "plain") << index;
  }
  MapColor::mapIndex = 0;
}

}  // namespace
}  // namespace volley::testing
