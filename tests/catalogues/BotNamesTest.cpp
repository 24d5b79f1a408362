// Tests of the bot name draw by language.
#include "catalogues/BotNames.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Random.h"
#include "services/Localization.h"

namespace volley {
namespace {

// Draws 60 names for one language and collects the distinct ones, so comparing the set with a list
// shows both that no foreign name appears and that each listed name can be drawn.
std::set<std::string> draws(const BotNames& names, PseudoLanguage language) {
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) seen.insert(names.GetRandom(language));
  return seen;
}

TEST(BotNamesTest, JapaneseAndKoreanDrawTheirOwnListsAndOthersTheDefault) {
  // A fixed seed makes the draws the same on every run.
  engine::Random::InitState(11);
  const BotNames names{{"Rook", "Vex"}, {"Haru", "Ren"}, {"Minjun"}};
  // German and ChineseCN have no list of their own and so share the default one.
  const std::pair<PseudoLanguage, std::set<std::string>> cases[] = {{PseudoLanguage::Japanese, {"Haru", "Ren"}},
                                                                    {PseudoLanguage::Korean, {"Minjun"}},
                                                                    {PseudoLanguage::German, {"Rook", "Vex"}},
                                                                    {PseudoLanguage::ChineseCN, {"Rook", "Vex"}}};
  for (const auto& [lang, expected] : cases) EXPECT_EQ(draws(names, lang), expected) << static_cast<int>(lang);
  EXPECT_EQ(draws(names, PseudoLanguage::Unknown), (std::set<std::string>{"Rook", "Vex"}));
}

TEST(BotNamesTest, AnEmptyListFallsBackToTheDefaultNames) {
  EXPECT_EQ(draws(BotNames{{"Rook"}, {}, {}}, PseudoLanguage::Korean), (std::set<std::string>{"Rook"}));
  // With the default list empty too, the draw gives an empty string.
  EXPECT_EQ(BotNames{}.GetRandom(PseudoLanguage::Korean), "");
}

}  // namespace
}  // namespace volley
