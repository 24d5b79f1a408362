// The skill tables of the universal bot logic: equipment budget walk, fight settings, speed, and
// the loadout drawn from the shipped catalogues.
#include <gtest/gtest.h>

#include <vector>

#include "../combat/FightTestSupport.h"
#include "ai/BotLogicUniversal.h"
#include "ai/BotTestSupport.h"
#include "catalogues/GameData.h"
#include "catalogues/WeaponsData.h"

namespace volley::testing {
namespace {

using Slot = BotLogicUniversal::EquipSlot;

// Checks how a skill level becomes equipment, fight settings and speed. The plain tests call
// static functions: one turns the skill into a budget, another spends that budget on slots, and
// two more give settings and speed. The fixture tests then ask a logic bound to a real bot for its
// stats, a call that also writes the drawn weapon and skin ids into the controller.
struct WalkCase {
  int skill;
  std::vector<Slot> slots;  // armor, weapon, skin, ring, ring
};

TEST(BotLogicUniversalLoadout, BudgetWalkGivesEachSkillItsSlots) {
  // The low rows fit a walk that goes round the five slots and pays 20 per step. Skill 0 has 180:
  // 100 puts all five at {0, 0} and the other 80 lifts four to {0, 2}. Skill 2 has 420: four full
  // rounds reach {1, 2}, and the last 20 takes the armour to {2, 0}. A quality of -1 means the
  // slot got nothing.
  const std::vector<WalkCase> cases = {
      {-1, {{0, 0}, {0, 0}, {0, 0}, {-1, 0}, {-1, 0}}}, {0, {{0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 0}}},
      {1, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}},    {2, {{2, 0}, {1, 2}, {1, 2}, {1, 2}, {1, 2}}},
      {10, {{4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 0}}},   {11, {{4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}}},
  };
  for (const WalkCase& c : cases) {
    const auto budget = BotLogicUniversal::itemsSumBySkillLevel(c.skill);
    ASSERT_TRUE(budget.has_value()) << c.skill;
    const BotLogicUniversal::Loadout slots = BotLogicUniversal::WalkBudget(*budget);
    for (size_t i = 0; i < static_cast<size_t>(BotLogicUniversal::SlotCount); ++i) {
      EXPECT_EQ(slots[i].quality, c.slots[i].quality) << "skill " << c.skill << " slot " << i;
      EXPECT_EQ(slots[i].level, c.slots[i].level) << "skill " << c.skill << " slot " << i;
    }
  }
}

TEST(BotLogicUniversalLoadout, BudgetsCoverSkillsMinusOneToElevenOnly) {
  // The tested values all lie on 180 + 120 × skill: 60 for -1, 1020 for 7 and 1500 for 11. Outside
  // -1 to 11 there is no value at all, not a clamped one, so callers have to test the result.
  EXPECT_EQ(BotLogicUniversal::itemsSumBySkillLevel(-1), 60);
  EXPECT_EQ(BotLogicUniversal::itemsSumBySkillLevel(0), 180);
  EXPECT_EQ(BotLogicUniversal::itemsSumBySkillLevel(7), 180 + 120 * 7);
  EXPECT_EQ(BotLogicUniversal::itemsSumBySkillLevel(11), 1500);
  EXPECT_FALSE(BotLogicUniversal::itemsSumBySkillLevel(-2).has_value());
  EXPECT_FALSE(BotLogicUniversal::itemsSumBySkillLevel(12).has_value());
  // A budget that is not a whole number of steps stops before the step it cannot pay.
  const auto slots = BotLogicUniversal::WalkBudget(59);
  // 59 pays for armour and weapon at 20 each; the 19 left cannot buy the skin step, so that slot
  // stays at -1.
  EXPECT_EQ(slots[1].quality, 0);
  EXPECT_EQ(slots[2].quality, -1);
  EXPECT_EQ(BotLogicUniversal::WalkBudget(0)[0].quality, -1);
}

TEST(BotLogicUniversalLoadout, SkillSetsFightSettingsAndSpeed) {
  struct Case {
    int skill;
    bool attack, prioritize;
    float bonusRange, speed;
  };
  // Preferring the local player holds for skills 3 and 4 only and is off again from 5. Bonus range
  // and speed reach their highest values at 4 and stay there.
  const Case cases[] = {
      {-1, false, false, 3, 0.75f}, {0, true, false, 3, 0.8f}, {1, true, false, 4, 0.82f}, {2, true, false, 5, 0.85f},
      {3, true, true, 6, 0.9f},     {4, true, true, 7, 1.0f},  {5, true, false, 7, 1.0f},  {11, true, false, 7, 1.0f},
  };
  // Some settings are drawn at random, so a fixed seed makes every run check the same draws. Those
  // fields are held to bounds, the others to exact values.
  engine::Random::InitState(3);
  for (const Case& c : cases) {
    const FightSettings s = BotLogicUniversal::FightConfigsFor(c.skill);
    EXPECT_EQ(s.attackPlayer, c.attack) << c.skill;
    EXPECT_EQ(s.prioritizeLocalPlayer, c.prioritize) << c.skill;
    EXPECT_FLOAT_EQ(s.bonusChaseRange, c.bonusRange) << c.skill;
    EXPECT_FLOAT_EQ(BotLogicUniversal::SpeedFor(c.skill), c.speed) << c.skill;
    EXPECT_GE(s.maxChaseDistance, 8.0f);
    EXPECT_LE(s.maxChaseDistance, 12.0f);
    EXPECT_GE(s.aimAngle, 1.0f);
    EXPECT_LE(s.aimAngle, 6.0f);
    EXPECT_LE(std::abs(s.randomVector2.x), 0.2f);
    EXPECT_LE(std::abs(s.randomVector2.y), 0.2f);
  }
}

class BotLogicUniversalEquip : public FightTest {};

TEST_F(BotLogicUniversalEquip, LoadoutIsDrawnOnceAndDressesTheBot) {
  Character& bot = createBot(false);
  BotLogicUniversal logic;
  logic.Init(*controllerOf(bot));
  logic.skillLevel = 11;
  // The ids are planted so that the catalogue lookups below show the first call replaced them.
  controllerOf(bot)->weaponId = -7;
  controllerOf(bot)->skinId = -7;
  const StatsContainer first = logic.GetEquipStats();
  const int weaponId = controllerOf(bot)->weaponId;
  const int skinId = controllerOf(bot)->skinId;
  // Slot qualities count from 0 and the catalogue's names from 1, so the quality 4 that skill 11
  // buys appears as q5.
  EXPECT_EQ(Core::WeaponsData->GetWeapon(weaponId).quality, Quality::q5);
  EXPECT_EQ(Core::GameData->GetSkin(skinId).quality, Quality::q5);
  EXPECT_GT(first.damage, 0);
  EXPECT_GT(first.health, 0);

  // Planting the id again shows that a later call leaves the controller alone, while the returned
  // stats still match the first draw.
  controllerOf(bot)->weaponId = -7;
  const StatsContainer again = logic.GetEquipStats();
  EXPECT_EQ(controllerOf(bot)->weaponId, -7) << "later calls draw nothing";
  EXPECT_EQ(again.damage, first.damage);
  EXPECT_EQ(again.health, first.health);
}

TEST_F(BotLogicUniversalEquip, WeakestBotWearsTheDefaultArmourAndNoRings) {
  Character& bot = createBot(false);
  BotLogicUniversal logic;
  logic.Init(*controllerOf(bot));
  logic.skillLevel = -1;
  const StatsContainer stats = logic.GetEquipStats();
  const WeaponData& weapon = Core::WeaponsData->GetWeapon(controllerOf(bot)->weaponId);
  EXPECT_EQ(weapon.quality, Quality::q1);
  // The weapon is random, so it is read back through the id the draw stored. Equality with armour
  // plus weapon means that neither a ring nor the skin adds any health or damage.
  EXPECT_EQ(stats.health, Core::GameData->Equip.defaultArmor.bonusStats.health + weapon.bonusStats.health);
  EXPECT_EQ(stats.damage, Core::GameData->Equip.defaultArmor.bonusStats.damage + weapon.bonusStats.damage);
}

}  // namespace
}  // namespace volley::testing
