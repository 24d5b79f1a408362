// GameSettings: Init() and the presentation look-ups.
#include "catalogues/GameSettings.h"

#include "catalogues/GameData.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"
#include "platform/engine/Application.h"

namespace volley {

// Prepares the presentation settings and answers look-ups on them. The no-argument Init takes the
// game data and weapons from the registry and hands them to the other form, which does the work,
// so both must already be initialised. The key look-ups are static and depend only on their
// argument, while the store link and quality colour read loaded fields.
void GameSettings::Init() { Init(Core::GameData, Core::WeaponsData); }

void GameSettings::Init(const GameData* gameData, const WeaponsData* weapons) {
  DebugWithoutBots = false;
  Icons.Init();
  KillEffects.Init();
  // Without game data Chests is given a null equipment pointer, since the address of a member must
  // not be taken through a null pointer.
  Chests.Init(weapons, gameData ? &gameData->Equip : nullptr);
}

const std::string& GameSettings::AppStoreLink() const {
  return engine::Application::platform() == "Android" ? AndroidStoreLink : ItuneStoreLink;
}

std::string GameSettings::GetLeagueNameKey(int leagueId) {
  const char* key = leagueId == 0   ? "bronze_league_name"
                    : leagueId == 1 ? "silver_league_name"
                    : leagueId == 2 ? "gold_league_name"
                                    : nullptr;
  // A std::string must not be built from a null pointer, so an unknown league such as 3 is turned
  // into an empty string here.
  return key ? key : "";
}

std::string GameSettings::GetQualityLocalization(Quality quality) {
  // Qualities are stored from 0 but the keys count from 1, so q3, stored as 2, gives "quality_3".
  // The range is not checked: a stored 7 would give "quality_8".
  return "quality_" + std::to_string(static_cast<int>(quality) + 1);
}

glm::vec4 GameSettings::GetQualityColor(Quality quality) const {
  switch (quality) {
    case Quality::q1:
      return Icons.Quality1Color;
    case Quality::q2:
      return Icons.Quality2Color;
    case Quality::q3:
      return Icons.Quality3Color;
    case Quality::q4:
      return Icons.Quality4Color;
    case Quality::q5:
      return Icons.Quality5Color;
  }
  return glm::vec4(1.0f);
}

bool GameSettings::NeedPerkFeatureDescription(PerkType perk) { return !GetPerkFeatureName(perk).empty(); }

std::string GameSettings::GetPerkFeatureName(PerkType perk) {
  switch (perk) {
    case PerkType::ThrowDistance:
      return "equip_bonus_distance";
    case PerkType::BulletSpeed:
      return "equip_bonus_bulletspeed";
    case PerkType::ReloadSpeed:
      return "equip_bonus_reloadspeed";
    case PerkType::BulletSize:
      return "equip_bonus_size";
    case PerkType::MoveSpeed:
      return "equip_bonus_speed";
    case PerkType::ExtraBullet:
      return "equip_bonus_axesnumber";
    case PerkType::FiremodeSides:
      return "equip_bonus_firemode_sides";
    case PerkType::FiremodeBack:
      return "equip_bonus_firemode_back";
    case PerkType::BulletPoison:
      return "equip_bonus_poison";
    case PerkType::MaxHealth:
      return "equip_bonus_health";
    case PerkType::Damage:
      return "equip_bonus_damage";
    case PerkType::CritChance:
      return "equip_bonus_critchance";
    case PerkType::Punch:
      return "equip_bonus_punch";
    case PerkType::RotatingWeapon1:
      return "equip_bonus_weaponsnumber";
    case PerkType::Explosion:
      return "equip_bonus_aoedamage";
    case PerkType::BonusGold:
      return "equip_bonus_gold_bonus";
    // Both experience perks share one key, so their lines use the same text.
    case PerkType::BonusExp:
    case PerkType::BonusInGameExp:
      return "equip_bonus_exp_bonus";
    case PerkType::HealOverTime:
      return "equip_bonus_healthpersecond";
    case PerkType::LowerDamageFromWeapons:
      return "equip_bonus_blockdamage_weapons";
    case PerkType::LowerDamageFromPunches:
      return "equip_bonus_blockdamage_punch";
    case PerkType::LowerDamageFromTraps:
      return "equip_bonus_blockdamage_traps";
    case PerkType::LowerDamageFromPoison:
      return "equip_bonus_blockdamage_poison";
    // Perks such as None or CandyPoison end here, and the empty result is what makes
    // NeedPerkFeatureDescription answer false.
    default:
      return "";
  }
}

}  // namespace volley
