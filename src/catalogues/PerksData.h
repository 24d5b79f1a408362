// PerksData: the perks catalogue ("Data/PerksData"), its look-ups and the random perk draw.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "catalogues/PerkData.h"
#include "catalogues/PerkType.h"

namespace volley {

// Loaded into GameData::Perks when the game data initialises. The tables built by Init() point
// into `Perks`, so the catalogue is not copied once initialised.
class PerksData {
 public:
  PerksData() = default;
  PerksData(const PerksData&) = delete;
  PerksData& operator=(const PerksData&) = delete;
  PerksData(PerksData&&) = default;
  PerksData& operator=(PerksData&&) = default;

  std::vector<PerkData> Perks;  // catalogue order
  // Drawn when nothing else can be. Set by Init() from the file's "DefaultPerk": either the
  // entry of Perks with the type `defaultPerkType`, or the record `defaultPerkRecord`.
  const PerkData* DefaultPerk = nullptr;
  PerkType defaultPerkType = PerkType::None;
  std::optional<PerkData> defaultPerkRecord;

  std::unordered_map<PerkType, const PerkData*> PerksDic;    // built by Init()
  std::unordered_map<int32_t, const PerkData*> PerksIdsDic;  // built by Init()
  // Scratch lists of the draw, kept so that a draw allocates nothing once they have grown.
  std::vector<const PerkData*> availablePerks;
  std::vector<const PerkData*> exceptedPerks;

  // Builds both tables. A second perk with a type or an id already taken is a catalogue error:
  // it is logged and the first one is kept.
  void Init();

  // By type or by id; null, with the error logged, when the catalogue lacks it.
  const PerkData* GetPerk(PerkType type) const;
  const PerkData* GetPerk(int32_t id) const;

  // The draw for a fighter at in-match level `gameLevel` whose level of each perk type
  // `perkLevel` answers; perks of a type in `exceptPerks` are drawn only when nothing else can
  // be. Null only when nothing can be drawn and there is no default perk.
  const PerkData* GetRandomPerk(int gameLevel, const std::function<int(PerkType)>& perkLevel,
                                std::span<const PerkData* const> exceptPerks);
  // The same for any fighter record with `gameLevel` and `GetPerkLevel(PerkType)`.
  template <class Progress>
  const PerkData* GetRandomPerk(const Progress& progress, std::span<const PerkData* const> exceptPerks) {
    return GetRandomPerk(
        progress.gameLevel, [&progress](PerkType type) { return progress.GetPerkLevel(type); }, exceptPerks);
  }

  // True when `exceptPerks` is empty or holds no perk of the perk's type (null entries skipped).
  static bool exceptPerksOkay(const PerkData& perk, std::span<const PerkData* const> exceptPerks);
};

}  // namespace volley
