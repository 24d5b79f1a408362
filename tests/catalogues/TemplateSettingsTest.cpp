// Tests of the effect template look-ups.
#include "catalogues/TemplateSettings.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Random.h"

namespace volley {
namespace {

TEST(TemplateSettingsTest, WeaponEffectsClampTheLevelToTheList) {
  TemplateSettings t;
  EXPECT_EQ(t.GetWeaponEffectByLevel(2), "");
  t.weaponLevelEffects = {"Level1FX", "Level2FX", "Level3FX"};
  EXPECT_EQ(t.GetWeaponEffectByLevel(99), "Level3FX");
  EXPECT_EQ(t.GetWeaponEffectByLevel(1), "Level2FX");
  EXPECT_EQ(t.GetWeaponEffectByLevel(-4), "Level1FX");
}

TEST(TemplateSettingsTest, PunchAndExplosionEffectsAreDrawnFromTheirLists) {
  engine::Random::InitState(3);
  TemplateSettings t;
  EXPECT_EQ(t.GetPunchEffect(), "");
  t.punchEffects = {"PunchA", "PunchB"};
  t.explosions = {"Boom"};
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) seen.insert(t.GetPunchEffect());
  EXPECT_EQ(seen, (std::set<std::string>{"PunchA", "PunchB"}));
  EXPECT_EQ(t.GetExplosionEffect(), "Boom");
}

}  // namespace
}  // namespace volley
