// PerkData: one perk of the catalogue, its effect type and its value per upgrade level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogues/PerkType.h"

namespace volley {

struct PerkData {
  int32_t id = 0;                  // unique in the catalogue
  PerkType type = PerkType::None;  // unique in the catalogue
  std::string icon;                // sprite name
  std::string bg;                  // sprite name of the icon's background
  std::string title;               // localization key of the name
  // The value at level 0, 1, 2, …; its length is also how often the perk can be drawn.
  std::vector<float> upgrades;
  int32_t minLevel = 0;          // the in-match level from which it can be drawn
  int32_t weight = 0;            // weight in the random draw
  bool availableInGame = false;  // without it the perk comes only from skins and equipment

  // "desc_" followed by the title.
  std::string description() const { return "desc_" + title; }
  int GetWeight() const { return weight; }
  // upgrades[i] with i clamped to 0 … length − 1, so a level past the table reads the last value;
  // 0 for an empty table.
  float ValueByUpgradeFloat(int upgradeIndex) const;
};

}  // namespace volley
