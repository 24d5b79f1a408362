// PerksData: building the tables, the look-ups and the random draw.
#include "catalogues/PerksData.h"

#include <string>

#include "core/WeightedRandomization.h"
#include "platform/engine/Log.h"

namespace volley {

using engine::Log;

// Indexes the perk list by type and by id, then picks the default perk, and serves look-ups and
// the weighted random draw from that. Init() must run before the look-ups, and again if Perks
// changes, because the tables hold pointers to its elements. The draw walks Perks itself, sorts
// the eligible perks into two member lists and falls back from one to the other, then to
// DefaultPerk.
void PerksData::Init() {
  PerksDic.clear();
  PerksIdsDic.clear();
  for (const PerkData& perk : Perks) {
    // The two tables are checked separately, so a perk whose type is taken can still be found by
    // its own id. Duplicates also stay in Perks and can be drawn.
    if (!PerksDic.emplace(perk.type, &perk).second)
      Log::error("Perk type listed twice " + std::to_string(static_cast<int>(perk.type)));
    if (!PerksIdsDic.emplace(perk.id, &perk).second) Log::error("Perk id listed twice " + std::to_string(perk.id));
  }
  DefaultPerk = nullptr;
  // A full record takes precedence over a type. It is not entered in the tables, so GetPerk does
  // not find it there.
  if (defaultPerkRecord) {
    DefaultPerk = &*defaultPerkRecord;
  } else if (defaultPerkType != PerkType::None) {
    auto it = PerksDic.find(defaultPerkType);
    if (it != PerksDic.end())
      DefaultPerk = it->second;
    else
      Log::error("not found default perk " + std::to_string(static_cast<int>(defaultPerkType)));
  }
}

const PerkData* PerksData::GetPerk(PerkType type) const {
  auto it = PerksDic.find(type);
  if (it != PerksDic.end()) return it->second;
  Log::error("not found perk type " + std::to_string(static_cast<int>(type)));
  return nullptr;
}

const PerkData* PerksData::GetPerk(int32_t id) const {
  auto it = PerksIdsDic.find(id);
  if (it != PerksIdsDic.end()) return it->second;
  Log::error("not found perk id " + std::to_string(id));
  return nullptr;
}

bool PerksData::exceptPerksOkay(const PerkData& perk, std::span<const PerkData* const> exceptPerks) {
  for (const PerkData* other : exceptPerks)
    if (other && other->type == perk.type) return false;
  return true;
}

namespace {

// Penetration and rebound of the same kind exclude each other from a fighter's draw.
bool excludedByRebound(PerkType type, const std::function<int(PerkType)>& perkLevel) {
  // Each pair is tested from both sides, so whichever perk the fighter gains first keeps the other
  // out.
  switch (type) {
    case PerkType::BulletObstaclesPenetration:
      return perkLevel(PerkType::BulletObstaclesRebound) != 0;
    case PerkType::BulletObstaclesRebound:
      return perkLevel(PerkType::BulletObstaclesPenetration) != 0;
    case PerkType::BulletPlayersPenetration:
      return perkLevel(PerkType::BulletPlayerRebound) != 0;
    case PerkType::BulletPlayerRebound:
      return perkLevel(PerkType::BulletPlayersPenetration) != 0;
    default:
      return false;
  }
}

}  // namespace

const PerkData* PerksData::GetRandomPerk(int gameLevel, const std::function<int(PerkType)>& perkLevel,
                                         std::span<const PerkData* const> exceptPerks) {
  // The lists are members reused by each draw, so old candidates must go first and two draws must
  // not run at once on the same catalogue.
  availablePerks.clear();
  exceptedPerks.clear();
  for (const PerkData& perk : Perks) {
    if (!perk.availableInGame || gameLevel < perk.minLevel) continue;
    // With 3 upgrades a perk can be drawn at levels 0, 1 and 2 but not at 3; one with no upgrades
    // is never eligible.
    if (perkLevel(perk.type) >= static_cast<int>(perk.upgrades.size())) continue;
    if (excludedByRebound(perk.type, perkLevel)) continue;
    (exceptPerksOkay(perk, exceptPerks) ? availablePerks : exceptedPerks).push_back(&perk);
  }
  // Excepted perks come back only when no other is left; they have already passed the level,
  // upgrade and rebound checks above.
  if (availablePerks.empty()) availablePerks.swap(exceptedPerks);
  if (availablePerks.empty()) return DefaultPerk;
  return WeightedRandomization::Choose(availablePerks);
}

}  // namespace volley
