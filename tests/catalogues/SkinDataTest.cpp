// Tests of a skin's derived names and prices, and of the item name keys.
#include "catalogues/SkinData.h"

#include <gtest/gtest.h>

#include "catalogues/EquipItemData.h"
#include "catalogues/PerkData.h"
#include "catalogues/WeaponData.h"
#include "core/Core.h"
#include "services/Localization.h"

namespace volley {
namespace {

// Checks values that are computed from a record's fields rather than stored: the analytics name,
// the hard-currency price and the localization keys. The records are filled by hand and no
// catalogue is loaded.
TEST(SkinDataTest, AnalyticsNameAndHardPriceFollowTheQuality) {
  SkinData skin;
  skin.id = 7;
  skin.quality = Quality::q3;
  EXPECT_EQ(skin.analyticsName(), "q3_7");
  // Indexes 0 to 4 are q1 to q5. Values outside them cost 0, yet the price type stays Hard.
  const std::pair<int, int> prices[] = {{0, 5}, {1, 15}, {2, 25}, {3, 55}, {4, 100}, {5, 0}, {-1, 0}};
  for (auto [q, amount] : prices) {
    skin.quality = static_cast<Quality>(q);
    const Price p = skin.GetHardPrice();
    EXPECT_EQ(p.priceType, MoneyType::Hard);
    EXPECT_EQ(p.priceValue, amount) << "quality " << q;
  }
}

TEST(SkinDataTest, SkinNameKeyCarriesTheId) {
  SkinData skin;
  skin.id = 12;
  EXPECT_EQ(skin.skinNameKey(), "skin_name_12");
}

TEST(SkinDataTest, ItemNameKeysByKind) {
  EquipItemData item;
  item.id = 3;
  item.type = PlayerEquipmentItemType::r;
  EXPECT_EQ(item.itemName(), "equip_ring_name_3");
  item.type = PlayerEquipmentItemType::a;
  EXPECT_EQ(item.itemName(), "equip_armor_name_3");
  // Type w has no word of its own here and gets the general item key; the weapon key comes from
  // WeaponData.
  item.type = PlayerEquipmentItemType::w;
  EXPECT_EQ(item.itemName(), "equip_item_name_3");
  WeaponData weapon;
  weapon.id = 24;
  EXPECT_EQ(weapon.itemName(), "equip_weapon_name_24");
  PerkData perk;
  perk.title = "perk_damage";
  EXPECT_EQ(perk.description(), "desc_perk_damage");
}

}  // namespace
}  // namespace volley
