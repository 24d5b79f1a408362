// BotNames: names for bots by language (the JSON part "BotNames").
#pragma once

#include <string>
#include <vector>

namespace volley {

struct BotNames {
  std::vector<std::string> namesDefault;
  std::vector<std::string> namesJP;
  std::vector<std::string> namesKR;

  // A name drawn uniformly from namesJP when the current language is Japanese, namesKR when it
  // is Korean, else namesDefault. An empty list falls back to namesDefault, and "" when that is
  // empty too.
  std::string GetRandom() const;
};

}  // namespace volley
