// GameData: what the game is made of ("Data/GameData"), registry slot Core::GameData.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogues/BotNames.h"
#include "catalogues/CaseSettings.h"
#include "catalogues/DailyQuestsData.h"
#include "catalogues/EquipmentSettings.h"
#include "catalogues/GameRewardData.h"
#include "catalogues/GameplayData.h"
#include "catalogues/LevelsData.h"
#include "catalogues/PerksData.h"
#include "catalogues/Quality.h"
#include "catalogues/Reward.h"
#include "catalogues/SkinData.h"
#include "catalogues/SkinsBonusData.h"
#include "catalogues/TrophyRoadData.h"
#include "catalogues/TypeIcons.h"
#include "catalogues/WorldsData.h"

namespace volley {

// Loaded at start-up step A3 and initialised once at B5; nothing may query it before Init().
// The look-up tables point into the arrays, so the catalogue is not copied once initialised.
class GameData {
 public:
  GameData() = default;
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;
  GameData(GameData&&) = default;
  GameData& operator=(GameData&&) = default;

  std::vector<SkinData> Skins;
  SkinsBonusData SkinsBonus;
  GameRewardData GameReward;
  LevelsData Levels;  // replaced at Init() from "Data/Levels"
  GameplayData Gameplay;
  ::volley::CaseSettings CaseSettings;
  ::volley::DailyQuestsData DailyQuestsData;  // replaced at Init() from "Data/DailyQuestsData"
  ::volley::BotNames BotNames;                // replaced at Init() from "Data/BotNames"
  TypeIcons BulletTypes;
  TypeIcons WeaponAbilities;
  std::vector<Reward> DailyBonusRewards;  // by day index
  PerksData Perks;                        // loaded at Init() from "Data/PerksData"
  Reward InstagramReward;                 // the social-page button
  WorldsData Worlds;
  EquipmentSettings Equip;
  TrophyRoadData TrophyRoad;

  // Built by Init().
  std::unordered_map<int32_t, const SkinData*> skinsById;
  std::array<std::vector<const SkinData*>, QualityCount> skinsByQuality;  // catalogue order
  std::unordered_map<int32_t, const DailyQuestData*> dailyQuestsById;

  // In order: empty tables; the JSON parts "Levels", "BotNames", "DailyQuestsData"; the perks
  // catalogue and its Init(), the bullet types and weapon abilities; skins by quality; Equip;
  // daily quests by id; skins by id; the scene check
  // ("Scene not available <name>" for an arena scene the build lacks); the trophy-road check.
  // A part that cannot be read is logged and keeps what the record held; start-up has already
  // stopped on it (LoadCatalogues) when the package is broken. Duplicate ids are logged and the
  // first record kept.
  void Init();

  // Unknown ids log "not found skin data<id>" and give an empty skin (id 0, q1, no template).
  const SkinData& GetSkin(int32_t id) const;
  // Drawn uniformly from that quality's skins; a quality without skins is a catalogue error:
  // logged, and the empty skin.
  const SkinData& GetRandomSkinByQuality(Quality quality) const;
  // Null, with the error logged, for an id the pool lacks.
  const DailyQuestData* GetDailyQuest(int32_t id) const;
  const std::string& GetIconBySkin(int32_t id) const { return GetSkin(id).icon; }

 private:
  SkinData emptySkin_;
};

}  // namespace volley
