// TemplateSettings: the engine templates of effect and fighter objects, by name.
#pragma once

#include <string>
#include <vector>

namespace volley {

// Template names; "" is none. weaponLevelEffects, punchEffects and explosions are expected
// non-empty.
struct TemplateSettings {
  std::vector<std::string> pointTemplates;
  std::string gemPickUpFX;
  std::string healthItem;
  std::vector<std::string> weaponLevelEffects;  // by weapon level
  std::vector<std::string> punchEffects;
  std::string rotatingWeapon;
  std::vector<std::string> explosions;
  std::string quadPowerUpEffect;
  std::string PlayerTemplate;  // the player's fighter
  std::string BotTemplate;     // a bot fighter

  // weaponLevelEffects[level], the index clamped to the list; "" for an empty list.
  const std::string& GetWeaponEffectByLevel(int level) const;
  // Drawn uniformly from the cosmetic generator (the variant shown changes nothing in the
  // match); "" for an empty list.
  const std::string& GetPunchEffect() const;
  const std::string& GetExplosionEffect() const;
};

}  // namespace volley
