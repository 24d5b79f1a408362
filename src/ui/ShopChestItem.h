// ShopChestItem: a chest of one kind in the shop: opens the chest screen with a key or for hard
// currency, and shows which price applies.
#pragma once

#include "catalogues/Price.h"
#include "platform/engine/Component.h"

namespace volley::engine {
class GameObject;
class Text;
}  // namespace volley::engine

namespace volley {

// On an object with an engine::Button; children "priceKey", "priceHard" (text), "priceAds"
// (always hidden) and "attention". Refreshes on every profile change while enabled.
class ShopChestItem : public engine::Component {
 public:
  MoneyType keyType = MoneyType::Key1;
  Price hardPrice{MoneyType::Hard, 0};

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void OnClick();
  void Refresh();

 private:
  void subscribe();
  void unsubscribe();
  engine::GameObject* priceKey_ = nullptr;
  engine::Text* priceHard_ = nullptr;
  engine::GameObject* priceAds_ = nullptr;
  engine::GameObject* attention_ = nullptr;
  const void* subscribedPlayer_ = nullptr;
};

}  // namespace volley
