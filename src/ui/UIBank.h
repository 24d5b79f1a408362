// UIBank: the shop screen: chests, offers, gems, coins, free items and energy in one horizontal
// strip, scrolled to the section of the state that opened it; and its part in the equipment
// tutorial (the first chest).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "ui/UIBase.h"
#include "ui/UIState.h"

namespace volley::engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class GameObject;
class ScrollRect;
}  // namespace volley::engine

namespace volley {

class OfferButton;
class ShopChestItem;

// Children: "chrome" (title, tabs, home), "scroll" (the strip, a ScrollRect) with
// "content/chests" ("chest2", "tutorialOverlay", "chest1" with the tutorial's "hand", in that
// draw order, so the first chest alone stands above the overlay), "content/offers" with the
// buttons "offer0" … (bound to the catalogue's offers in order: the layout holds a fixed number;
// there is no copying of objects), "content/free" ("btnOfferwall"), "content/gems", "coins"
// and "energy" (pack buttons; "energy/unlimited" while energy is off).
class UIBank : public UIBase {
 public:
  static constexpr float ScrollDelay = 0.1f;  // seconds before the state's position applies

  engine::ScrollRect* scrollRect = nullptr;
  engine::GameObject* tutorialOverlay = nullptr;
  engine::Canvas* chestCnvForTutorial = nullptr;
  engine::GameObject* chestHandTutorial = nullptr;
  engine::GameObject* skinWepOfferTemplate = nullptr;
  ShopChestItem* chest1 = nullptr;
  std::vector<OfferButton*> allOffers;
  bool tutorialShown = false;
  engine::RectTransform* content = nullptr;  // the strip's content, moved by the scroll position
  float contentWidth = 1.0f;                 // in widths of the strip's view

  // The strip's position for a state; negative: keep the position (BankFreeItems).
  static float ScrollPositionFor(UIState state);
  // The lobby's shop alert: a key of either kind is held, so a chest waits to be opened.
  static bool HasShopAlert();

  void Init() override;
  void Show() override;
  // Under an open chest the back key is the chest screen's (close before the open, OK after).
  bool BackAction() override;
  void onDestroy() override;
  void update() override;
  // The dark overlay with only the first chest above it and the hand on it; the back button and
  // the currency bar hide meanwhile.
  void SetActiveTutorial(bool active);
  // The shop's pointer at the first chest, and the tutorial with it.
  void HideChestPointer();

 private:
  void onStateChanged(UIState s);
  void applyScroll(UIState s);
  const void* subscribedUI_ = nullptr;
  engine::CanvasGroup* chrome_ = nullptr;  // title, tabs and home: dimmed and locked by the tutorial
  engine::GameObject* energyUnlimited_ = nullptr;
  std::vector<engine::GameObject*> sections_;  // the content's columns
  int64_t shownFrame_ = -1;
  std::vector<std::pair<glm::vec2, glm::vec2>> offerPlaces_;  // the grid's anchors, in order
};

}  // namespace volley
