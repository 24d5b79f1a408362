// CataloguePools: fills the pools the catalogues' templates need before the first match.
#include "app/CataloguePools.h"

#include <string>

#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"

namespace volley {

namespace {

// An empty name makes no pool, so callers can pass optional fields, such as a view's bullet
// template, without testing them first.
void pool(const std::string& templateName, int number) {
  if (!templateName.empty()) Core::CreatePool(templateName, number);
}

}  // namespace

void CreateSkinPools(const GameData& gameData) {
  for (const SkinData& skin : gameData.Skins) pool(skin.templateName, 3);
}

void CreateWeaponPools(const WeaponsData& weapons) {
  // A view that names both templates asks for 3 + 20 = 23 copies, one without a bullet template
  // for just 3.
  for (const WeaponView& v : weapons.Views) {
    pool(v.templateName, 3);
    pool(v.bulletTemplate, 20);
  }
}

void CreateEffectPools(const GameSettings& settings) {
  const auto& t = settings.Templates;
  // The number holds per name, not per list: two point templates make two pools of 300.
  for (const std::string& name : t.pointTemplates) pool(name, 300);
  for (const std::string& name : t.weaponLevelEffects) pool(name, 2);
  pool(t.quadPowerUpEffect, 2);
  for (const std::string& name : t.explosions) pool(name, 3);
  pool(t.gemPickUpFX, 10);
  pool(t.healthItem, 10);
  for (const std::string& name : t.punchEffects) pool(name, 3);
  pool(t.rotatingWeapon, 5);
}

void CreateCataloguePools() {
  // Each catalogue is tested separately, so one that is not loaded does not hold back the others'
  // pools.
  if (Core::GameData) CreateSkinPools(*Core::GameData);
  if (Core::WeaponsData) CreateWeaponPools(*Core::WeaponsData);
  if (Core::GameSettings) CreateEffectPools(*Core::GameSettings);
}

}  // namespace volley
