// Tests of the effect template look-ups and the sound and effect variant draws.
#include "catalogues/TemplateSettings.h"

#include <gtest/gtest.h>

#include <set>

#include "catalogues/AudioSettings.h"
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

// Which clip or effect variant plays is for the eye and ear only: drawing one must leave the game
// generator where it was, or a match would play differently with or without sound.
TEST(TemplateSettingsTest, SoundAndEffectVariantsDrawFromTheCosmeticGeneratorOnly) {
  engine::Random::InitState(5);
  TemplateSettings t;
  t.punchEffects = {"PunchA", "PunchB", "PunchC"};
  t.explosions = {"BoomA", "BoomB"};
  AudioSettings audio;
  audio.HitSounds = {"hit1", "hit2", "hit3"};
  audio.Punches = {"punch1", "punch2"};
  const engine::RandomGenerator::State game = engine::Random::generator().state();
  const engine::RandomGenerator::State cosmetic = engine::Random::cosmetic().state();
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    seen.insert(t.GetPunchEffect());
    seen.insert(t.GetExplosionEffect());
    seen.insert(audio.HitSound());
    seen.insert(audio.PunchSound());
  }
  EXPECT_EQ(seen.size(), 10u) << "every variant comes up";
  const engine::RandomGenerator::State after = engine::Random::generator().state();
  EXPECT_TRUE(after.x == game.x && after.y == game.y && after.z == game.z && after.w == game.w);
  EXPECT_NE(engine::Random::cosmetic().state().x, cosmetic.x);
  EXPECT_EQ(AudioSettings{}.PunchSound(), "");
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
