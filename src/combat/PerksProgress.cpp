// PerksProgress: perk levels and values, upgrades, the effect texts, experience and maximum health.
#include "combat/PerksProgress.h"

#include <cmath>
#include <limits>

#include "catalogues/GameData.h"
#include "catalogues/PerkData.h"
#include "catalogues/PerksData.h"
#include "catalogues/StatsContainer.h"
#include "core/Core.h"
#include "platform/engine/Log.h"

namespace volley {

using engine::Log;

namespace {

// Truncates toward zero into 32 bits; a value past the range saturates and NaN gives 0, so a
// broken catalogue value cannot wrap health or experience around.
int32_t truncToInt32(float value) {
  if (std::isnan(value)) return 0;
  // The bounds are powers of two because a float cannot hold 2147483647 exactly. The comparison
  // comes before the cast, since casting an out-of-range float to an integer is undefined
  // behaviour.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Callers add in 64 bits and clamp here, so a sum past the 32-bit range stops at the limit instead
// of overflowing.
int32_t saturate(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Rounded to the nearest integer, halves to even (the default rounding mode), as decimal text.
std::string roundedText(float value) { return FormatFloat(std::nearbyint(value)); }
std::string percentText(float value) { return roundedText(value * 100.0f) + "%"; }

}  // namespace

PerksProgress::PerksProgress(const CharConfig& config)
    : PerksProgress(config, Core::GameData ? &Core::GameData->Perks : nullptr) {}

// With a null catalogue the record still works: it holds no types, so perk values read 0 and
// random draws do nothing.
PerksProgress::PerksProgress(const CharConfig& config, PerksData* perks) : charConfig(config), perks_(perks) {
  if (!perks_) Log::error("PerksProgress without a perks catalogue");
  // Must run before reloadSpeedValue below, which reads 0 until the types are held and their
  // entries are set.
  fillFromCatalogue();
  health = maxHealth = charConfig.baseHealth;
  shotDelayWithPerk = reloadSpeedValue();
}

void PerksProgress::Reset(const CharConfig& config) {
  progress = PerkLevels{};
  totalLevel = 0;
  gameExp = 0;
  gameLevel = 0;
  adsRespawnTaken = false;
  hardRespawnsTaken = 0;
  charConfig = config;  // keeps the room of its perk list
  // Cleared because fillFromCatalogue only fills empty slots; entries borrowed through CopyFrom
  // would otherwise survive the reset.
  entries_ = {};
  fillFromCatalogue();
  health = maxHealth = charConfig.baseHealth;
  shotDelayWithPerk = reloadSpeedValue();
}

void PerksProgress::fillFromCatalogue() {
  if (!perks_) return;
  for (const PerkData& perk : perks_->Perks) {
    if (!PerkLevels::InRange(perk.type)) continue;
    progress.hold(perk.type);
    auto& entry = entries_[static_cast<size_t>(perk.type)];
    // When the catalogue lists a type twice, the first record wins. The pointer refers into the
    // catalogue's own list, so that list must not be reallocated while the record lives.
    if (!entry) entry = &perk;
  }
}

const PerkData* PerksProgress::catalogueEntry(PerkType type) const {
  return PerkLevels::InRange(type) ? entries_[static_cast<size_t>(type)] : nullptr;
}

int PerksProgress::GetPerkLevel(PerkType type) const { return progress.level(type); }

float PerksProgress::GetPerkValue(PerkType type) const {
  if (!progress.holds(type)) return 0.0f;
  const PerkData* perk = catalogueEntry(type);
  return perk ? perk->ValueByUpgradeFloat(progress.level(type)) : 0.0f;
}

float PerksProgress::GetPerkValueFactor(PerkType type) const {
  if (!progress.holds(type)) return 0.0f;
  const PerkData* perk = catalogueEntry(type);
  if (!perk) return 0.0f;
  // Starts from the level-0 value and multiplies in each level reached: at level 2 the result is
  // v0 × v1 × v2.
  float factor = perk->ValueByUpgradeFloat(0);
  const int level = progress.level(type);
  for (int i = 1; i <= level; ++i) factor *= perk->ValueByUpgradeFloat(i);
  return factor;
}

void PerksProgress::Upgrade(PerkType type) {
  if (!progress.holds(type)) return;
  const int level = progress.level(type) + 1;
  progress.set(type, level);
  totalLevel += 1;
  // The counters and the cached delay are brought up to date before the event, so handlers see the
  // finished upgrade.
  shotDelayWithPerk = reloadSpeedValue();
  onUpgraded.raise(type, level);
}

void PerksProgress::AddRandomPerk() {
  if (!perks_) return;
  if (const PerkData* perk = perks_->GetRandomPerk(*this, {})) Upgrade(perk->type);
}

void PerksProgress::CopyFrom(const PerksProgress& from) {
  health = from.health;
  maxHealth = from.maxHealth;
  gameExp = from.gameExp;
  gameLevel = from.gameLevel;
  adsRespawnTaken = from.adsRespawnTaken;
  hardRespawnsTaken = from.hardRespawnsTaken;
  // The levels are taken before any event is raised: `from` may be this record, and a handler
  // may read either record while the events run.
  const PerkLevels levels = from.progress;
  levels.forEach([&](PerkType type, int level) {
    progress.set(type, level);
    // A type missing from this record's own catalogue borrows the other record's entry, so that
    // catalogue must outlive this record too. Entries already present are kept.
    if (PerkLevels::InRange(type) && !entries_[static_cast<size_t>(type)] && from.catalogueEntry(type))
      entries_[static_cast<size_t>(type)] = from.catalogueEntry(type);
  });
  levels.forEach([&](PerkType type, int level) { onUpgraded.raise(type, level); });
  shotDelayWithPerk = reloadSpeedValue();
}

std::string PerksProgress::GetValueForUI(PerkType perk, const CharConfig& forChar) const {
  const int n = static_cast<int>(perk);
  if (n <= 0 || n > static_cast<int>(PerkType::LowerDamageFromPoison)) return {};
  const float value = GetPerkValue(perk);
  const int level = GetPerkLevel(perk);
  switch (perk) {
    case PerkType::ReloadSpeed:
      // The value is a factor of the time between throws, so smaller is better. Mirroring it
      // around 1 shows an improvement as growth: 0.9 gives 2 − 0.9 = 1.1, shown as "110%".
      return percentText(2.0f - value);
    case PerkType::MoveSpeed:
      // The perk value is added to the base speed, not multiplied: a speed of 1.5 with a value of
      // 0.2 shows "170".
      return roundedText(forChar.moveSpeed * 100.0f + value * 100.0f);
    case PerkType::Removed1:
    case PerkType::BulletPlayersPenetration:
    case PerkType::BulletObstaclesPenetration:
    case PerkType::BulletPlayerRebound:
    case PerkType::BulletObstaclesRebound:
    case PerkType::BulletWithAimAssist:
    case PerkType::BulletElectric:
      return {};
    case PerkType::ExtraBullet:
      // Counts the standard bullet as well, so level 0 shows "1".
      return std::to_string(static_cast<int64_t>(level) + 1);
    case PerkType::BulletPoison:
    case PerkType::Punch:
      return FormatFloat(std::trunc(value));
    case PerkType::MaxHealth:
      // Worked out from the level with the same 1.25 base as updateMaxHealth, not from the
      // catalogue value: level 2 gives 1.5625, shown as "156%".
      return percentText(std::pow(1.25f, static_cast<float>(level)));
    case PerkType::Damage:
      return percentText(GetPerkValueFactor(perk));
    case PerkType::RotatingWeapon1:
      return std::to_string(level);
    case PerkType::HealOverTime:
      return FormatFloat(value);
    default:
      return percentText(value);  // CritChance, Explosion and every other value
  }
}

int PerksProgress::targetExp(const MatchExpRules& rules) const {
  const float level = static_cast<float>(gameLevel);
  float a = 0.0f;
  // Arena without an exponent falls through to the square root. On that curve level 4 needs 2 × 50
  // + 100 = 200 experience.
  if (rules.mode == GameMode::Arena && rules.worldExpModificator)
    a = std::pow(level, *rules.worldExpModificator);
  else if (rules.mode == GameMode::Arena || rules.mode == GameMode::BattleRoyale)
    a = std::sqrt(level);
  else
    a = std::pow(level, 0.8f);
  // A broken exponent (a negative one at level 0 gives infinity) makes the level unreachable.
  const float target = std::nearbyint(a * 50.0f + 100.0f);
  // Checked here because truncToInt32 turns NaN into 0, and with a target of 0 the loop in AddExp
  // would never end.
  if (std::isnan(target)) return std::numeric_limits<int32_t>::max();
  return truncToInt32(target);
}

int PerksProgress::AddExp(int exp, bool isBot, const MatchExpRules& rules) {
  // Only an arena manager with world data hands out experience (the Arena mode).
  if (!rules.worldExpModificator) return 0;
  // A gain that would reach the target is dropped whole, not trimmed: with 90 held and a target of
  // 100, a gain of 10 becomes 0.
  if (!isBot && rules.tutorialGame && static_cast<int64_t>(gameExp) + exp >= targetExp(rules)) exp = 0;
  // The perk value multiplies the gain, so a record that does not hold this type gains nothing.
  // Fractions are cut: 25 × 1.1 adds 27.
  const float bonus = GetPerkValue(PerkType::BonusInGameExp) * static_cast<float>(exp);
  gameExp = saturate(static_cast<int64_t>(gameExp) + truncToInt32(bonus));

  int target = targetExp(rules);
  if (gameExp < target) return 0;
  int levelUps = 0;
  do {
    // The old level's target is paid before the level rises, and the remainder counts towards the
    // next one. With an exponent of 1, 260 experience at level 0 pays 100, then 150, leaving 10 at
    // level 2.
    gameExp -= target;
    gameLevel += 1;
    if (isBot) AddRandomPerk();
    ++levelUps;
    target = targetExp(rules);
  } while (gameExp >= target);
  return levelUps;
}

void PerksProgress::updateMaxHealth() {
  const float levels = static_cast<float>(GetPerkLevel(PerkType::MaxHealth));
  const float base = static_cast<float>(charConfig.baseHealth + 10 * static_cast<int64_t>(gameLevel));
  const int64_t newMax = truncToInt32(std::pow(1.25f, levels) * base);
  // A record without a maximum yet has no share to keep; it starts full.
  const float share = maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 1.0f;
  // Uses the share taken from the old maximum, so maxHealth is replaced last. With base health
  // 100, game level 2 and two MaxHealth levels, the maximum is 1.5625 × 120, cut to 187; a fighter
  // at half health gets 93.
  health = truncToInt32(share * static_cast<float>(newMax));
  maxHealth = newMax;
}

void PerksProgress::SetGameLevel(int level) {
  while (gameLevel < level) {
    // Raised before the draw, so onUpgraded handlers already see the new level. Maximum health is
    // not recomputed here.
    gameLevel += 1;
    AddRandomPerk();
  }
}

}  // namespace volley
