// StatsContainer: a fighter's base numbers and starting perks, summed over items and scaled by level.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/PerkType.h"
#include "catalogues/PlayerEquipmentItemType.h"

namespace volley {

struct PerkData;
struct SkinPerk;

// Perk levels an item grants. The perk record is shared by the perks catalogue; the reference
// holds its type, and Data() finds the record in the registry's catalogue.
struct EquipPerk {
  PerkType perk = PerkType::None;
  int32_t level = 0;  // number of perk upgrades it grants

  // The catalogue record of `perk`; null without a catalogue or when the catalogue lacks it.
  const PerkData* Data() const;
};

class StatsContainer {
 public:
  static constexpr int DisplayLines = 3;

  // Content (catalogue containers are filled from the files).
  int64_t damage = 0;                           // damage of one hit
  float shotsPerSecond = 0.0f;                  // throws per second
  int64_t health = 0;                           // base health
  float moveSpeed = 0.0f;                       // run speed, world units per second
  std::optional<std::vector<EquipPerk>> perks;  // none until the first Add()

  // Display lines, filled by updateData() only.
  int32_t statsNumber = 0;
  std::array<std::string, DisplayLines> statsNames;
  std::array<std::string, DisplayLines> statsValues;
  std::array<float, DisplayLines> statsNumbers{};
  std::array<bool, DisplayLines> statsUpgradable{};

  // Level factor by item type (w, r, a).
  std::array<float, PlayerEquipmentItemTypeCount> upgradePercent = {1.025f, 1.05f, 1.05f};

  // Adds the four stats of `other`; creates the perk list if missing; appends other's perk
  // entries in their order, equal perks not merged.
  void Add(const StatsContainer& other);
  // Appends one entry per skin perk, in order. Null does nothing.
  void AddSkinPerks(const std::vector<SkinPerk>* skinPerks);
  // damage and health × f^level (f = upgradePercent of `type`), in single precision and truncated
  // toward zero; the other fields do not change. A type outside w, r, a scales by 1.
  void ApplyLevel(int level, PlayerEquipmentItemType type);
  // The summed level of every entry of that type (0 without a list).
  EquipPerk GetTotalPerkLevel(PerkType perkType) const;
  // Fills the display lines with the stats above 0, in the order damage, reload speed, health,
  // move speed. A container with all four above 0 does not fit; the fourth is left out.
  void updateData();
  // "Stats: dmg-… ; sps-… ; health-… ; ms-…", with "; perks-<count>" when a list exists.
  std::string ToString() const;
};

// A float as the screens print it: up to seven significant digits, no trailing zeros.
std::string FormatFloat(float value);

}  // namespace volley
