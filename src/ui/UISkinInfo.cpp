// UISkinInfo: filling the card of one skin.
#include "ui/UISkinInfo.h"

#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/SkinData.h"
#include "core/Core.h"
#include "ui/UIWidgets.h"

namespace volley {

// Fills a popup card from the catalogue entry of one skin. Init binds the perk slots once, and
// Show with a skin id writes the icon, texts, colours and perks before it opens the screen, so the
// card does not appear with the previous skin. Show without an id opens the card with whatever it
// held last.
void UISkinInfo::Init() {
  // A restart (the profile reset) runs the root's Init again on the same screens: wired once.
  if (wired_) return;
  wired_ = true;
  for (int k = 0; k < PerkSlots; ++k) {
    perks[static_cast<size_t>(k)].Bind(gameObject(), "panel/perks/perk" + std::to_string(k));
    perks[static_cast<size_t>(k)].Clear();
  }
}

void UISkinInfo::Show(int32_t skinId) {
  engine::GameObject& obj = gameObject();
  if (Core::GameData) {
    const SkinData& skin = Core::GameData->GetSkin(skinId);
    // Every slot is emptied first, or a skin with one perk would keep the second and third of the
    // skin shown before.
    for (PerkItemUI& p : perks) p.Clear();
    size_t k = 0;
    for (const SkinPerk& perk : skin.perks) {
      // Perks beyond the three slots are left out.
      if (k >= perks.size()) break;
      perks[k++].Set(perk.perk, perk.level);
    }
    if (auto* icon = WidgetAt<engine::Image>(obj, "panel/icon")) icon->sprite = skin.icon;
    if (auto* bg = WidgetAt<engine::Image>(obj, "panel/bg"); bg && Core::GameSettings)
      bg->sprite = Core::GameSettings->Icons.GetBackgroundByQuality(skin.quality);
    SetText(WidgetAt<engine::Text>(obj, "panel/name"), Tr(skin.skinNameKey()));
    if (auto* q = WidgetAt<engine::Text>(obj, "panel/quality")) {
      SetText(q, Tr(GameSettings::GetQualityLocalization(skin.quality)));
      if (Core::GameSettings) q->color = Core::GameSettings->GetQualityColor(skin.quality);
    }
    SetShown(engine::WidgetTree::Find(obj, "panel/noPerks"), skin.perks.empty());
  }
  UIBase::Show();
}

}  // namespace volley
