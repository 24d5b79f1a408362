// CatalogueLoader: reads the catalogue records from their JSON files without throwing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Resources.h"

namespace volley {

class GameData;
class WeaponsData;
class GameSettings;
class EquipmentData;
class PerksData;
struct LevelsData;
struct BotNames;
struct DailyQuestsData;

// One line per problem, each naming the file: "Data/Levels.json: bad JSON at line 3, column 9:
// …", "Data/WeaponsData.json: Weapons[2].quality: expected an integer, found a string".
using CatalogueErrors = std::vector<std::string>;

// Fills `out` from JSON text; `fileLabel` names the file in messages. Members that are missing
// or null keep their defaults, unknown members are ignored, and a member of the wrong kind is an
// error (the member keeps its default and reading goes on, so every problem is reported). True
// when there was no error.
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, GameData& out, CatalogueErrors& errors);
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, WeaponsData& out, CatalogueErrors& errors);
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, GameSettings& out, CatalogueErrors& errors);
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, EquipmentData& out, CatalogueErrors& errors);
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, PerksData& out, CatalogueErrors& errors);
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, LevelsData& out, CatalogueErrors& errors);
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, BotNames& out, CatalogueErrors& errors);
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, DailyQuestsData& out, CatalogueErrors& errors);

// "Data/GameData" → "Data/GameData.json", the name messages use.
std::string CatalogueFileLabel(std::string_view asset);

// Reads the packaged asset ("Data/GameData") through Resources; a missing or unreadable file is
// an error like any other.
template <class Record>
bool LoadCatalogueAsset(std::string_view asset, Record& out, CatalogueErrors& errors) {
  const std::string label = CatalogueFileLabel(asset);
  const auto text = engine::Resources::LoadText(asset);
  if (!text) {
    errors.push_back(label + ": the file is missing or cannot be read");
    return false;
  }
  return ParseCatalogue(*text, label, out, errors);
}

}  // namespace volley
