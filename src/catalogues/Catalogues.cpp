// Catalogues: the owned catalogue objects behind the registry slots.
#include "catalogues/Catalogues.h"

#include <memory>

#include "catalogues/CatalogueLoader.h"
#include "catalogues/DailyQuestsData.h"
#include "catalogues/EquipmentData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"

namespace volley {

namespace {

struct Owned {
  std::unique_ptr<GameData> gameData;
  std::unique_ptr<WeaponsData> weapons;
  std::unique_ptr<GameSettings> settings;
  std::unique_ptr<EquipmentData> equipment;
};

Owned& owned() {
  static Owned o;
  return o;
}

// The catalogues a reload replaced. A restart after the profile reset loads the package again
// while records of the old one may still be pointed at during that frame; they are freed at the
// reload after.
Owned& retired() {
  static Owned o;
  return o;
}

}  // namespace

bool LoadCatalogues(std::string* error) {
  CatalogueErrors errors;
  auto gameData = std::make_unique<GameData>();
  auto weapons = std::make_unique<WeaponsData>();
  auto settings = std::make_unique<GameSettings>();
  auto equipment = std::make_unique<EquipmentData>();
  LoadCatalogueAsset("Data/GameData", *gameData, errors);
  LoadCatalogueAsset("Data/WeaponsData", *weapons, errors);
  LoadCatalogueAsset("Data/GameSettings", *settings, errors);
  LoadCatalogueAsset("Data/EquipmentData", *equipment, errors);
  {
    // Read here only to stop start-up early on a broken package; GameData::Init() reads them.
    PerksData perks;
    LevelsData levels;
    BotNames names;
    DailyQuestsData quests;
    LoadCatalogueAsset("Data/PerksData", perks, errors);
    LoadCatalogueAsset("Data/Levels", levels, errors);
    LoadCatalogueAsset("Data/BotNames", names, errors);
    LoadCatalogueAsset("Data/DailyQuestsData", quests, errors);
  }
  if (!errors.empty()) {
    if (error) {
      error->clear();
      for (const std::string& e : errors) *error += (error->empty() ? "" : "\n") + e;
    }
    return false;
  }
  Owned& o = owned();
  retired() = std::move(o);
  o.gameData = std::move(gameData);
  o.weapons = std::move(weapons);
  o.settings = std::move(settings);
  o.equipment = std::move(equipment);
  Core::GameData = o.gameData.get();
  Core::WeaponsData = o.weapons.get();
  Core::GameSettings = o.settings.get();
  Core::Equipment = o.equipment.get();
  return true;
}

void InitCatalogues() {
  if (Core::GameData) Core::GameData->Init();
  if (Core::WeaponsData) Core::WeaponsData->Init();
  if (Core::GameSettings) Core::GameSettings->Init();
  if (Core::Equipment) Core::Equipment->Init();
}

void UnloadCatalogues() {
  Owned& o = owned();
  if (Core::GameData == o.gameData.get()) Core::GameData = nullptr;
  if (Core::WeaponsData == o.weapons.get()) Core::WeaponsData = nullptr;
  if (Core::GameSettings == o.settings.get()) Core::GameSettings = nullptr;
  if (Core::Equipment == o.equipment.get()) Core::Equipment = nullptr;
  o = Owned{};
  retired() = Owned{};
}

}  // namespace volley
