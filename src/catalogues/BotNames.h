// BotNames: names for bots by language (the JSON part "BotNames").
#pragma once

#include <string>
#include <vector>

#include "services/Localization.h"

namespace volley {

struct BotNames {
  std::vector<std::string> namesDefault;
  std::vector<std::string> namesJP;
  std::vector<std::string> namesKR;

  // A name drawn uniformly from namesJP for Japanese, namesKR for Korean, else namesDefault (the
  // caller passes the player's current language). An empty list falls back to namesDefault, and
  // "" when that is empty too.
  std::string GetRandom(PseudoLanguage language) const;
};

}  // namespace volley
