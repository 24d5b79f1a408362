// Tests of the in-match perk record: perk reads, upgrades, effect texts, experience, health, offers.
#include "combat/PerksProgress.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "catalogues/GameData.h"
#include "catalogues/PerksData.h"
#include "combat/PerkOffers.h"
#include "core/Core.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace volley {
namespace {

// Checks PerksProgress, the record of one fighter's perks, level, experience and health, against
// small catalogues built by hand. A record takes its set of perk types from a PerksData when it is
// created and keeps a pointer to it, so the catalogue is filled first and has to outlive the
// record. From there Upgrade raises levels and events, AddExp and SetGameLevel raise the game
// level and may draw perks, and the value methods turn levels into factors and texts. Expected
// numbers follow from the catalogue lists, where index 0 is the value at level 0.
PerkData perk(int id, PerkType type, std::vector<float> upgrades, int minLevel = 0, bool inGame = true) {
  PerkData p;
  p.id = id;
  p.type = type;
  p.upgrades = std::move(upgrades);
  p.minLevel = minLevel;
  p.weight = 10;
  p.availableInGame = inGame;
  return p;
}

CharConfig config(int64_t baseHealth = 100, float moveSpeed = 4.0f) {
  CharConfig c;
  c.baseHealth = baseHealth;
  c.moveSpeed = moveSpeed;
  return c;
}

// The events a record raised, in order.
struct Upgrades {
  std::vector<std::pair<PerkType, int>> seen;
  // The watcher's own address is both the listener's key and what the handler writes through, so a
  // watcher must not be moved or destroyed while the record may still raise events.
  void watch(PerksProgress& p) {
    p.onUpgraded.add(this, [this](PerkType t, int level) { seen.emplace_back(t, level); });
  }
};

MatchExpRules arenaWorld(float expModificator) { return MatchExpRules{GameMode::Arena, expModificator, false}; }

class PerksProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed, so that random perks and offers come out the same in each run.
    engine::Random::InitState(11);
    catalogue({perk(1, PerkType::ReloadSpeed, {1.0f, 0.9f}), perk(2, PerkType::Damage, {1.0f, 1.1f, 1.2f}),
               perk(3, PerkType::MaxHealth, {1.0f, 1.0f, 1.0f}), perk(4, PerkType::BonusInGameExp, {1.0f}, 0, false),
               perk(5, PerkType::MoveSpeed, {0.0f, 0.5f})});
  }

  // Replaces the whole list, then runs Init. Call it before record(): a new record is filled with
  // the types the catalogue has at that moment.
  void catalogue(std::vector<PerkData> list) {
    perks.Perks = std::move(list);
    perks.Init();
  }
  PerksProgress record(int64_t baseHealth = 100) { return PerksProgress(config(baseHealth), &perks); }

  PerksData perks;
};

TEST_F(PerksProgressTest, ANewRecordHoldsEveryCatalogueTypeAtLevelZeroWithFullHealth) {
  GameData data;
  data.Perks.Perks = {perk(1, PerkType::ReloadSpeed, {0.8f, 0.7f}), perk(2, PerkType::Explosion, {0.0f, 0.5f})};
  data.Perks.Init();
  // The one-argument constructor takes the catalogue from this global. Unsetting it straight
  // afterwards shows that the record keeps its own pointer and does not come back to the global.
  Core::GameData = &data;
  PerksProgress p(config(250));
  Core::GameData = nullptr;

  EXPECT_EQ(p.progress.asMap(), (std::map<PerkType, int>{{PerkType::ReloadSpeed, 0}, {PerkType::Explosion, 0}}));
  EXPECT_EQ(p.perksData(), &data.Perks);
  EXPECT_EQ(p.health, 250);
  EXPECT_EQ(p.maxHealth, 250);
  EXPECT_EQ(p.totalLevel, 0);
  EXPECT_EQ(p.gameLevel, 0);
  EXPECT_EQ(p.gameExp, 0);
  EXPECT_FLOAT_EQ(p.shotDelayWithPerk, 0.8f);
  // A type the catalogue lacks reads as nothing.
  EXPECT_EQ(p.GetPerkLevel(PerkType::Damage), 0);
  EXPECT_EQ(p.GetPerkValue(PerkType::Damage), 0.0f);
  EXPECT_EQ(p.GetPerkValueFactor(PerkType::Damage), 0.0f);
  EXPECT_EQ(p.GetPerkValueFactor(static_cast<PerkType>(77)), 0.0f);
}

