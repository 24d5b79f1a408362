// BotNames: the name draw by language.
#include "catalogues/BotNames.h"

#include "platform/engine/Random.h"

namespace volley {

// Points at the chosen list instead of copying it; the second emptiness test catches an empty
// default list before the draw, which needs at least one name.
std::string BotNames::GetRandom(PseudoLanguage lang) const {
  const std::vector<std::string>* names = &namesDefault;
  if (lang == PseudoLanguage::Japanese)
    names = &namesJP;
  else if (lang == PseudoLanguage::Korean)
    names = &namesKR;
  if (names->empty()) names = &namesDefault;
  if (names->empty()) return "";
  return (*names)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names->size())))];
}

}  // namespace volley
