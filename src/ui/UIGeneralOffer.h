// UIGeneralOffer: the popup of one offer: title, countdown, its rewards, the card buttons of its
// skin and weapon, and the purchase through the store.
#pragma once

#include <cstdint>

#include "ui/UIBase.h"

namespace volley::engine {
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

struct OfferData;

// Children below "panel": "title", "timer", "r1quality", "r1content", "r2quality", "r2content",
// "r3number", "skinInfoBtn", "weaponInfoBtn", "skinWeaponOfferImage", "equipOfferImage",
// "btnBuy", "btnClose". The buy button goes through the store (StoreManager): the test store asks
// the player to confirm a test purchase; once granted the offer counts as taken and the popup
// closes.
class UIGeneralOffer : public UIBase {
 public:
  int32_t offerId = 0;  // the offer shown, kept by id (a restart loads the catalogues again)
  float timeBeforeTimerUpdate = 0.0f;
  int32_t previewSkin = 0;  // what the lobby fighter would wear for the preview
  int32_t previewWeapon = 0;

  UIGeneralOffer() { animType = AnimationType::Popup; }
  void Init() override;
  void Show() override;  // the newest offer that can be shown, if any
  void Show(const OfferData& offer);
  void update() override;
  void OnBuy();
  void OnSkinInfo();
  void OnWeaponInfo();
  // The catalogue's record of the offer shown, or null.
  const OfferData* offerData() const;

 private:
  void refreshTimer();
  engine::Text* titleField_ = nullptr;
  engine::Text* timerField_ = nullptr;
  engine::Image* r1quality_ = nullptr;
  engine::Image* r1content_ = nullptr;
  engine::Image* r2quality_ = nullptr;
  engine::Image* r2content_ = nullptr;
  engine::Text* r3number_ = nullptr;
  engine::GameObject* skinInfoBtn_ = nullptr;
  engine::GameObject* weaponInfoBtn_ = nullptr;
  engine::GameObject* skinWeaponOfferImage_ = nullptr;
  engine::GameObject* equipOfferImage_ = nullptr;
  bool buying_ = false;
};

}  // namespace volley
