// The language check of the UI driver: which shown texts count as coming from the table.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LocalizedTextCheck.h"

namespace volley {
namespace {

TEST(LocalizedTextCheck, ATextPassesOnlyWhenEveryLetterComesFromTheLanguagesValues) {
  const std::vector<std::string> english = {"Settings", "Damage", "Lv. {0}", "Level %tag of %tag2", "Buy now", "OK"};
  struct Case {
    const char* text;
    bool localized;
  };
  const Case cases[] = {
      {"Settings", true},     {"", true},
      {"18 500", true},                                                        // numbers need no table
      {"+12 / 30", true},     {"Lv. 3", true},                                 // a format value, filled
      {"Level 4 of 9", true}, {"Damage 120 <color=#1A8C04>+5</color>", true},  // a value with numbers and a tag
      {"Buy now OK", true},                                                    // two values side by side
      {"settings", false},                                                     // a key shown in place of its text
      {"Setting", false},     {"Damage 120 Health 5", false},                  // "Health" is no value of this language
      {"設定", false},                                                         // another language's text
      {"Lv.", false},  // the format's letters alone are not enough
  };
  for (const Case& c : cases) EXPECT_EQ(IsLocalizedText(c.text, english), c.localized) << c.text;
  EXPECT_TRUE(IsLocalizedText("設定", {"設定"}));
  EXPECT_FALSE(IsLocalizedText("Settings", {})) << "without a table nothing with letters passes";
}

}  // namespace
}  // namespace volley
