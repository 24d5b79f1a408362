// WeaponTestSupport: the fight fixture with a running match and helpers for throwing, perks and
// thrown weapons, for the weapon, thrown-weapon, skin and effect tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "catalogues/GameData.h"
#include "catalogues/PerkData.h"
#include "catalogues/PerksData.h"
#include "combat/Bullet.h"
#include "combat/CharSkin.h"
#include "combat/CharWeapon.h"
#include "combat/FightTestSupport.h"
#include "match/GameStates.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace volley::testing {

class WeaponFightTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        runUntil([] { return GameCore::Match.States && GameCore::Match.States->state == GameState::Game; }, 2.0))
        << "the match never started";
  }

  // Replaces a catalogue perk's values for this test (the catalogues are loaded per test).
  static void setPerkValues(PerkType type, std::initializer_list<float> values) {
    const PerkData* perk = Core::GameData->Perks.GetPerk(type);
    ASSERT_NE(perk, nullptr);
    const_cast<PerkData*>(perk)->upgrades.assign(values);
  }
  static void upgrade(Character& c, PerkType type, int times = 1) {
    for (int i = 0; i < times; ++i) c.perksProgress->Upgrade(type);
  }
  // Turns the fighter to look along `direction` on the ground plane, at once.
  static void face(Character& c, glm::vec3 direction) {
    c.t->setRotation(glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0)));
    physics::PhysicsWorld::Current()->SyncTransforms();
  }
  // Where and how the fighter stands for a throw test: placed, turned, fresh weapon of 100 damage.
  void standAt(Character& c, glm::vec3 position, glm::vec3 direction) {
    placeAt(c, position);
    face(c, direction);
    c.weapon->charWeapon.damage = 100.0f;
  }
  // The fighter's thrown weapons that are out (flying or lying), in the order thrown.
  static std::vector<Bullet*> bulletsOf(const Character& c) {
    std::vector<Bullet*> out;
    for (const auto& ref : c.skin->spawnedBullets)
      if (Bullet* b = ref.get(); b && b->gameObject().activeInHierarchy()) out.push_back(b);
    return out;
  }
  // Fire held for one frame, then frames until the volley has left (0.01 s + 0.075 s of steps).
  void throwOnce(Character& c) {
    inputOf(c).Fire = true;
    runFrames(1);
    inputOf(c).Fire = false;
    ASSERT_TRUE(runUntil([&c] { return !c.skin->spawnBulletRequest && !bulletsOf(c).empty(); }, 0.5))
        << "no volley left the hand";
  }
  // Makes the next uniform draw of the game's generator at least (or below) `threshold`.
  static void nextRollFrom(float threshold, bool below) {
    for (uint32_t seed = 1; seed < 10000; ++seed) {
      engine::Random::InitState(seed);
      engine::RandomGenerator peek = engine::Random::generator();
      const float v = peek.value();
      if (below ? v < threshold : v >= threshold) return;
    }
    FAIL() << "no seed gives that roll";
  }
  static float speedOf(const Bullet& b) { return glm::length(b.rb->velocity()); }
  static glm::vec3 flatDirection(glm::vec3 v) {
    v.y = 0.0f;
    return glm::normalize(v);
  }
};

}  // namespace volley::testing
