// TemplateSettings: the effect template look-ups.
#include "catalogues/TemplateSettings.h"

#include <algorithm>

#include "platform/engine/Random.h"

namespace volley {

namespace {

const std::string kNone;

// Which variant of an effect shows changes nothing in the match: the cosmetic generator draws it.
const std::string& drawFrom(const std::vector<std::string>& list) {
  if (list.empty()) return kNone;
  return list[static_cast<size_t>(engine::Random::cosmetic().range(0, static_cast<int>(list.size())))];
}

}  // namespace

const std::string& TemplateSettings::GetWeaponEffectByLevel(int level) const {
  if (weaponLevelEffects.empty()) return kNone;
  const int last = static_cast<int>(weaponLevelEffects.size()) - 1;
  return weaponLevelEffects[static_cast<size_t>(std::clamp(level, 0, last))];
}

const std::string& TemplateSettings::GetPunchEffect() const { return drawFrom(punchEffects); }

const std::string& TemplateSettings::GetExplosionEffect() const { return drawFrom(explosions); }

}  // namespace volley
