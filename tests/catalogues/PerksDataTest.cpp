// Tests of the perk look-ups and the random perk draw.
#include "catalogues/PerksData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace volley {
namespace {

// Builds small perk catalogues in code and checks which perks GetRandomPerk may offer a fighter.
// The perk helper makes the records, Init indexes them, and Fighter supplies the game level and
// the perk levels already taken. Rules about what is drawable are tested by drawing many times
// from a seeded generator and comparing the set of types seen. Rules about offers pass the earlier
// picks back in as the except list. The remaining tests cover the look-ups by type and id.
PerkData perk(int id, PerkType type, std::vector<float> upgrades, int minLevel = 0, int weight = 10,
              bool inGame = true) {
  PerkData p;
  p.id = id;
  p.type = type;
  p.upgrades = std::move(upgrades);
  p.minLevel = minLevel;
  p.weight = weight;
  p.availableInGame = inGame;
  return p;
}

// A fighter record as the draw reads it.
struct Fighter {
  // GetRandomPerk accepts this local type, so it works through member names rather than a fixed
  // class; gameLevel and GetPerkLevel have to keep the names the draw expects.
  int gameLevel = 0;
  std::map<PerkType, int> levels;
  // A type missing from the map counts as level 0, meaning not taken yet.
  int GetPerkLevel(PerkType t) const {
    auto it = levels.find(t);
    return it == levels.end() ? 0 : it->second;
  }
};

class PerksDataTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::InitState(5); }

  // Collects the types that turn up in repeated draws with nothing excepted. A null draw is
  // skipped, so an empty catalogue gives an empty set. The number of draws has to be large enough
  // for a drawable type not to be missed by chance.
  std::set<PerkType> drawnTypes(PerksData& perks, const Fighter& f, int draws = 200) {
    std::set<PerkType> seen;
    for (int i = 0; i < draws; ++i)
      if (const PerkData* p = perks.GetRandomPerk(f, {})) seen.insert(p->type);
    return seen;
  }
};

TEST_F(PerksDataTest, APerkCanBeTakenAsOftenAsItHasValuesAndThenReadsItsLast) {
  PerksData perks;
  perks.Perks = {perk(1, PerkType::ReloadSpeed, {1.0f, 1.1f, 1.2f}), perk(2, PerkType::Damage, {1, 1.2f})};
  // The fallback is a different type from the one under test, so ReloadSpeed cannot come back
  // through it.
  perks.defaultPerkType = PerkType::Damage;
  perks.Init();
  for (int level : {0, 1, 2})
    EXPECT_TRUE(drawnTypes(perks, Fighter{0, {{PerkType::ReloadSpeed, level}}}).count(PerkType::ReloadSpeed)) << level;
  // Three values allow three picks, at levels 0, 1 and 2; at level 3 the perk leaves the draw.
  EXPECT_FALSE(drawnTypes(perks, Fighter{0, {{PerkType::ReloadSpeed, 3}}}).count(PerkType::ReloadSpeed));
  // The index is clamped to the list: 3 reads the last value, 1.2, and -1 the first, 1.0. Without
  // values the result is 0.
  EXPECT_EQ(perks.GetPerk(PerkType::ReloadSpeed)->ValueByUpgradeFloat(3), 1.2f);
  EXPECT_EQ(perks.GetPerk(PerkType::ReloadSpeed)->ValueByUpgradeFloat(-1), 1.0f);
  EXPECT_EQ(PerkData{}.ValueByUpgradeFloat(0), 0.0f);
}

TEST_F(PerksDataTest, PenetrationAndReboundOfAKindExcludeEachOther) {
  PerksData perks;
  // Two pairs, one for obstacles and one for players, plus Damage, which neither pair affects and
  // which keeps the draw from running dry.
  perks.Perks = {perk(1, PerkType::BulletObstaclesPenetration, {0, 1}),
                 perk(2, PerkType::BulletObstaclesRebound, {0, 1}), perk(3, PerkType::BulletPlayersPenetration, {0, 1}),
                 perk(4, PerkType::BulletPlayerRebound, {0, 1}), perk(5, PerkType::Damage, {1, 1.2f})};
  perks.Init();
  const auto withRebound = drawnTypes(perks, Fighter{0, {{PerkType::BulletObstaclesRebound, 1}}});
  EXPECT_FALSE(withRebound.count(PerkType::BulletObstaclesPenetration));
  // Rebound off obstacles blocks penetration of obstacles alone; penetration of players stays
  // drawable.
  EXPECT_TRUE(withRebound.count(PerkType::BulletPlayersPenetration));
  const auto withPenetration = drawnTypes(perks, Fighter{0, {{PerkType::BulletObstaclesPenetration, 1}}});
  EXPECT_FALSE(withPenetration.count(PerkType::BulletObstaclesRebound));
  EXPECT_FALSE(
      drawnTypes(perks, Fighter{0, {{PerkType::BulletPlayerRebound, 1}}}).count(PerkType::BulletPlayersPenetration));
  EXPECT_FALSE(
      drawnTypes(perks, Fighter{0, {{PerkType::BulletPlayersPenetration, 1}}}).count(PerkType::BulletPlayerRebound));
}

