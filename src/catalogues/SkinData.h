// SkinData: one playable skin, its look, price and the perks it brings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogues/PerkType.h"
#include "catalogues/Price.h"
#include "catalogues/Quality.h"

namespace volley {

// Perk levels a skin brings to its wearer at the first spawn of a match.
struct SkinPerk {
  PerkType perk = PerkType::None;  // the catalogue perk, by its type
  int32_t level = 0;
};

struct SkinData {
  int32_t id = 0;
  std::string templateName;  // the skin's model template (file member "template"); "" = none
  std::string icon;          // sprite name
  Quality quality = Quality::q1;
  int32_t levelLock = 0;  // the profile level from which it may be bought
  Price price;
  std::vector<SkinPerk> perks;

  // The quality's name in lower case, "_", the id: a q3 skin with id 7 gives "q3_7".
  std::string analyticsName() const;
  // The localization key of the skin's name, "skin_name_<id>"; the caller localizes it.
  std::string skinNameKey() const;
  // A hard-currency price by quality: 5, 15, 25, 55, 100 for q1 … q5, 0 for any other value.
  Price GetHardPrice() const;
};

}  // namespace volley
