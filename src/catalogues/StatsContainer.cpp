// StatsContainer: summing, level scaling and the display lines.
#include "catalogues/StatsContainer.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "catalogues/GameData.h"
#include "catalogues/SkinData.h"
#include "core/Core.h"

namespace volley {

// Combines item stats and perk entries into one container, scales damage and health by level, and
// prepares text for the screens. Add and AddSkinPerks append perk entries without merging them, so
// GetTotalPerkLevel sums duplicates when asked. The display lines are a snapshot: updateData must
// run again after Add or ApplyLevel, or they keep the old numbers.
const PerkData* EquipPerk::Data() const {
  if (!Core::GameData) return nullptr;
  return Core::GameData->Perks.GetPerk(perk);
}

namespace {

// Catalogue values can be anything; a sum saturates instead of overflowing.
int64_t addSaturated(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  // Only operands of the same sign can overflow, so the sign of b tells which limit was passed.
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

void StatsContainer::Add(const StatsContainer& other) {
  damage = addSaturated(damage, other.damage);
  shotsPerSecond += other.shotsPerSecond;
  health = addSaturated(health, other.health);
  moveSpeed += other.moveSpeed;
  if (!perks) perks.emplace();
  if (other.perks) perks->insert(perks->end(), other.perks->begin(), other.perks->end());
}

void StatsContainer::AddSkinPerks(const std::vector<SkinPerk>* skinPerks) {
  if (!skinPerks) return;
  if (!perks) perks.emplace();
  for (const SkinPerk& sp : *skinPerks) perks->push_back(EquipPerk{sp.perk, sp.level});
}

namespace {

// A single-precision product truncated toward zero, kept inside the 64-bit range.
int64_t scaleTruncated(float factor, int64_t value) {
  // A float holds about seven digits, so large values lose their low ones even at factor 1:
  // 16777217 becomes 16777216.
  const float product = factor * static_cast<float>(value);
  // An infinite factor times 0 gives NaN, which would pass both range checks below and make the
  // integer cast undefined.
  if (std::isnan(product)) return 0;
  constexpr float limit = 9.2233715e18f;  // the largest float below 2^63
  if (product >= limit) return std::numeric_limits<int64_t>::max();
  if (product <= -limit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(product);
}

}  // namespace

// Scales the current values in place, so a second call compounds with the first.
void StatsContainer::ApplyLevel(int level, PlayerEquipmentItemType type) {
  const int t = static_cast<int>(type);
  const float f = t >= 0 && t < PlayerEquipmentItemTypeCount ? upgradePercent[static_cast<size_t>(t)] : 1.0f;
  // The power is rounded to single precision once; both stats use that same factor.
  const float g = static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(level)));
  // With f = 1.05 and level 2 the factor is 1.1025, so damage 100 becomes 110.
  damage = scaleTruncated(g, damage);
  health = scaleTruncated(g, health);
}

EquipPerk StatsContainer::GetTotalPerkLevel(PerkType perkType) const {
  EquipPerk total{perkType, 0};
  if (perks)
    for (const EquipPerk& p : *perks)
      if (p.perk == perkType) total.level += p.level;
  return total;
}

void StatsContainer::updateData() {
  // Clearing everything first keeps lines of a longer earlier result from surviving when fewer
  // stats are positive.
  statsNames = {};
  statsValues = {};
  statsNumbers = {};
  statsUpgradable = {};
  statsNumber = 0;
  auto line = [this](const char* key, std::string text, float number, bool upgradable) {
    // Tested before the counter moves, so the index stays inside the arrays.
    if (statsNumber >= DisplayLines) return;
    const auto i = static_cast<size_t>(statsNumber++);
    statsNames[i] = key;
    statsValues[i] = std::move(text);
    statsNumbers[i] = number;
    statsUpgradable[i] = upgradable;
  };
  if (damage > 0) line("stats_damage", std::to_string(damage), static_cast<float>(damage), true);
  if (shotsPerSecond > 0) {
    const float reload = shotsPerSecond * 100.0f;
    // nearbyint rounds halves to the even neighbour (112.5 → 112).
    line("stats_reload_speed", FormatFloat(std::nearbyint(reload)), reload, false);
  }
  if (health > 0) line("stats_health", std::to_string(health), static_cast<float>(health), true);
  if (moveSpeed > 0) {
    const float speed = moveSpeed * 100.0f;
    line("stats_move_speed", FormatFloat(speed), speed, false);
  }
}

std::string StatsContainer::ToString() const {
  std::string s = "Stats: dmg-" + std::to_string(damage) + "; sps-" + FormatFloat(shotsPerSecond) + "; health-" +
                  std::to_string(health) + "; ms-" + FormatFloat(moveSpeed);
  if (perks) s += "; perks-" + std::to_string(perks->size());
  return s;
}

std::string FormatFloat(float value) {
  char buf[32];
  // From 10,000,000 upwards this format switches to an exponent: 12345678 prints as 1.234568e+07.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}

}  // namespace volley
