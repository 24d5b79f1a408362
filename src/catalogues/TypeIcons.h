// TypeIcons: a sprite per type value, for the bullet types and the weapon abilities.
#pragma once

#include <string>
#include <vector>

namespace volley {

// GameData::BulletTypes and GameData::WeaponAbilities. Nothing reads them beyond the index.
struct TypeIcons {
  std::vector<std::string> icons;  // sprite names, index = type value

  void Init() {}
  // The sprite of that type value, "" when there is none.
  const std::string& GetIcon(int type) const;
};

}  // namespace volley