TEST_F(PerksProgressTest, WithoutACatalogueTheRecordIsEmptyAndSaysSo) {
  // Printing is off only while the expected error is raised; the capture still receives it.
  engine::Log::setPrinting(false);
  engine::LogCapture log;
  PerksProgress p(config(100));
  engine::Log::setPrinting(true);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "perks catalogue"));
  EXPECT_TRUE(p.progress.empty());
  EXPECT_EQ(p.health, 100);
  p.Upgrade(PerkType::Damage);
  p.AddRandomPerk();
  EXPECT_EQ(p.totalLevel, 0);
  EXPECT_TRUE(DrawPerkOffers(p, 3).empty());
}

TEST_F(PerksProgressTest, DamageFactorMultipliesTheValuesUpToTheLevelAndReusesTheLast) {
  PerksProgress p = record();
  // The running product of {1.0, 1.1, 1.2}: 1, then 1 × 1.1 = 1.1, then 1.1 × 1.2 = 1.32. Level 3
  // is past the list, so its last value is multiplied in again: 1.32 × 1.2 = 1.584.
  const float expected[] = {1.0f, 1.1f, 1.32f, 1.584f};
  for (int level = 0; level < 4; ++level) {
    EXPECT_EQ(p.GetPerkLevel(PerkType::Damage), level);
    EXPECT_FLOAT_EQ(p.GetPerkValueFactor(PerkType::Damage), expected[level]) << level;
    p.Upgrade(PerkType::Damage);
  }
  EXPECT_FLOAT_EQ(p.GetPerkValue(PerkType::Damage), 1.2f);
  EXPECT_EQ(p.totalLevel, 4);
}

TEST_F(PerksProgressTest, ReloadSpeedUpgradeRefreshesTheShotDelayAndItsText) {
  PerksProgress p = record();
  EXPECT_FLOAT_EQ(p.shotDelayWithPerk, 1.0f);
  // A shorter delay reads as a higher percentage: (2 − 1.0) × 100 = 100, and after the upgrade (2
  // − 0.9) × 100 = 110.
  EXPECT_EQ(p.GetValueForUI(PerkType::ReloadSpeed, p.charConfig), "100%");
  p.Upgrade(PerkType::ReloadSpeed);
  EXPECT_FLOAT_EQ(p.shotDelayWithPerk, 0.9f);
  EXPECT_EQ(p.GetValueForUI(PerkType::ReloadSpeed, p.charConfig), "110%");
}

TEST_F(PerksProgressTest, UpgradeRaisesTheNewLevelAndIgnoresTypesTheRecordLacks) {
  PerksProgress p = record();
  Upgrades events;
  events.watch(p);
  p.Upgrade(PerkType::MaxHealth);
  p.Upgrade(PerkType::MaxHealth);
  p.Upgrade(PerkType::Explosion);  // not in this catalogue
  using E = std::vector<std::pair<PerkType, int>>;
  EXPECT_EQ(events.seen, (E{{PerkType::MaxHealth, 1}, {PerkType::MaxHealth, 2}}));
  EXPECT_EQ(p.totalLevel, 2);
  EXPECT_EQ(p.GetPerkLevel(PerkType::Explosion), 0);
  // The list holds only 1.0, so the growth comes from the level: 1.25 × 1.25 = 1.5625 after two
  // upgrades, shown as 156%.
  EXPECT_EQ(p.GetValueForUI(PerkType::MaxHealth, p.charConfig), "156%");
}

