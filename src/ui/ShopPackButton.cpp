// ShopPackButton: filling and buying a pack.
#include "ui/ShopPackButton.h"

#include <string>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "meta/RewardActions.h"
#include "meta/StoreManager.h"
#include "profile/PlayerData.h"
#include "ui/UICore.h"
#include "ui/UINoMoneyHard.h"
#include "ui/UIWidgets.h"

namespace volley {

// Finds one pack by its list and index, shows its amount and price, and buys it on a tap. The pack
// is looked up anew for each fill and each tap, and is null when the catalogue is missing or the
// index lies outside the list. Crystals go through the store and end in a callback, while soft and
// energy packs are paid from the profile and granted within the tap.
const ShopPack* ShopPackButton::Pack() const {
  if (!Core::GameSettings || index < 0) return nullptr;
  const ShopData& shop = Core::GameSettings->Shop;
  const std::vector<ShopPack>& list = kind == Kind::Hard   ? shop.hardPacks
                                      : kind == Kind::Soft ? shop.softPacks
                                                           : shop.energyPacks;
  return static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

void ShopPackButton::awake() {
  amount_ = WidgetAt<engine::Text>(gameObject(), "amount");
  price_ = WidgetAt<engine::Text>(gameObject(), "price");
  if (auto* b = gameObject().getComponent<engine::Button>()) b->addListener([this] { OnClick(); });
}

void ShopPackButton::onEnable() { fill(); }

void ShopPackButton::fill() {
  const ShopPack* pack = Pack();
  const bool energyOff = kind == Kind::Energy && !(Core::GameSettings && Core::GameSettings->Energy.EnableEnergy);
  if (!pack || energyOff) {
    gameObject().setActive(false);
    return;
  }
  SetText(amount_, Utils::NumberWithSpacec(pack->reward.number));
  // Crystals cost nothing in this build: the store's confirmation says so.
  SetText(price_, kind == Kind::Hard ? Tr("store_test_price") : Utils::NumberWithSpacec(pack->price.priceValue));
}

void ShopPackButton::OnClick() {
  const ShopPack* pack = Pack();
  if (!pack || !Core::Player || buying_) return;
  if (kind == Kind::Hard) {
    if (!StoreManager::Instance) {
      engine::Log::warning("ShopPackButton: no store to buy crystals");
      return;
    }
    // Turns further taps away until the store answers; success and failure both free the button
    // again.
    buying_ = true;
    // The answer may come after the button is gone, so the callback goes through a reference and
    // checks it before touching the flag.
    auto self = gameObject().getComponentRef<ShopPackButton>();
    StoreManager::Instance->Buy(StoreManager::HardPackProductId(pack->id), [self](bool) {
      if (ShopPackButton* button = self.get()) button->buying_ = false;
    });
    return;
  }
  // fill tests this only on enabling, so the tap tests it again before anything is spent.
  if (kind == Kind::Energy && !(Core::GameSettings && Core::GameSettings->Energy.EnableEnergy)) return;
  // Names the purchase for both the spending and the grant, such as "soft_pack_3" for the soft
  // pack with id 3.
  const std::string item = (kind == Kind::Soft ? "soft_pack_" : "energy_pack_") + std::to_string(pack->id);
  // Paid and granted in one call, so one save holds both.
  if (!Core::Player->SpendMoney(pack->price, "shop", item)) {
    if (Core::UI && Core::UI->noMoneyHard) Core::UI->noMoneyHard->Show(1);
    return;
  }
  RewardActions::Take(pack->reward, true, item);
}

}  // namespace volley
