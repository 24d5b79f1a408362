// Tests of the bot name draw by language.
#include "catalogues/BotNames.h"

#include <gtest/gtest.h>

#include <set>

#include "core/Core.h"
#include "platform/engine/Random.h"
#include "services/Localization.h"

namespace volley {
namespace {

std::set<std::string> draws(const BotNames& names) {
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) seen.insert(names.GetRandom());
  return seen;
}

TEST(BotNamesTest, JapaneseAndKoreanDrawTheirOwnListsAndOthersTheDefault) {
  engine::Random::InitState(11);
  const BotNames names{{"Rook", "Vex"}, {"Haru", "Ren"}, {"Minjun"}};
  Localization localization;
  Core::Localization = &localization;
  const std::pair<PseudoLanguage, std::set<std::string>> cases[] = {
      {PseudoLanguage::Japanese, {"Haru", "Ren"}},
      {PseudoLanguage::Korean, {"Minjun"}},
      {PseudoLanguage::German, {"Rook", "Vex"}},
      {PseudoLanguage::ChineseCN, {"Rook", "Vex"}}};
  for (const auto& [lang, expected] : cases) {
    localization.currentLang = lang;
    EXPECT_EQ(draws(names), expected) << static_cast<int>(lang);
  }
  Core::Localization = nullptr;
  EXPECT_EQ(draws(names), (std::set<std::string>{"Rook", "Vex"}));
}

TEST(BotNamesTest, AnEmptyListFallsBackToTheDefaultNames) {
  Localization localization;
  localization.currentLang = PseudoLanguage::Korean;
  Core::Localization = &localization;
  EXPECT_EQ(draws(BotNames{{"Rook"}, {}, {}}), (std::set<std::string>{"Rook"}));
  EXPECT_EQ(BotNames{}.GetRandom(), "");
  Core::Localization = nullptr;
}

}  // namespace
}  // namespace volley