TEST_F(PerksProgressTest, EffectTextsFollowEachPerksRule) {
  catalogue({perk(1, PerkType::ReloadSpeed, {0.875f}), perk(2, PerkType::MoveSpeed, {0.0f, 0.5f}),
             perk(3, PerkType::BulletObstaclesRebound, {0.0f, 1.0f}),
             perk(4, PerkType::ExtraBullet, {1.0f, 0.8f, 0.7f}), perk(5, PerkType::BulletPoison, {0.0f, 12.7f}),
             perk(6, PerkType::Punch, {0.0f, 30.9f}), perk(7, PerkType::MaxHealth, {1.0f, 1.0f}),
             perk(8, PerkType::Damage, {1.0f, 1.25f}), perk(9, PerkType::CritChance, {0.125f}),
             perk(10, PerkType::RotatingWeapon1, {0.0f, 1.0f, 1.0f}), perk(11, PerkType::Explosion, {0.0f, 0.375f}),
             perk(12, PerkType::HealOverTime, {0.0f, 2.5f}), perk(13, PerkType::LowerDamageFromWeapons, {1.0f, 0.85f}),
             perk(14, PerkType::CandyPoison, {0.0f, 1.0f}), perk(15, PerkType::GiftForEveryone, {0.0f, 1.0f}),
             perk(16, PerkType::BulletElectric, {0.0f, 1.0f}), perk(17, PerkType::FiremodeSides, {0.0f, 0.5f})});
  PerksProgress p = record();
  // These are raised once so that the text uses the second value of their lists; ReloadSpeed and
  // CritChance have a single value and stay at level 0.
  for (PerkType t : {PerkType::MoveSpeed, PerkType::BulletObstaclesRebound, PerkType::BulletPoison, PerkType::Punch,
                     PerkType::MaxHealth, PerkType::Damage, PerkType::Explosion, PerkType::HealOverTime,
                     PerkType::LowerDamageFromWeapons, PerkType::CandyPoison, PerkType::GiftForEveryone,
                     PerkType::BulletElectric, PerkType::FiremodeSides})
    p.Upgrade(t);
  for (int i = 0; i < 2; ++i) {
    p.Upgrade(PerkType::ExtraBullet);
    p.Upgrade(PerkType::RotatingWeapon1);
  }
  // The fighter's configuration is passed in separately: MoveSpeed reads its 4.0 from here, (4 +
  // 0.5) × 100 = 450.
  const CharConfig fighter = config(100, 4.0f);

  const std::pair<PerkType, const char*> cases[] = {
      {PerkType::None, ""},
      {static_cast<PerkType>(-3), ""},
      {PerkType::CandyPoison, ""},
      {PerkType::GiftForEveryone, ""},
      {PerkType::ReloadSpeed, "112%"},  // (2 − 0.875) × 100 = 112.5, halves to even
      {PerkType::MoveSpeed, "450"},     // the fighter's 4 plus 0.5, no "%"
      {PerkType::BulletObstaclesRebound, ""},
      {PerkType::BulletElectric, ""},
      {PerkType::ExtraBullet, "3"},  // level 2, plus one
      {PerkType::BulletPoison, "12"},
      {PerkType::Punch, "30"},
      {PerkType::MaxHealth, "125%"},
      {PerkType::Damage, "125%"},     // factor 1 × 1.25
      {PerkType::CritChance, "12%"},  // 12.5, halves to even
      {PerkType::RotatingWeapon1, "2"},
      {PerkType::Explosion, "38%"},  // 37.5, halves to even
      {PerkType::HealOverTime, "2.5"},
      {PerkType::LowerDamageFromWeapons, "85%"},
      {PerkType::FiremodeSides, "50%"},
      {PerkType::ThrowDistance, "0%"},  // not in the catalogue: value 0
  };
  for (const auto& [type, text] : cases) EXPECT_EQ(p.GetValueForUI(type, fighter), text) << static_cast<int>(type);
}

