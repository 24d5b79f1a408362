// LocalizedTextCheck: finds shown texts of a screen that do not come from the text table in the
// current language (the UI driver's expect-localized).
#pragma once

#include <string>
#include <vector>

namespace volley::engine {
class GameObject;
}

namespace volley {

class Localization;

struct UnlocalizedText {
  std::string path;  // below the root
  std::string text;
};

// Walks the shown objects below `screen` and gives every text that is not made of the current
// language's table values. A text passes when it has no letters (numbers, prices, "+12"), when
// it is one value of the table (a value with "{0}" or "%tag" placeholders matches any filling),
// or when what is left after taking out every table value it contains has no letters (stat rows
// "Damage 120", "Lv. 3"). Rich-text tags are ignored; a text the player types (an input field's)
// is never checked. Without a table every text with letters fails.
std::vector<UnlocalizedText> FindUnlocalizedTexts(engine::GameObject& root, engine::GameObject& screen,
                                                  const Localization& localization);

// Pure: the same rule for one text against the values of one language.
bool IsLocalizedText(const std::string& text, const std::vector<std::string>& values);

}  // namespace volley
