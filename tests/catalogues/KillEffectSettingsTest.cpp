// Tests of the kill-streak effect keys and colours.
#include "catalogues/KillEffectSettings.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace volley {
namespace {

// Checks the two look-ups by effect type: GetKey, whose table is ready after Init, and GetColor,
// which is fed by the editable colors list. Types missing from either table get a fallback, an
// empty key or opaque white.
TEST(KillEffectSettingsTest, EveryShownEffectHasItsKeyAndPoisonHasNone) {
  KillEffectSettings k;
  k.Init();
  const std::pair<EffectType, const char*> keys[] = {{EffectType::DoubleKill, "double_kill"},
                                                     {EffectType::TripleKill, "triple_kill"},
                                                     {EffectType::Butcher, "butcher"},
                                                     {EffectType::Bullseye, "bullseye"},
                                                     {EffectType::MegaKill, "megakill"}};
  for (auto [type, key] : keys) EXPECT_EQ(k.GetKey(type), key);
  // The capture starts after the loop, so the single error counted belongs to the Poison look-up.
  engine::LogCapture log;
  EXPECT_EQ(k.GetKey(EffectType::Poison), "");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST(KillEffectSettingsTest, ColoursComeFromTheListTheFirstEntryOfATypeWinning) {
  KillEffectSettings k;
  k.colors = {
      {EffectType::Butcher, {1, 0, 0, 1}}, {EffectType::Butcher, {0, 1, 0, 1}}, {EffectType::Poison, {0, 1, 0, 0.5f}}};
  // Capturing has to begin before Init, which is where the duplicate is reported; the 2 in the
  // message is Butcher's enum value.
  engine::LogCapture log;
  k.Init();
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Kill effect colour listed twice 2"));
  EXPECT_EQ(k.GetColor(EffectType::Butcher), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(k.GetColor(EffectType::Poison), glm::vec4(0, 1, 0, 0.5f));
  EXPECT_EQ(k.GetColor(EffectType::MegaKill), glm::vec4(1.0f));
}

}  // namespace
}  // namespace volley