TEST_F(PerksProgressTest, CopyFromTakesTheRunOverAndReportsEveryCatalogueType) {
  PerksProgress from = record();
  from.health = 40;
  from.maxHealth = 130;
  from.gameExp = 70;
  from.gameLevel = 3;
  from.adsRespawnTaken = true;
  from.hardRespawnsTaken = 2;
  from.Upgrade(PerkType::ReloadSpeed);
  from.Upgrade(PerkType::Damage);
  from.Upgrade(PerkType::Damage);

  PerksProgress to = record();
  Upgrades events;
  events.watch(to);
  to.CopyFrom(from);

  using E = std::vector<std::pair<PerkType, int>>;
  // Types at level 0 are reported too, not just those that were upgraded. The order is not that of
  // the catalogue list, where Damage stands second.
  EXPECT_EQ(events.seen, (E{{PerkType::ReloadSpeed, 1},
                            {PerkType::MoveSpeed, 0},
                            {PerkType::MaxHealth, 0},
                            {PerkType::Damage, 2},
                            {PerkType::BonusInGameExp, 0}}));
  EXPECT_EQ(to.progress, from.progress);
  EXPECT_EQ(to.health, 40);
  EXPECT_EQ(to.maxHealth, 130);
  EXPECT_EQ(to.gameExp, 70);
  EXPECT_EQ(to.gameLevel, 3);
  EXPECT_TRUE(to.adsRespawnTaken);
  EXPECT_EQ(to.hardRespawnsTaken, 2);
  // The levels are copied but this count is not: it stays 0 although three upgrades went into the
  // source.
  EXPECT_EQ(to.totalLevel, 0);
  EXPECT_FLOAT_EQ(to.shotDelayWithPerk, 0.9f);
  EXPECT_FLOAT_EQ(to.GetPerkValueFactor(PerkType::Damage), 1.32f);
}

// A respawn renews the record in place: it must read exactly as a new one, and still raise its
// events to whoever listened before.
TEST_F(PerksProgressTest, ResetMakesTheRecordANewOneOfTheConfigurationAndKeepsItsListeners) {
  PerksProgress r = record(100);
  Upgrades events;
  events.watch(r);
  r.Upgrade(PerkType::ReloadSpeed);
  r.Upgrade(PerkType::Damage);
  r.AddExp(500, true, MatchExpRules{});
  r.health = 7;
  r.adsRespawnTaken = true;
  r.hardRespawnsTaken = 3;
  CharConfig next = config(250, 5.0f);
  next.perks = {EquipPerk{PerkType::Damage, 1}};
  r.Reset(next);

  PerksProgress fresh(next, &perks);
  EXPECT_EQ(r.progress, fresh.progress);
  EXPECT_EQ(r.totalLevel, fresh.totalLevel);
  EXPECT_EQ(r.health, 250);
  EXPECT_EQ(r.maxHealth, fresh.maxHealth);
  EXPECT_EQ(r.gameExp, fresh.gameExp);
  EXPECT_EQ(r.gameLevel, fresh.gameLevel);
  EXPECT_FALSE(r.adsRespawnTaken);
  EXPECT_EQ(r.hardRespawnsTaken, 0);
  EXPECT_FLOAT_EQ(r.shotDelayWithPerk, fresh.shotDelayWithPerk);
  EXPECT_EQ(r.charConfig.baseHealth, 250);
  EXPECT_EQ(r.charConfig.perks.size(), 1u);
  EXPECT_EQ(r.perksData(), &perks);
  for (PerkType t : {PerkType::ReloadSpeed, PerkType::Damage, PerkType::MaxHealth, PerkType::MoveSpeed})
    EXPECT_FLOAT_EQ(r.GetPerkValue(t), fresh.GetPerkValue(t)) << static_cast<int>(t);

  events.seen.clear();
  r.Upgrade(PerkType::Damage);
  // Damage going to 1 means it stood at 0 after the reset, even though the configuration lists it
  // among its perks.
  EXPECT_EQ(events.seen, (std::vector<std::pair<PerkType, int>>{{PerkType::Damage, 1}}));
}

// The targets fit 100 + 50 × level^e, rounded, with e = 0.8 for IO and BossFight, 0.5 for
// BattleRoyale and for an Arena without an exponent, and the given exponent for an Arena with one.
// At level 2 that is 50 × 1.741 = 87, 50 × 1.414 = 71 and 50 × 2 = 100 on top of the first 100.
TEST_F(PerksProgressTest, TargetExperienceFollowsTheModesCurve) {
  const MatchExpRules io{GameMode::IO, std::nullopt, false};
  const MatchExpRules boss{GameMode::BossFight, std::nullopt, false};
  const MatchExpRules royale{GameMode::BattleRoyale, std::nullopt, false};
  const MatchExpRules arenaWithoutWorld{GameMode::Arena, std::nullopt, false};
  // By level 0 … 5.
  const int ioTargets[] = {100, 150, 187, 220, 252, 281};
  const int royaleTargets[] = {100, 150, 171, 187, 200, 212};
  const int worldTargets[] = {100, 150, 200, 250, 300, 350};
  PerksProgress p = record();
  for (int level = 0; level <= 5; ++level) {
    p.gameLevel = level;
    EXPECT_EQ(p.targetExp(io), ioTargets[level]) << level;
    EXPECT_EQ(p.targetExp(boss), ioTargets[level]) << level;
    EXPECT_EQ(p.targetExp(royale), royaleTargets[level]) << level;
    EXPECT_EQ(p.targetExp(arenaWithoutWorld), royaleTargets[level]) << level;
    EXPECT_EQ(p.targetExp(arenaWorld(1.0f)), worldTargets[level]) << level;
  }
  p.gameLevel = 0;
  // At level 0 an exponent of −1 means dividing by zero, an infinite power; the result must still
  // come out as a huge target rather than as a small or negative number.
  EXPECT_GT(p.targetExp(arenaWorld(-1.0f)), 1000000);  // a broken exponent never lets it level
}

