// AssetCheck: validates the catalogue files of an assets folder before they ship.
#pragma once

#include <string>
#include <vector>

namespace volley {

// Loads every catalogue file under `assetsDir`/Data and checks what the game relies on:
// unique ids, references that resolve (rewards, perks, default items, views of weapons), one
// trophy-road reward of each track per arena, bot settings for every league, world and arena,
// neutral level-0 perk values, items of every quality bots can reach, non-empty effect and
// sound lists, prices of 0 or more, plain scene names, and so on; the localization table (text,
// every language) and every warning the game logs while loading a file. Returns one message per
// problem, each naming the file and the record; empty when everything is in order. Scenes are
// not checked here.
std::vector<std::string> CheckCatalogues(const std::string& assetsDir);

}  // namespace volley
