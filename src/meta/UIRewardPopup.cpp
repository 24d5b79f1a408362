// UIRewardPopup: the queue of waiting rewards and the fields each reward type fills.
#include "meta/UIRewardPopup.h"

#include "catalogues/EquipItemData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WorldsData.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "meta/RewardActions.h"
#include "services/Localization.h"

namespace volley {

namespace {

// The current language's text; "" while localization does not exist.
std::string localized(const std::string& key) {
  return Core::Localization ? Core::Localization->Get(key) : std::string();
}

}  // namespace

// A reward that arrives while the popup is open only joins the stack. If A is showing and B then C
// arrive, Hide shows C, then B, then closes.
void UIRewardPopup::Show(const Reward& reward) {
  rewardsToShow.push_back(reward);
  if (view_.open) return;
  // Copied before pop_back, which destroys the element.
  const Reward top = rewardsToShow.back();
  rewardsToShow.pop_back();
  display(top);
  view_.open = true;
  if (PlayShowSound) PlayShowSound();
}

void UIRewardPopup::Hide() {
  // The next reward replaces the current one with the popup still open, so the sound is not played
  // again and the rate prompt waits until the stack is empty.
  if (!rewardsToShow.empty()) {
    const Reward top = rewardsToShow.back();
    rewardsToShow.pop_back();
    display(top);
    return;
  }
  view_.open = false;
  if (TriggerRatePrompt) TriggerRatePrompt("after_reward");
}

void UIRewardPopup::display(const Reward& reward) {
  const bool open = view_.open;
  // The whole view is reset so that nothing from the previous reward, such as a number or a key
  // tip, stays visible. The open flag is carried over because Show and Hide own it.
  view_ = RewardPopupView{};
  view_.open = open;
  view_.shownType = reward.type;
  view_.image = RewardActions::Icon(reward);
  // Without settings the sprite names from this catalogue stay empty, while the texts and shown
  // flags are still filled.
  const UIIcons* icons = Core::GameSettings ? &Core::GameSettings->Icons : nullptr;
  // Shared by the currency and energy cases; it captures by reference and is used only within this
  // call.
  const auto number = [&](int64_t value, const std::string& icon) {
    view_.imageShown = true;
    view_.numberShown = true;
    view_.number = Utils::NumberWithSpacec(value);
    view_.moneyIcon = icon;
  };

  switch (reward.type) {
    case RewardType::MoneySoft:
      number(reward.number, icons ? icons->SoftMoneySmall : "");
      break;
    case RewardType::MoneyHard:
      number(reward.number, icons ? icons->HardMoneySmall : "");
      break;
    case RewardType::MoneySoftByLevel:
      // The popup shows the amount after the level factor, not the raw number: 100 at level 4
      // becomes 100 × (4 div 2 + 1) = 300.
      number(RewardActions::FinalNumber(reward), icons ? icons->SoftMoneySmall : "");
      break;
    case RewardType::Energy:
      number(reward.number, icons ? icons->Energy : "");
      break;
    case RewardType::SkinUnlock:
      view_.imageShown = true;
      view_.itemNameShown = true;
      view_.itemName = localized("skin_name_" + std::to_string(reward.valueInt));
      break;
    case RewardType::WeaponUnlock:
      view_.imageShown = true;
      view_.itemNameShown = true;
      view_.itemName = localized("equip_weapon_name_" + std::to_string(reward.valueInt));
      break;
    case RewardType::Key1:
    case RewardType::Key2:
      view_.imageShown = true;
      view_.keyTipShown = true;
      break;
    case RewardType::NewWorldUnlocked:
      // Replaces the sprite that RewardActions::Icon gave above with the world's own picture.
      view_.image = icons ? icons->GetWorldIcon(reward.valueInt) : "";
      view_.imageShown = true;
      view_.itemNameShown = true;
      view_.itemName = localized(WorldsData::GetWorlNameKey(reward.valueInt));
      break;
    case RewardType::LeagueUnlock:
      // valueInt indexes the list directly, so a negative or too large league leaves the sprite
      // name empty instead of reading outside it.
      if (icons && reward.valueInt >= 0 && reward.valueInt < static_cast<int32_t>(icons->leaguesBg.size()))
        view_.leagueIcon = icons->leaguesBg[static_cast<size_t>(reward.valueInt)];
      view_.leagueIconShown = true;
      view_.itemNameShown = true;
      {
        const std::string key = GameSettings::GetLeagueNameKey(reward.valueInt);
        // An empty key means the league has no name key, so no lookup is made and the name stays
        // empty.
        view_.itemName = key.empty() ? std::string() : localized(key);
      }
      break;
    case RewardType::EquipItem: {
      view_.imageShown = true;
      view_.itemNameShown = true;
      // A temporary record, filled only as far as needed to build the name key. For this type
      // `number` carries the equipment type, not an amount.
      EquipItemData named;
      named.id = reward.valueInt;
      named.type = static_cast<PlayerEquipmentItemType>(reward.number);
      view_.itemName = localized(named.itemName());
      break;
    }
    default:
      // `image` may hold a name here, but the shown flags all stay false.
      break;  // the empty popup
  }
}

}  // namespace volley
