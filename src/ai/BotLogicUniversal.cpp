// BotLogicUniversal: skill tables, loadout, spawn settings and the per-frame fighting of a bot.
#include "ai/BotLogicUniversal.h"

#include <algorithm>

#include "ai/BotController.h"
#include "catalogues/EquipItemData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/Quality.h"
#include "catalogues/SkinData.h"
#include "catalogues/WeaponData.h"
#include "catalogues/WeaponsData.h"
#include "combat/Character.h"
#include "combat/PerksProgress.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "platform/engine/Random.h"

namespace volley {

namespace {

// Turns one number, the skill level, into a bot's equipment, speed and fight settings, and passes
// each frame and bump on to FightDecisions. Init attaches the fighter, then InitArenaValues or
// InitGeneralValues fixes the skill, and onSpawned derives the settings from it, so the skill must
// be set before onSpawned and before the first GetEquipStats. The loadout is drawn at random once
// and kept in equipStats, so later calls return the same stats.
constexpr int MaxQuality = static_cast<int>(Quality::q5);
constexpr int LevelStep = 2;  // the level a level pass gives a slot

// Budgets for skills −1 … 11: 60 for −1, then 180 + 120 × skill.
constexpr std::array<int, 13> Budgets = {60, 180, 300, 420, 540, 660, 780, 900, 1020, 1140, 1260, 1380, 1500};

// The values index a Loadout and also set the order in which WalkBudget pays, so a small budget
// reaches armor first and the second ring last. Both rings go through the default branch of
// GetEquipStats.
enum Slot { Armor = 0, Weapon = 1, Skin = 2, Ring1 = 3, Ring2 = 4 };

// Adds a levelled copy, so the catalogue's own entry stays unchanged; a null item adds nothing.
void addItem(StatsContainer& total, const EquipItemData* item, int level) {
  if (!item) return;
  total.Add(BotLogicUniversal::GetStats(item->bonusStats, level, item->type));
}

}  // namespace

// --- tables

std::optional<int> BotLogicUniversal::itemsSumBySkillLevel(int skill) {
  if (skill < MinSkillLevel || skill > MaxSkillLevel) return std::nullopt;
  // The table starts at skill −1, hence the shift: skill 0 reads index 1, which is 180.
  return Budgets[static_cast<size_t>(skill - MinSkillLevel)];
}

int BotLogicUniversal::itemsPointsByQuality(int /*quality*/) { return ItemPointsPrice; }

// Spends the budget in steps of 20, one slot at a time. Budget 60 gives the first three slots
// quality 0 and leaves both rings empty. Budget 180 buys nine steps: quality 0 for all five slots,
// then level 2 for all but the second ring. Zero or less returns five empty slots.
BotLogicUniversal::Loadout BotLogicUniversal::WalkBudget(int budget) {
  Loadout slots{};
  bool qualityPass = true;
  while (budget > 0) {
    for (int i = 0; i < SlotCount; ++i) {
      EquipSlot& slot = slots[static_cast<size_t>(i)];
      int price = ItemPointsPrice;
      if (qualityPass) {
        // An empty slot holds −1, so its first quality step lands on 0; the cap keeps later passes
        // within the Quality values.
        const int quality = std::min(slot.quality + 1, MaxQuality);
        price = itemsPointsByQuality(quality);
        if (budget < price) return slots;
        slot.quality = quality;
        // A new quality starts again at level 0, and the next level pass has to buy the level
        // back. With 300 all slots therefore end at quality 1, level 0.
        slot.level = 0;
      } else {
        if (budget < ItemPointsPrice) return slots;
        slot.level = LevelStep;
      }
      budget -= price;
      if (budget <= 0) return slots;
    }
    qualityPass = !qualityPass;
  }
  return slots;
}

// Skill −1 leaves the local player alone, and only 3 and 4 look at the player first. Skills from 5
// up share the default branch. Each call makes four random draws, so two bots of equal skill still
// differ in chase distance, aim and flight bias.
FightSettings BotLogicUniversal::FightConfigsFor(int skill) {
  FightSettings s;
  switch (skill) {
    case -1:
      s.attackPlayer = false;
      s.prioritizeLocalPlayer = false;
      s.bonusChaseRange = 3.0f;
      break;
    case 0:
      s.attackPlayer = true;
      s.prioritizeLocalPlayer = false;
      s.bonusChaseRange = 3.0f;
      break;
    case 1:
      s.attackPlayer = true;
      s.prioritizeLocalPlayer = false;
      s.bonusChaseRange = 4.0f;
      break;
    case 2:
      s.attackPlayer = true;
      s.prioritizeLocalPlayer = false;
      s.bonusChaseRange = 5.0f;
      break;
    case 3:
      s.attackPlayer = true;
      s.prioritizeLocalPlayer = true;
      s.bonusChaseRange = 6.0f;
      break;
    case 4:
      s.attackPlayer = true;
      s.prioritizeLocalPlayer = true;
      s.bonusChaseRange = 7.0f;
      break;
    default:
      s.attackPlayer = true;
      s.prioritizeLocalPlayer = false;
      s.bonusChaseRange = 7.0f;
      break;
  }
  s.maxChaseDistance = engine::Random::Range(8.0f, 12.0f);
  s.aimAngle = engine::Random::Range(1.0f, 6.0f);
  const float x = engine::Random::Range(-0.2f, 0.2f);
  const float y = engine::Random::Range(-0.2f, 0.2f);
  s.randomVector2 = glm::vec2(x, y);
  return s;
}

float BotLogicUniversal::SpeedFor(int skill) {
  switch (skill) {
    case -1:
      return 0.75f;
    case 0:
      return 0.8f;
    case 1:
      return 0.82f;
    case 2:
      return 0.85f;
    case 3:
      return 0.9f;
    default:
      return 1.0f;
  }
}

StatsContainer BotLogicUniversal::GetStats(const StatsContainer& stats, int level, PlayerEquipmentItemType type) {
  StatsContainer result = stats;
  result.ApplyLevel(level, type);
  return result;
}

// --- life cycle

void BotLogicUniversal::Init(BotController& controller) {
  BotLogicBase::Init(controller);
  // Without a character the decisions stay unattached, and their Update and bump handler then
  // return at once.
  if (character) fight.Attach(*character, engine::Random::generator());
}

void BotLogicUniversal::InitArenaValues(int world, int index, bool first) {
  worldId = world;
  arenaIndex = index;
  firstSpawn = first;
  // Must come before the skill draw, which reads its limits from arenaData. Without game settings
  // arenaData keeps its previous content.
  if (Core::GameSettings) arenaData = Core::GameSettings->ArenaBots.GetBotForArena(worldId, arenaIndex);
  skillLevel = engine::Random::Range(arenaData.skillMinLevel, arenaData.skillMaxLevel + 1);
}

void BotLogicUniversal::InitGeneralValues(bool first) {
  firstSpawn = first;
  arenaIndex = 0;
  skillLevel = 0;
}

// Every setting below follows from skillLevel, arenaIndex and arenaData as they stand now;
// changing those later has no effect until the next spawn.
void BotLogicUniversal::onSpawned() {
  fight.OnSpawned();
  setFightConfigs();
  setSpeed();
  setStartHealth();
  setStartLevel();
}

void BotLogicUniversal::update(float deltaTime) {
  if (!c) return;
  // FightOutput holds references, so the decisions write straight into this bot's input record.
  fight.Update(deltaTime, FightOutput{c->Move, c->Fire});
}

void BotLogicUniversal::CollisionWithObstacle(const physics::Collision& collision) {
  if (!c) return;
  fight.CollisionWithObstacle(collision, FightOutput{c->Move, c->Fire});
}

// --- spawn settings

void BotLogicUniversal::setFightConfigs() { fight.settings = FightConfigsFor(skillLevel); }

void BotLogicUniversal::setSpeed() {
  if (character) character->SetMoveSpeedFactor(SpeedFor(skillLevel));
}

void BotLogicUniversal::setStartHealth() {
  // Index 0 is what InitGeneralValues sets, so bots outside the Arena mode keep their health. Of
  // the others about half start wounded, with a health share between 0.3 and 0.95.
  if (arenaIndex == 0 || !character || !character->perksProgress) return;
  if (engine::Random::Range(0.0f, 1.0f) > 0.5f) return;
  character->SetHealthPercent(engine::Random::Range(0.3f, 0.95f));
}

void BotLogicUniversal::setStartLevel() {
  if (!character || !character->perksProgress) return;
  switch (GameCore::TargetGameMode) {
    case GameMode::IO: {
      const Character* me = GameCore::Match.Me;
      if (!me || !me->perksProgress) {
        // The clamp matters for skill −1, where twice the skill would give a negative upper bound;
        // skill 3 gives 6.
        const int m = std::clamp(2 * skillLevel, 0, 100);
        character->SetGameLevel(engine::Random::Range(0, m));
        return;
      }
      const int g = me->perksProgress->gameLevel;
      float f = 0.0f;
      // The higher the player's level, the closer the bot's level gets to it, until it can exceed
      // it. Level 3 gives a product of 1.5 to 2.1, cut to 1 or 2; level 10 gives 9 to 12.
      if (g <= 3) {
        f = engine::Random::Range(0.5f, 0.7f);
      } else if (g <= 9) {
        f = engine::Random::Range(0.7f, 0.9f);
      } else {
        f = engine::Random::Range(0.9f, 1.2f);
      }
      character->SetGameLevel(static_cast<int>(std::clamp(f * static_cast<float>(g), 0.0f, 1000.0f)));
      return;
    }
    case GameMode::BattleRoyale:
      character->SetGameLevel(engine::Random::Range(0, 2));
      return;
    case GameMode::Arena: {
      const int s = std::clamp(arenaData.startLevel, 0, 999);
      // The first spawn gets the configured level exactly and later ones vary by a fifth either
      // way: 50 becomes 40 to 60.
      if (firstSpawn) {
        character->SetGameLevel(s);
        return;
      }
      const float level = static_cast<float>(s) * engine::Random::Range(0.8f, 1.2f);
      character->SetGameLevel(static_cast<int>(std::clamp(level, 0.0f, 999.0f)));
      return;
    }
    case GameMode::BossFight:
      return;
  }
}

// --- loadout

StatsContainer BotLogicUniversal::GetEquipStats() {
  if (equipStats) return *equipStats;
  StatsContainer total;
  const std::optional<int> budget = itemsSumBySkillLevel(skillLevel);
  // A skill outside the table counts as budget 0, which leaves all slots empty and the stats
  // without additions.
  const Loadout slots = WalkBudget(budget.value_or(0));
  const GameData* data = Core::GameData;
  for (int i = 0; i < SlotCount; ++i) {
    const EquipSlot& slot = slots[static_cast<size_t>(i)];
    if (slot.quality < 0) continue;
    const Quality quality = static_cast<Quality>(slot.quality);
    switch (i) {
      case Armor:
        if (!data) break;
        // Quality q1 always means the default armor; the other qualities draw a random piece.
        addItem(total,
                quality == Quality::q1 ? &data->Equip.defaultArmor
                                       : data->Equip.GetRandomItemByQuality(PlayerEquipmentItemType::a, quality),
                slot.level);
        break;
      case Weapon:
        if (const WeaponsData* weapons = Core::WeaponsData) {
          const WeaponData& weapon = weapons->GetRandomWeaponByQuality(quality);
          total.Add(GetStats(weapon.bonusStats, slot.level, PlayerEquipmentItemType::w));
          // The id is stored together with the stats of the same draw, so the weapon shown by c
          // matches the bonuses counted here.
          if (c) c->weaponId = weapon.id;
        }
        break;
      case Skin:
        if (!data) break;
        {
          const SkinData& skin = data->GetRandomSkinByQuality(quality);
          total.AddSkinPerks(&skin.perks);
          if (c) c->skinId = skin.id;
        }
        break;
      default:
        if (data) addItem(total, data->Equip.GetRandomItemByQuality(PlayerEquipmentItemType::r, quality), slot.level);
        break;
    }
  }
  // Kept even when a catalogue was missing, so the loadout is not drawn again for this object.
  equipStats = total;
  return total;
}

void BotLogicUniversal::CopyEquipStats(StatsContainer& into) {
  if (!equipStats) {
    into = GetEquipStats();
    return;
  }
  into = *equipStats;  // a copy assignment keeps the room of `into`'s perk list
}

}  // namespace volley
