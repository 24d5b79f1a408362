// UIEquipItem: the item card: name, level, picture, stats and perks, with equip and upgrade.
#pragma once

#include <array>
#include <optional>

#include "profile/PlayerEquipmentItem.h"
#include "ui/PerkItemUI.h"
#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

class StatsContainer;

// A popup over the equipment screen (and the shop's read-only weapon card). Children:
// "panel/title", "panel/level", "panel/icon", "panel/bg", "panel/stats/row0…2",
// "panel/perks/perk0…2", "panel/noPerks", "panel/btnEquip" (with its tutorial "hand"),
// "panel/btnUpgrade", "panel/btnClose".
class UIEquipItem : public UIBase {
 public:
  static constexpr int StatRows = 3;
  static constexpr int PerkCells = 3;

  engine::Button* upgradeBtn = nullptr;
  engine::Button* equipBtn = nullptr;
  engine::Text* titleField = nullptr;
  engine::Text* levelField = nullptr;
  engine::Image* iconImg = nullptr;
  engine::Image* bgImg = nullptr;
  std::array<engine::Text*, StatRows> statsFields{};
  std::array<PerkItemUI, PerkCells> perkItems{};
  engine::GameObject* noPerks = nullptr;
  engine::GameObject* tutorialHandEquip = nullptr;
  engine::GameObject* closeBtn = nullptr;
  std::optional<PlayerEquipmentItem> targetItem;

  UIEquipItem() { animType = AnimationType::Popup; }

  void Init() override;
  void Show() override { UIBase::Show(); }
  void Show(const PlayerEquipmentItem& item, bool withUpgradeButton);
  // A catalogue weapon, read-only: no equip and no upgrade button, level 1, its base stats.
  void ShowWeaponInfo(int weaponId);

  // Hides the card and equips the item (the ring rule of the inventory applies); ends the
  // equipment tutorial.
  void OnEquip();
  // Hides the card and opens the upgrade screen for the item.
  void OnUpgrade();

  // "{name} {value}" per display line of `stats` into the rows; the rest hide.
  static void FillStatRows(const std::array<engine::Text*, StatRows>& rows, StatsContainer& stats);

 private:
  bool wired_ = false;
  void fill(const PlayerEquipmentItem& item, const StatsContainer& stats, int shownLevel);
};

}  // namespace volley