TEST_F(PerksProgressTest, ExperienceCarriesOverAcrossOneOrSeveralLevels) {
  PerksProgress one = record();
  EXPECT_EQ(one.AddExp(120, false, arenaWorld(1.0f)), 1);
  EXPECT_EQ(one.gameLevel, 1);
  EXPECT_EQ(one.gameExp, 20);
  EXPECT_EQ(one.totalLevel, 0);  // the player chooses its perks itself

  PerksProgress two = record();
  // Two levels in one call: 260 − 100 − 150 = 10. The target is taken anew for each level.
  EXPECT_EQ(two.AddExp(260, false, arenaWorld(1.0f)), 2);
  EXPECT_EQ(two.gameLevel, 2);
  EXPECT_EQ(two.gameExp, 10);

  PerksProgress below = record();
  EXPECT_EQ(below.AddExp(99, false, arenaWorld(1.0f)), 0);
  EXPECT_EQ(below.gameExp, 99);
}

TEST_F(PerksProgressTest, ABotTakesARandomPerkForEachLevelUp) {
  PerksProgress bot = record();
  Upgrades events;
  events.watch(bot);
  // The same gain as for the player above, but each of the two level-ups also runs one upgrade,
  // and that is why two events are seen.
  EXPECT_EQ(bot.AddExp(260, true, arenaWorld(1.0f)), 2);
  EXPECT_EQ(bot.totalLevel, 2);
  EXPECT_EQ(events.seen.size(), 2u);
}

TEST_F(PerksProgressTest, OutsideAWorldRunNoExperienceIsGained) {
  // The missing exponent decides, not the mode: even Arena gives nothing here, to bots as to the
  // player.
  for (GameMode mode : {GameMode::IO, GameMode::BattleRoyale, GameMode::BossFight, GameMode::Arena}) {
    PerksProgress p = record();
    EXPECT_EQ(p.AddExp(500, false, MatchExpRules{mode, std::nullopt, false}), 0);
    EXPECT_EQ(p.AddExp(500, true, MatchExpRules{mode, std::nullopt, false}), 0);
    EXPECT_EQ(p.gameExp, 0);
    EXPECT_EQ(p.gameLevel, 0);
  }
}

TEST_F(PerksProgressTest, TheInGameExperienceBonusTruncatesTowardZero) {
  const std::pair<float, int> cases[] = {{1.2f, 6}, {1.1f, 5}, {1.0f, 5}};
  for (const auto& [bonus, gained] : cases) {
    // The perk is not available in the game and stands at level 0, yet its first value applies. 5
    // × 1.1 = 5.5 becomes 5, not 6.
    catalogue({perk(1, PerkType::BonusInGameExp, {bonus}, 0, false)});
    PerksProgress p = record();
    p.AddExp(5, false, arenaWorld(1.0f));
    EXPECT_EQ(p.gameExp, gained) << bonus;
  }
}

TEST_F(PerksProgressTest, ThePlayerNeverLevelsUpInTheGuidedGame) {
  const MatchExpRules guided{GameMode::Arena, 1.0f, true};
  PerksProgress at95 = record();
  at95.gameExp = 95;
  // 95 + 5 would reach the first target of 100, so the whole gain is refused and the record stays
  // at 95. From 90 the same gain ends below 100 and is kept.
  EXPECT_EQ(at95.AddExp(5, false, guided), 0);
  EXPECT_EQ(at95.gameExp, 95);

  PerksProgress at90 = record();
  at90.gameExp = 90;
  EXPECT_EQ(at90.AddExp(5, false, guided), 0);
  EXPECT_EQ(at90.gameExp, 95);

  PerksProgress bot = record();
  bot.gameExp = 95;
  EXPECT_EQ(bot.AddExp(5, true, guided), 1);  // bots are not held back
}

