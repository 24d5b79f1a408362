// GameData: Init() in its fixed order, and the skin and quest look-ups.
#include "catalogues/GameData.h"

#include <string>

#include "catalogues/CatalogueLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace volley {

using engine::Log;

namespace {

// Replaces `record` with the part read from `asset`; on failure logs every problem and keeps it.
template <class Record>
void replaceFromPart(const char* asset, Record& record) {
  Record part;
  CatalogueErrors errors;
  if (LoadCatalogueAsset(asset, part, errors)) {
    record = std::move(part);
    return;
  }
  for (const std::string& e : errors) Log::error(e);
}

bool sceneAvailable(const std::string& name) {
  if (engine::Engine* engine = engine::Engine::tryCurrent()) return engine->scenes().SceneExists(name);
  return !engine::Resources::FullPath("Scenes/" + name).empty();
}

}  // namespace

void GameData::Init() {
  // 1. Empty tables.
  skinsById.clear();
  dailyQuestsById.clear();

  // 2. The JSON parts.
  replaceFromPart("Data/Levels", Levels);
  replaceFromPart("Data/BotNames", BotNames);
  replaceFromPart("Data/DailyQuestsData", DailyQuestsData);

  // 3. Perks, bullet types, weapon abilities.
  replaceFromPart("Data/PerksData", Perks);
  Perks.Init();
  BulletTypes.Init();
  WeaponAbilities.Init();

  // 4. Skins by quality.
  for (auto& list : skinsByQuality) list.clear();
  for (const SkinData& skin : Skins)
    if (IsValidQuality(skin.quality))
      skinsByQuality[static_cast<size_t>(skin.quality)].push_back(&skin);
    else
      Log::error("Skin " + std::to_string(skin.id) + " has quality " + std::to_string(static_cast<int>(skin.quality)));

  // 5. Equipment.
  Equip.Init();

  // 6. Daily quests by id.
  for (const DailyQuestData& quest : DailyQuestsData.QuestsDaily)
    if (!dailyQuestsById.emplace(quest.id, &quest).second)
      Log::error("Daily quest id listed twice " + std::to_string(quest.id));

  // 7. Skins by id.
  for (const SkinData& skin : Skins)
    if (!skinsById.emplace(skin.id, &skin).second) Log::error("Skin id listed twice " + std::to_string(skin.id));

  // 8. The skin pools are made by start-up (CreateCataloguePools).

  // 9. Scene check.
  for (const LeagueData& league : Worlds.leagues)
    for (const WorldData& world : league.worlds)
      for (const ArenaData& arena : world.arenas)
        for (const std::string& scene : arena.availableScenes)
          if (!sceneAvailable(scene)) Log::error("Scene not available " + scene);

  // 10. Trophy road.
  TrophyRoad.CheckRewardsNumber(Worlds);
}

const SkinData& GameData::GetSkin(int32_t id) const {
  auto it = skinsById.find(id);
  if (it != skinsById.end()) return *it->second;
  Log::error("not found skin data" + std::to_string(id));
  return emptySkin_;
}

const SkinData& GameData::GetRandomSkinByQuality(Quality quality) const {
  if (IsValidQuality(quality)) {
    const auto& list = skinsByQuality[static_cast<size_t>(quality)];
    if (!list.empty()) return *list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  Log::error("no skins of quality " + std::to_string(static_cast<int>(quality)));
  return emptySkin_;
}

const DailyQuestData* GameData::GetDailyQuest(int32_t id) const {
  auto it = dailyQuestsById.find(id);
  if (it != dailyQuestsById.end()) return it->second;
  Log::error("not found daily quest " + std::to_string(id));
  return nullptr;
}

}  // namespace volley
