// UIRewardScreen: binds the reward popup's queue to its widgets.
#include "ui/UIRewardScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "ui/UIWidgets.h"

namespace volley {

// Shows one reward at a time from the queue in popup. ShowReward and Next change the queue first
// and then call refresh, which copies the queue's view into the widgets Init found; an image or
// text it did not find is skipped. Next closes the screen only when no reward is left, while Hide
// drops all that wait.
void UIRewardScreen::Init() {
  engine::GameObject& obj = gameObject();
  image_ = WidgetAt<engine::Image>(obj, "panel/image");
  number_ = WidgetAt<engine::Text>(obj, "panel/number");
  moneyIcon_ = WidgetAt<engine::Image>(obj, "panel/number/icon");
  itemName_ = WidgetAt<engine::Text>(obj, "panel/itemName");
  keyTip_ = engine::WidgetTree::Find(obj, "panel/keyTip");
  leagueIcon_ = WidgetAt<engine::Image>(obj, "panel/leagueIcon");
  WireButton(obj, "panel/btnClose", [this] { Next(); });
}

void UIRewardScreen::ShowReward(const Reward& reward) {
  popup.Show(reward);
  refresh();
  UIBase::Show();
}

void UIRewardScreen::Next() {
  popup.Hide();
  // The popup may have moved on to a waiting reward inside its Hide, so still being open here
  // means new content to draw.
  if (popup.IsOpen())
    refresh();
  else
    UIBase::Hide();
}

void UIRewardScreen::Hide() {
  // Closed by the back key or a state change: what still waited goes with it.
  popup.rewardsToShow.clear();
  // The queue has to be empty by now, or this call could open the next reward while the screen
  // closes.
  if (popup.IsOpen()) popup.Hide();
  UIBase::Hide();
}

void UIRewardScreen::refresh() {
  const RewardPopupView& v = popup.view();
  if (image_) {
    image_->sprite = v.image;
    SetShown(&image_->gameObject(), v.imageShown && !v.image.empty());
  }
  if (number_) {
    SetText(number_, v.number);
    SetShown(&number_->gameObject(), v.numberShown);
  }
  if (moneyIcon_) {
    moneyIcon_->sprite = v.moneyIcon;
    SetShown(&moneyIcon_->gameObject(), !v.moneyIcon.empty());
  }
  if (itemName_) {
    SetText(itemName_, v.itemName);
    SetShown(&itemName_->gameObject(), v.itemNameShown);
  }
  SetShown(keyTip_, v.keyTipShown);
  if (leagueIcon_) {
    leagueIcon_->sprite = v.leagueIcon;
    SetShown(&leagueIcon_->gameObject(), v.leagueIconShown && !v.leagueIcon.empty());
  }
}

}  // namespace volley
