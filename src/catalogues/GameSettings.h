// GameSettings: how the game is presented and tuned ("Data/GameSettings"), slot Core::GameSettings.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "catalogues/ArenaBotSettings.h"
#include "catalogues/AudioSettings.h"
#include "catalogues/BotsSettings.h"
#include "catalogues/ChestsData.h"
#include "catalogues/ControlSettings.h"
#include "catalogues/EnergyData.h"
#include "catalogues/KillEffectSettings.h"
#include "catalogues/MinerData.h"
#include "catalogues/NetworkSettings.h"
#include "catalogues/OffersData.h"
#include "catalogues/PerkType.h"
#include "catalogues/Quality.h"
#include "catalogues/ShopData.h"
#include "catalogues/TemplateSettings.h"
#include "catalogues/UIIcons.h"

namespace volley {

class GameData;
class WeaponsData;

// Loaded at start-up step A3 and initialised at B5, after the game data and the weapons.
class GameSettings {
 public:
  GameSettings() = default;
  GameSettings(const GameSettings&) = delete;
  GameSettings& operator=(const GameSettings&) = delete;
  GameSettings(GameSettings&&) = default;
  GameSettings& operator=(GameSettings&&) = default;

  std::string AndroidStoreLink;
  std::string ItuneStoreLink;
  ControlSettings Control;
  NetworkSettings Network;
  UIIcons Icons;
  AudioSettings Audio;
  BotsSettings Bots;
  TemplateSettings Templates;
  KillEffectSettings KillEffects;
  ArenaBotSettings ArenaBots;
  OffersData Offers;
  ChestsData Chests;
  EnergyData Energy;
  MinerData Miner;
  ShopData Shop;
  bool DebugWithoutBots = false;  // runs matches without bots; Init() forces it off

  // Forces DebugWithoutBots off; then Icons, KillEffects and Chests. The effect pools the
  // templates name are made by start-up.
  // The no-argument form takes the weapons and equipment from the registry.
  void Init();
  void Init(const GameData* gameData, const WeaponsData* weapons);

  // The Android store page on Android, else the iOS one.
  const std::string& AppStoreLink() const;
  // The localization key of league 0, 1, 2's name ("bronze_league_name", "silver_league_name",
  // "gold_league_name"); "" for any other id. The caller localizes it.
  static std::string GetLeagueNameKey(int leagueId);
  // "quality_1" … "quality_5"; the caller localizes it.
  static std::string GetQualityLocalization(Quality quality);
  // Icons.Quality1Color … Quality5Color; opaque white for any other value.
  glm::vec4 GetQualityColor(Quality quality) const;
  // True exactly for the perk types that have a bonus line (GetPerkFeatureName not empty).
  static bool NeedPerkFeatureDescription(PerkType perk);
  // The localization key of the perk's bonus line on equipment, "" for the others.
  static std::string GetPerkFeatureName(PerkType perk);
};

}  // namespace volley
