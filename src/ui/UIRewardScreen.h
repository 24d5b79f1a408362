// UIRewardScreen: the shared reward popup on screen: the queue's current reward in its widgets.
#pragma once

#include "catalogues/Reward.h"
#include "meta/UIRewardPopup.h"
#include "ui/UIBase.h"

namespace volley::engine {
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

// Children of "panel": "image" (the reward's picture), "number" (an amount, with "number/icon"
// its currency), "itemName", "keyTip" (keys open chests in the shop), "leagueIcon" and
// "btnClose", which shows the next waiting reward or closes. Hidden any other way (the back
// key), the waiting rewards are dropped with it, so the next reward opens the popup afresh.
class UIRewardScreen : public UIBase {
 public:
  UIRewardScreen() { animType = AnimationType::Popup; }
  UIRewardPopup popup;

  void Init() override;
  // Queues `reward`; the popup opens on it when it is closed.
  void ShowReward(const Reward& reward);
  void Hide() override;
  // The close button: the next waiting reward, or the popup closes.
  void Next();

 private:
  void refresh();
  engine::Image* image_ = nullptr;
  engine::Text* number_ = nullptr;
  engine::Image* moneyIcon_ = nullptr;
  engine::Text* itemName_ = nullptr;
  engine::GameObject* keyTip_ = nullptr;
  engine::Image* leagueIcon_ = nullptr;
};

}  // namespace volley
