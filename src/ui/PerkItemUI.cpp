// PerkItemUI: filling a perk button and opening its card.
#include "ui/PerkItemUI.h"

#include "catalogues/GameData.h"
#include "catalogues/PerkData.h"
#include "core/Core.h"
#include "ui/UICore.h"
#include "ui/UIPerkInfo.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Fills a perk button from the catalogue and opens the perk's card on a tap. Bind comes first,
// since it finds the widgets and wires the tap; Set and Clear then change what the button holds,
// and OnClick reads that at the moment of the tap.
const PerkData* perkData(PerkType type) { return Core::GameData ? Core::GameData->Perks.GetPerk(type) : nullptr; }

}  // namespace

bool PerkItemUI::Bind(engine::GameObject& from, std::string_view path) {
  obj = engine::WidgetTree::Find(from, path);
  if (!obj) return false;
  btn = obj->getComponent<engine::Button>();
  iconImg = WidgetAt<engine::Image>(*obj, "icon");
  bgImg = WidgetAt<engine::Image>(*obj, "bg");
  perkLevelField = WidgetAt<engine::Text>(*obj, "level");
  // The listener keeps this object's address, so a PerkItemUI must not move once bound: after a
  // vector of them grows, a tap would reach the old place.
  if (btn) btn->addListener([this] { OnClick(); });
  return true;
}

void PerkItemUI::Set(PerkType type, int32_t perkLevel) {
  perk = type;
  level = perkLevel;
  if (const PerkData* data = perkData(type)) {
    if (iconImg) iconImg->sprite = data->icon;
    if (bgImg) bgImg->sprite = data->bg;
  }
  SetText(perkLevelField, std::to_string(perkLevel));
  SetShown(obj, true);
}

void PerkItemUI::Clear() {
  perk = PerkType::None;
  level = 0;
  SetShown(obj, false);
}

void PerkItemUI::OnClick() const {
  if (perk == PerkType::None || !Core::UI || !Core::UI->perkInfo) return;
  if (const PerkData* data = perkData(perk)) Core::UI->perkInfo->Show(*data, level);
}

}  // namespace volley