TEST_F(PerksDataTest, MinimumLevelAndTheInGameFlagKeepPerksOutOfTheDraw) {
  PerksData perks;
  perks.Perks = {perk(1, PerkType::Explosion, {0, 1}, 3), perk(2, PerkType::BonusGold, {0, 1}, 0, 10, false),
                 perk(3, PerkType::Damage, {1, 1.2f})};
  perks.Init();
  // Explosion asks for level 3: it is absent at 2 and present at 3, so the bound is inclusive.
  // BonusGold has no level demand and is kept out by its flag at both levels.
  EXPECT_EQ(drawnTypes(perks, Fighter{2, {}}), std::set<PerkType>{PerkType::Damage});
  EXPECT_EQ(drawnTypes(perks, Fighter{3, {}}), (std::set<PerkType>{PerkType::Damage, PerkType::Explosion}));
}

TEST_F(PerksDataTest, ThreeOffersDifferWhileThreeTypesCanBeDrawn) {
  PerksData perks;
  perks.Perks = {perk(1, PerkType::Damage, {1, 1.2f}), perk(2, PerkType::MaxHealth, {0, 1}),
                 perk(3, PerkType::CritChance, {0, 1}), perk(4, PerkType::Punch, {0, 10})};
  perks.Init();
  for (int round = 0; round < 50; ++round) {
    const PerkData* offers[3] = {nullptr, nullptr, nullptr};
    // The span covers all three slots from the start. Those not filled yet are null and have to be
    // ignored, so the first call excludes nothing and the third excludes two types.
    for (int i = 0; i < 3; ++i) offers[i] = perks.GetRandomPerk(Fighter{}, std::span<const PerkData* const>(offers, 3));
    ASSERT_NE(offers[2], nullptr);
    EXPECT_NE(offers[0]->type, offers[1]->type);
    EXPECT_NE(offers[0]->type, offers[2]->type);
    EXPECT_NE(offers[1]->type, offers[2]->type);
  }
}

TEST_F(PerksDataTest, WithTwoDrawableTypesTheThirdOfferRepeatsOne) {
  PerksData perks;
  // Explosion needs level 9 and the fighter is at 0, which leaves two drawable types for three
  // offers.
  perks.Perks = {perk(1, PerkType::Damage, {1, 1.2f}), perk(2, PerkType::MaxHealth, {0, 1}),
                 perk(3, PerkType::Explosion, {0, 1}, 9)};
  perks.Init();
  const PerkData* offers[3] = {nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i) offers[i] = perks.GetRandomPerk(Fighter{}, std::span<const PerkData* const>(offers, 3));
  ASSERT_NE(offers[2], nullptr);
  EXPECT_NE(offers[0]->type, offers[1]->type);
  // When the except list would leave nothing, a drawable type is repeated; the slot does not stay
  // empty.
  EXPECT_TRUE(offers[2]->type == offers[0]->type || offers[2]->type == offers[1]->type);
}

TEST_F(PerksDataTest, TheDefaultPerkComesWhenEverythingIsTakenOrExcluded) {
  PerksData perks;
  perks.Perks = {perk(1, PerkType::Damage, {1, 1.2f}), perk(2, PerkType::Punch, {0, 5}, 0, 10, false)};
  perks.defaultPerkType = PerkType::Punch;
  perks.Init();
  // Damage has two values and is at level 2, so it is used up. Punch is flagged out of the draw
  // but still comes as the default: the fallback does not look at that flag.
  const PerkData* p = perks.GetRandomPerk(Fighter{0, {{PerkType::Damage, 2}}}, {});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type, PerkType::Punch);

  PerksData none;
  none.Init();
  // With no perks at all there is no default record to return either, so callers have to be ready
  // for null.
  EXPECT_EQ(none.GetRandomPerk(Fighter{}, {}), nullptr);
}

TEST_F(PerksDataTest, LookUpsByTypeAndIdKeepTheFirstOfADuplicate) {
  PerksData perks;
  perks.Perks = {perk(1, PerkType::Damage, {1}), perk(1, PerkType::Punch, {0}), perk(3, PerkType::Damage, {2})};
  engine::LogCapture log;
  perks.Init();
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Perk id listed twice 1"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Perk type listed twice 18"));
  // The result is compared by address: look-ups point into the Perks vector, so changing that
  // vector after Init can leave them dangling.
  EXPECT_EQ(perks.GetPerk(PerkType::Damage), &perks.Perks[0]);
  // The third record loses its type to the first but keeps its own id, as the two indexes are
  // filled independently.
  EXPECT_EQ(perks.GetPerk(3), &perks.Perks[2]);
  EXPECT_EQ(perks.GetPerk(PerkType::MaxHealth), nullptr);
  EXPECT_EQ(perks.GetPerk(77), nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not found perk type 17"));
}

TEST_F(PerksDataTest, ExceptListsSkipEmptyEntries) {
  const PerkData damage = perk(1, PerkType::Damage, {1});
  const PerkData punch = perk(2, PerkType::Punch, {0});
  const PerkData* except[] = {nullptr, &punch};
  EXPECT_TRUE(PerksData::exceptPerksOkay(damage, except));
  EXPECT_TRUE(PerksData::exceptPerksOkay(damage, {}));
  const PerkData* withDamage[] = {nullptr, &damage};
  // The record has another id and other values than the excepted one; sharing the type is enough
  // to exclude it.
  EXPECT_FALSE(PerksData::exceptPerksOkay(perk(9, PerkType::Damage, {2}), withDamage));
}

}  // namespace
}  // namespace volley