TEST_F(PerksProgressTest, MaximumHealthGrowsWithLevelAndPerkAndKeepsTheShareOfHealth) {
  PerksProgress p = record(100);
  p.health = 60;
  p.gameLevel = 2;
  p.Upgrade(PerkType::MaxHealth);
  p.updateMaxHealth();
  // The numbers fit (base + 10 per level) × the perk's factor: (100 + 2 × 10) × 1.25 = 150. Health
  // keeps its share: 60 of 100 becomes 90 of 150.
  EXPECT_EQ(p.maxHealth, 150);
  EXPECT_EQ(p.health, 90);

  PerksProgress empty = record(0);  // no maximum yet: starts full
  empty.gameLevel = 1;
  // The old maximum of 0 gives no share to keep, since that would mean dividing by it; health
  // takes the whole new maximum, 0 + 10.
  empty.updateMaxHealth();
  EXPECT_EQ(empty.maxHealth, 10);
  EXPECT_EQ(empty.health, 10);
}

TEST_F(PerksProgressTest, SetGameLevelOnlyRaisesAndDrawsOnePerkPerStep) {
  // Only Explosion from level 2 on and Damage are drawable: the draw sees each new level.
  catalogue({perk(1, PerkType::Damage, {1.0f}), perk(2, PerkType::Explosion, {0.0f, 0.5f, 0.6f}, 2)});
  PerksProgress p = record();
  p.gameExp = 42;
  p.SetGameLevel(3);
  EXPECT_EQ(p.gameLevel, 3);
  EXPECT_EQ(p.gameExp, 42);
  EXPECT_EQ(p.totalLevel, 3);
  EXPECT_EQ(p.GetPerkLevel(PerkType::Damage), 1);  // level 1: only Damage could be drawn
  // At levels 2 and 3 Damage's single value is used up, so both draws must give Explosion,
  // whatever the random numbers are.
  EXPECT_EQ(p.GetPerkLevel(PerkType::Explosion), 2);
  p.SetGameLevel(3);
  p.SetGameLevel(1);
  EXPECT_EQ(p.gameLevel, 3);
  EXPECT_EQ(p.totalLevel, 3);
}

TEST_F(PerksProgressTest, OffersDifferInTypeWhileEnoughTypesAreDrawable) {
  catalogue({perk(1, PerkType::Damage, {1.0f, 1.1f}), perk(2, PerkType::CritChance, {0.0f, 0.1f}),
             perk(3, PerkType::Explosion, {0.0f, 0.5f}), perk(4, PerkType::MaxHealth, {1.0f, 1.0f})});
  PerksProgress p = record();
  // Drawing offers does not upgrade anything, so the same record can be asked 50 times; the
  // repeats are there because the draw is random.
  for (int round = 0; round < 50; ++round) {
    const auto offers = DrawPerkOffers(p, 3);
    ASSERT_EQ(offers.size(), 3u);
    std::set<PerkType> types;
    for (const PerkData* o : offers) types.insert(o->type);
    EXPECT_EQ(types.size(), 3u);
  }
  // With two types left (Damage and CritChance exhausted), the third offer repeats one.
  for (int i = 0; i < 2; ++i) {
    // Both lists have two values, so two upgrades bring the level to 2, past the last one, and the
    // type drops out of the draw.
    p.Upgrade(PerkType::Damage);
    p.Upgrade(PerkType::CritChance);
  }
  const auto offers = DrawPerkOffers(p, 3);
  ASSERT_EQ(offers.size(), 3u);
  std::set<PerkType> types;
  for (const PerkData* o : offers) types.insert(o->type);
  EXPECT_EQ(types, (std::set<PerkType>{PerkType::Explosion, PerkType::MaxHealth}));
  EXPECT_TRUE(DrawPerkOffers(p, 0).empty());
}

}  // namespace
}  // namespace volley
