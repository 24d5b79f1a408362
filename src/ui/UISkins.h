// UISkins: the skins screen: every catalogue skin, a preview on the lobby fighter, its perks,
// buying for soft or hard currency, and choosing an owned one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/PerkItemUI.h"
#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace volley::engine

namespace volley {

class Localization;
struct SkinData;

// One entry of the list, made from the catalogue at Init.
struct UISkinItem {
  int32_t itemId = 0;
  engine::GameObject* obj = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* quality = nullptr;
  engine::Image* qualityBg = nullptr;
  engine::Text* levelLock = nullptr;
  engine::Text* price = nullptr;
  engine::Image* currency = nullptr;
  engine::Text* hardPrice = nullptr;
  engine::GameObject* lock = nullptr;
  engine::GameObject* chosenBg = nullptr;
  engine::Button* btn = nullptr;
};

// Shown in UIState::Skins. Children: "list" (a horizontal scroll view with "content", the
// entries "skin<id>" go there), "info/name", "info/quality", "info/perks/perk0…",
// "info/noPerks", the purchase area "info/buy" (button "info/buy/btnBuy" with "price" and
// "currency") and the level-lock area "info/lock" ("info/lock/level", button
// "info/lock/btnBuyNow" with "price").
class UISkins : public UIBase {
 public:
  static constexpr int PerkSlots = 4;
  static constexpr int VisibleEntries = 8;
  static constexpr float EntryWidth = 200.0f;  // canvas units

  std::vector<UISkinItem> items;  // catalogue order
  std::vector<size_t> order;      // the entries (indices into items) in list order
  int32_t chosenSkinId = 0;
  std::array<PerkItemUI, PerkSlots> heroPerksUI{};
  // Set by the equipment screen before it opens this one: back then returns there.
  bool returnToEquip = false;

  void Init() override;
  void Show() override;
  void Hide() override;
  bool BackAction() override;

  void OnItem(int32_t skinId);
  // The chosen skin for its own price; nothing for an owned, level-locked or offer-priced skin.
  void OnBuy();
  // The chosen level-locked skin for its hard price, past the lock.
  void OnBuyNow();
  void updateUI(bool sort);

  // The list position of the entry for `skinId` as a scroll position: place ÷ (n − 1); 0 for a
  // list of one (or none).
  float ScrollPositionOf(int32_t skinId) const;
  const UISkinItem* Item(int32_t skinId) const;

  void onDestroy() override;

 private:
  bool wired_ = false;
  void buildEntries();
  void fillTexts();
  void layout();
  void moveToFront(size_t item);
  void unlockAndWear(const SkinData& skin);

  engine::GameObject* content_ = nullptr;
  engine::ScrollRect* list_ = nullptr;
  engine::GameObject* buyArea_ = nullptr;
  engine::GameObject* lockArea_ = nullptr;
  engine::Text* buyPrice_ = nullptr;
  engine::Image* buyCurrency_ = nullptr;
  engine::Text* lockLevel_ = nullptr;
  engine::Text* buyNowPrice_ = nullptr;
  engine::Text* name_ = nullptr;
  engine::Text* quality_ = nullptr;
  engine::GameObject* noPerks_ = nullptr;
  Localization* subscribedTo_ = nullptr;
  float laidOutAt_ = -1.0f;

 public:
  void lateUpdate() override;
};

}  // namespace volley
