// CountyCodeExtencion: the device's system language as a two-letter country code (scoreboard flags).
#pragma once

#include <map>
#include <string>

#include "platform/engine/Application.h"

namespace volley {

class CountyCodeExtencion {
 public:
  // One row per system language except Hindi. Some codes are not the language's ISO country
  // ("BJ" for Bulgarian, "HK" for Czech, "JR" for Greek, …): the flags shipped with the game are
  // keyed by these codes, so they stay as they are.
  static const std::map<engine::SystemLanguage, std::string> COUTRY_CODES;

  // The table's code, or the Unknown row's "US" for a language without a row.
  static std::string ToCountryCode(engine::SystemLanguage language);
};

}  // namespace volley
