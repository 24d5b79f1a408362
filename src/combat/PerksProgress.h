// PerksProgress: a fighter's in-match record: health, level, experience and the perks it took.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogues/CharConfig.h"
#include "catalogues/PerkType.h"
#include "combat/PerkLevels.h"
#include "match/GameMode.h"
#include "platform/engine/Event.h"

namespace volley {

class PerksData;
struct PerkData;

// What the experience rules read from the running match. The fighter fills it from the match
// registry; the record itself knows nothing of the match.
struct MatchExpRules {
  GameMode mode = GameMode::IO;
  // The played world's exponent of the level curve; set only while the match has an arena manager
  // holding world data (the Arena mode). Without it no experience is gained.
  std::optional<float> worldExpModificator;
  bool tutorialGame = false;  // the guided first game: the player never levels up in it
};

// One per life of a fighter's configuration: made with the fighter, replaced at the player's
// first spawn of a match and at every spawn of a bot, carried to the next arena of a world run by
// CopyFrom. Perk values come from the perks catalogue, which must outlive the record.
//
// The fighter's own share of the rules stays with the fighter: it subscribes to `onUpgraded`
// (refreshing health, damage factors and speed, and reporting the upgrade), turns kills into
// experience, counts kills and kill streaks, fills MatchExpRules from the match registry, and
// after AddExp refreshes its maximum health, scale and the screens.
class PerksProgress {
 public:
  // Reads the catalogue of Core::GameData; without one the record holds no perk types (and
  // logs the error).
  explicit PerksProgress(const CharConfig& charConfig);
  // Reads `perks` (already initialised); for tools and tests that hold their own catalogue.
  PerksProgress(const CharConfig& charConfig, PerksData* perks);

  // Raised after a perk level changes, with the new level.
  engine::Event<PerkType, int> onUpgraded;
  // The level of every perk type of the catalogue, 0 when not taken. Levels only grow.
  PerkLevels progress;
  int totalLevel = 0;  // upgrades taken in this record; not copied between arenas
  int64_t health = 0;  // 0 … maxHealth
  int64_t maxHealth = 0;
  int gameExp = 0;    // experience towards the next level
  int gameLevel = 0;  // from 0
  bool adsRespawnTaken = false;
  int hardRespawnsTaken = 0;       // second lives offered for hard currency
  float shotDelayWithPerk = 0.0f;  // cached ReloadSpeed value, a factor of the time between throws
  CharConfig charConfig;           // the configuration the record was made for

  // 0 for a type the record does not hold.
  int GetPerkLevel(PerkType type) const;
  // The catalogue value at the current level (the last one once past the table); 0 for a type
  // the record does not hold.
  float GetPerkValue(PerkType type) const;
  // The product of the catalogue values of levels 0 … current level (indices clamped like the
  // value); the level-0 value before any upgrade; 0 for a type the record does not hold.
  float GetPerkValueFactor(PerkType type) const;

  // One level more of a type the record holds, then `onUpgraded`. Other types change nothing.
  void Upgrade(PerkType type);
  // One upgrade of a perk drawn for this fighter (the catalogue's default perk when nothing else
  // can be drawn); nothing when the draw gives nothing.
  void AddRandomPerk();
  // Takes over health, level, experience, the second-life counters and every perk level of
  // `from` (not totalLevel), raising `onUpgraded` once per perk type of `from`, taken or not.
  void CopyFrom(const PerksProgress& from);
  // Makes this record what a new one of `charConfig` over the same catalogue is, in place: a
  // respawn then builds no new record. Whoever listens to onUpgraded stays subscribed.
  void Reset(const CharConfig& charConfig);

  // The perk's current effect as the perk popup and the perk animation show it ("110%", "3", "0.5"
  // or empty). `forChar` is the fighter's configuration (its base move speed).
  std::string GetValueForUI(PerkType perk, const CharConfig& forChar) const;

  // The experience needed to leave the current level in a match with these rules.
  int targetExp(const MatchExpRules& rules) const;
  // Adds experience by the match's rules and returns the number of level-ups; a bot takes one
  // random perk per level-up. The player's perk choices and every effect of a level-up on the
  // fighter are the fighter's.
  int AddExp(int exp, bool isBot, const MatchExpRules& rules);
  // 1.25 per MaxHealth level × (base health + 10 per game level); health keeps its share.
  void updateMaxHealth();
  // Raises the game level step by step up to `level`, one random perk per step; experience is
  // kept. Nothing when `level` is not above the current level.
  void SetGameLevel(int level);

  // The catalogue the record reads (null without one); the perk popup draws its offers from it.
  PerksData* perksData() const { return perks_; }

 private:
  void fillFromCatalogue();
  const PerkData* catalogueEntry(PerkType type) const;
  float reloadSpeedValue() const { return GetPerkValue(PerkType::ReloadSpeed); }

  PerksData* perks_ = nullptr;
  // The catalogue record of each type the record holds, by type number, so that the per-hit
  // reads need no catalogue look-up.
  std::array<const PerkData*, PerkTypeCount> entries_{};
};

}  // namespace volley
