// UIRewardPopup: the shared reward popup's logic: its last-in-first-out queue and what it shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogues/Reward.h"

namespace volley {

// What the popup shows now: its fields as the screen draws them. Sprites are names.
struct RewardPopupView {
  bool open = false;
  std::string image;  // rewardImage's sprite (the reward's icon, or the type's picture)
  bool imageShown = false;
  std::string number;  // numberField's text
  bool numberShown = false;
  std::string moneyIcon;  // moneyIconImage beside the number
  std::string itemName;   // itemNameField's text (localized)
  bool itemNameShown = false;
  bool keyTipShown = false;
  std::string leagueIcon;  // leagueIcon's sprite
  bool leagueIconShown = false;
  RewardType shownType = RewardType::Empty;
};

// The screen of the interface wraps this logic; the UI root connects it to the reward outlet
// (ProfileOutlets::ShowReward), so that Take reaches it. Rewards shown while it is open wait on a
// stack, and the newest comes first when the player presses OK.
class UIRewardPopup {
 public:
  std::vector<Reward> rewardsToShow;  // the waiting rewards; the top is the back

  // Pushes the reward; when the popup is closed, pops the top, shows it, opens, plays the sound.
  void Show(const Reward& reward);
  // The OK button: the next waiting reward in place, or closes and asks for the rate prompt.
  void Hide();

  bool IsOpen() const { return view_.open; }
  const RewardPopupView& view() const { return view_; }

  // The interface sound ChestShow when the popup opens; empty while audio does not exist.
  std::function<void()> PlayShowSound;
  // The rate prompt, with the reason "after_reward", when the popup closes; empty: none.
  std::function<void(const std::string& reason)> TriggerRatePrompt;

 private:
  void display(const Reward& reward);

  RewardPopupView view_;
};

}  // namespace volley
