// UIEquipItem: filling the card and its two actions.
#include "ui/UIEquipItem.h"

#include "catalogues/GameSettings.h"
#include "catalogues/StatsContainer.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"
#include "profile/PlayerData.h"
#include "ui/EquipTutorial.h"
#include "ui/UICore.h"
#include "ui/UIEquip.h"
#include "ui/UIEquipUpgrade.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

// Fills the item card and carries out its equip and upgrade buttons. Show presents an owned item
// and ShowWeaponInfo a weapon that is only looked at; both go through fill, which writes the
// texts, pictures, stat rows and perks. targetItem links the card to its buttons: Show sets it,
// ShowWeaponInfo clears it, and OnEquip and OnUpgrade do nothing without it. Init has to run first
// to find the widgets.
void UIEquipItem::Init() {
  // A restart (the profile reset) runs the root's Init again on the same screens: wired once.
  if (wired_) return;
  wired_ = true;
  engine::GameObject& obj = gameObject();
  upgradeBtn = WireButton(obj, "panel/btnUpgrade", [this] { OnUpgrade(); });
  equipBtn = WireButton(obj, "panel/btnEquip", [this] { OnEquip(); });
  titleField = WidgetAt<engine::Text>(obj, "panel/title");
  levelField = WidgetAt<engine::Text>(obj, "panel/level");
  iconImg = WidgetAt<engine::Image>(obj, "panel/icon");
  bgImg = WidgetAt<engine::Image>(obj, "panel/bg");
  for (int k = 0; k < StatRows; ++k)
    statsFields[static_cast<size_t>(k)] = WidgetAt<engine::Text>(obj, "panel/stats/row" + std::to_string(k));
  for (int k = 0; k < PerkCells; ++k) {
    perkItems[static_cast<size_t>(k)].Bind(obj, "panel/perks/perk" + std::to_string(k));
    perkItems[static_cast<size_t>(k)].Clear();
  }
  noPerks = engine::WidgetTree::Find(obj, "panel/noPerks");
  tutorialHandEquip = engine::WidgetTree::Find(obj, "panel/btnEquip/hand");
  closeBtn = engine::WidgetTree::Find(obj, "panel/btnClose");
}

// updateData must run before the count, names and values are read. With statsNumber 2, rows 0 and
// 1 are written and shown and later rows are hidden; a missing row is passed over, and its stat is
// not moved to another.
void UIEquipItem::FillStatRows(const std::array<engine::Text*, StatRows>& rows, StatsContainer& stats) {
  stats.updateData();
  for (size_t k = 0; k < rows.size(); ++k) {
    if (!rows[k]) continue;
    const bool used = static_cast<int>(k) < stats.statsNumber;
    SetShown(&rows[k]->gameObject(), used);
    if (used) SetText(rows[k], FormatText("{0} {1}", {Tr(stats.statsNames[k]), stats.statsValues[k]}));
  }
}

// shownLevel is the number the player reads, counted from 1: Show passes the stored level plus
// one, so level 4 appears as 5.
void UIEquipItem::fill(const PlayerEquipmentItem& item, const StatsContainer& base, int shownLevel) {
  SetText(titleField, Tr(item.GetItemName()));
  SetText(levelField, FormatText(Tr("level_short"), {std::to_string(shownLevel)}));
  if (iconImg) iconImg->sprite = item.GetIcon();
  if (bgImg && Core::GameSettings) bgImg->sprite = Core::GameSettings->Icons.GetBackgroundByQuality(item.GetQuality());
  // A copy, because FillStatRows updates the container it is given and base is const.
  StatsContainer stats = base;
  FillStatRows(statsFields, stats);
  size_t k = 0;
  for (PerkItemUI& p : perkItems) p.Clear();
  if (stats.perks)
    for (const EquipPerk& perk : *stats.perks) {
      // Perks that do not fit in the cells are left out.
      if (k >= perkItems.size()) break;
      perkItems[k++].Set(perk.perk, perk.level);
    }
  SetShown(noPerks, k == 0);
}

void UIEquipItem::Show(const PlayerEquipmentItem& item, bool withUpgradeButton) {
  targetItem = item;
  const bool tutorial = UIEquip::TutorialActive();
  // During the tutorial the hand points at the equip button and the close button is hidden, which
  // steers the player to equipping.
  SetShown(tutorialHandEquip, tutorial);
  if (upgradeBtn) SetShown(&upgradeBtn->gameObject(), withUpgradeButton);
  // An item already worn has nothing to equip, so the button is hidden.
  if (equipBtn) SetShown(&equipBtn->gameObject(), !item.IsItemEquiped());
  // The stats as worn: the item's level counts twice, as in the loadout.
  fill(item, item.GetEquippedStats(), item.GetLevel() + 1);
  SetShown(closeBtn, !tutorial);
  UIBase::Show();
}

void UIEquipItem::ShowWeaponInfo(int weaponId) {
  // With no target, neither button action can touch the inventory, even though both are hidden
  // below as well.
  targetItem.reset();
  if (equipBtn) SetShown(&equipBtn->gameObject(), false);
  if (upgradeBtn) SetShown(&upgradeBtn->gameObject(), false);
  SetShown(tutorialHandEquip, false);
  SetShown(closeBtn, true);
  // A temporary item with just its type and id, enough for fill to look up the name and pictures.
  // It never enters the profile.
  PlayerEquipmentItem weapon;
  weapon.t = PlayerEquipmentItemType::w;
  weapon.c = weaponId;
  StatsContainer stats;
  if (Core::WeaponsData) stats.Add(Core::WeaponsData->GetWeapon(weaponId).bonusStats);
  fill(weapon, stats, 1);
  UIBase::Show();
}

void UIEquipItem::OnEquip() {
  // The card closes even if the item cannot be equipped. targetItem is read after this call, so
  // hiding must leave it in place.
  Hide();
  if (!targetItem || !Core::Player || !Core::Player->Equipment) return;
  Core::Player->Equipment->EquipItem(*targetItem);
  // Equipping is what ends the tutorial; the equipment screen and the daily bonus read this same
  // flag.
  if (Core::UI && Core::UI->equipTutorial) Core::UI->equipTutorial->IsActive = false;
}

void UIEquipItem::OnUpgrade() {
  // Hidden before the upgrade screen opens, so the two are not open together; UIEquip also refuses
  // drags while either one is active.
  Hide();
  if (!targetItem || !Core::UI) return;
  if (auto* upgrade = dynamic_cast<UIEquipUpgrade*>(Core::UI->equipUpgrade)) upgrade->Show(*targetItem);
}

}  // namespace volley
