// UIPerkInfo: the card and its value table.
#include "ui/UIPerkInfo.h"

#include <cmath>
#include <cstdio>

#include "catalogues/PerkData.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Rounded to the nearest integer, an exact half to the even neighbour.
long long nearest(double v) { return static_cast<long long>(std::nearbyint(v)); }

std::string number(long long v) { return std::to_string(v); }

}  // namespace

// Turns the perk's value at this level into display text by a rule for its type. ThrowDistance and
// ReloadSpeed add their own percent sign; the other types return the bare number.
std::string UIPerkInfo::DescriptionArgument(const PerkData& perk, int level) {
  const double v = static_cast<double>(perk.ValueByUpgradeFloat(level));
  switch (perk.type) {
    case PerkType::ThrowDistance:
      // A multiplier shown as its gain: 1.25 becomes 125, less 100, and reads "25%".
      return number(nearest(v * 100.0) - 100) + "%";
    case PerkType::BulletSpeed:
    case PerkType::MoveSpeed:
    case PerkType::FiremodeSides:
    case PerkType::FiremodeBack:
      return number(nearest(v * 100.0));
    case PerkType::ReloadSpeed:
      // Shows the reduction: 0.75 reads "25%".
      return number(nearest((1.0 - v) * 100.0)) + "%";
    case PerkType::MaxHealth:
    case PerkType::BonusGold:
    case PerkType::BonusExp:
    case PerkType::BonusInGameExp:
      return number(nearest(v * 100.0) - 100);
    case PerkType::Damage: {
      double p = 1.0;
      // The factors of all levels up to this one multiply, level 0 included: 1.1 and 1.2 at level
      // 1 make 1.32, shown as 32.
      for (int i = 0; i <= level; ++i) p *= static_cast<double>(perk.ValueByUpgradeFloat(i));
      return number(nearest(p * 100.0) - 100);
    }
    case PerkType::CritChance:
      // Depends on the level alone, not on v: level 3 reads 15.
      return number(nearest(5.0 * level));
    case PerkType::LowerDamageFromWeapons:
    case PerkType::LowerDamageFromPunches:
    case PerkType::LowerDamageFromTraps:
    case PerkType::LowerDamageFromPoison:
      return number(100 - nearest(v * 100.0));
    default: {
      char buf[32];
      // The %g format drops trailing zeros, so 0.5 reads "0.5" and 3.0 reads "3".
      std::snprintf(buf, sizeof buf, "%g", v);
      return buf;
    }
  }
}

void UIPerkInfo::Init() {
  engine::GameObject& o = gameObject();
  titleField = WidgetAt<engine::Text>(o, "panel/title");
  levelField = WidgetAt<engine::Text>(o, "panel/level");
  descriptionField = WidgetAt<engine::Text>(o, "panel/description");
  icon = WidgetAt<engine::Image>(o, "panel/icon");
  bg = WidgetAt<engine::Image>(o, "panel/bg");
}

void UIPerkInfo::Show(const PerkData& perk, int level) {
  SetText(titleField, Tr(perk.title));
  SetText(levelField, std::to_string(level));
  if (icon) icon->sprite = perk.icon;
  if (bg) bg->sprite = perk.bg;
  std::string description = Tr(perk.description());
  // The argument is worked out only when the translated text has the placeholder; other
  // descriptions are shown as they are.
  if (description.find("{0}") != std::string::npos)
    description = FormatText(description, {DescriptionArgument(perk, level)});
  SetText(descriptionField, description);
  UIBase::Show();
}

}  // namespace volley
