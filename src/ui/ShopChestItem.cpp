// ShopChestItem: the chest's button and its labels.
#include "ui/ShopChestItem.h"

#include "core/Core.h"
#include "core/Utils.h"
#include "profile/PlayerData.h"
#include "ui/UIBank.h"
#include "ui/UICore.h"
#include "ui/UIOpenCase.h"
#include "ui/UIWidgets.h"

namespace volley {

// Keeps a chest's price labels in step with the player's keys and opens the chest screen on a tap.
// Enabling subscribes Refresh to the profile's change event and also runs it once, since changes
// made while disabled were not heard; disabling and destroying both unsubscribe. Refresh and
// OnClick each ask the profile whether a key is held, so a tap does not depend on what the labels
// show.
void ShopChestItem::awake() {
  engine::GameObject& obj = gameObject();
  priceKey_ = engine::WidgetTree::Find(obj, "priceKey");
  priceHard_ = WidgetAt<engine::Text>(obj, "priceHard");
  priceAds_ = engine::WidgetTree::Find(obj, "priceAds");
  attention_ = engine::WidgetTree::Find(obj, "attention");
  if (auto* b = obj.getComponent<engine::Button>()) b->addListener([this] { OnClick(); });
}

void ShopChestItem::subscribe() {
  // Comparing the profile keeps a repeated enable from adding the handler twice, while a replaced
  // profile gets its own subscription.
  if (Core::Player && subscribedPlayer_ != Core::Player) {
    unsubscribe();
    Core::Player->OnChanged.add(this, &ShopChestItem::Refresh);
    subscribedPlayer_ = Core::Player;
  }
}

void ShopChestItem::unsubscribe() {
  // The stored pointer is only compared, not followed: a profile that has been replaced may no
  // longer exist.
  if (Core::Player && Core::Player == subscribedPlayer_) Core::Player->OnChanged.removeAll(this);
  subscribedPlayer_ = nullptr;
}

void ShopChestItem::onEnable() {
  subscribe();
  Refresh();
}

void ShopChestItem::onDisable() { unsubscribe(); }
void ShopChestItem::onDestroy() { unsubscribe(); }

void ShopChestItem::Refresh() {
  const bool hasKey = Core::Player && Core::Player->EnoughMoney(keyType, 1);
  SetShown(priceKey_, hasKey);
  SetShown(attention_, hasKey);
  SetShown(priceAds_, false);
  if (priceHard_) {
    SetShown(&priceHard_->gameObject(), !hasKey);
    SetText(priceHard_, Utils::NumberWithSpacec(hardPrice.priceValue));
  }
}

void ShopChestItem::OnClick() {
  if (!Core::UI) return;
  const bool hasKey = Core::Player && Core::Player->EnoughMoney(keyType, 1);
  if (auto* bank = dynamic_cast<UIBank*>(Core::UI->bank)) bank->HideChestPointer();
  if (auto* screen = dynamic_cast<UIOpenCase*>(Core::UI->openCase))
    screen->Show(keyType, hasKey ? ChestOpenType::Key : ChestOpenType::Hard, hardPrice);
}

}  // namespace volley
