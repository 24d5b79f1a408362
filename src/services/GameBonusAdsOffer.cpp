// GameBonusAdsOffer: the bonus's source and the two ways out of the popup.
#include "services/GameBonusAdsOffer.h"

#include <utility>

namespace volley {

// Holds one offer at a time and lets it end once: Show stores the callbacks, then the first of
// OnButton, OnCloseButton or Hide closes it and empties both.
const char* GameBonusAdsOffer::Source(PopupType type) {
  switch (type) {
    case PopupType::Heal:
      return "arena_heal";
    case PopupType::Perk:
      return "arena_perk";
    case PopupType::Damage:
      return "arena_damage";
    case PopupType::MaxHealth:
      return "arena_maxhealth";
  }
  // Reached only by a number cast from outside the enumeration.
  return "arena_heal";
}

void GameBonusAdsOffer::Show(std::function<void()> success, std::function<void()> dismiss, PopupType type) {
  successCallback_ = std::move(success);
  dissmissCallback_ = std::move(dismiss);
  popupType = type;
  open_ = true;
}

void GameBonusAdsOffer::OnButton() {
  if (!open_) return;
  // Closed and emptied before the request runs, so a Show made from inside it keeps its new
  // callbacks.
  open_ = false;
  std::function<void()> success = std::exchange(successCallback_, nullptr);
  std::function<void()> dismiss = std::exchange(dissmissCallback_, nullptr);
  if (request_) request_(Source(popupType), std::move(success), std::move(dismiss));
}

void GameBonusAdsOffer::OnCloseButton() {
  if (!open_) return;
  open_ = false;
  successCallback_ = nullptr;
  std::function<void()> dismiss = std::exchange(dissmissCallback_, nullptr);
  if (dismiss) dismiss();
}

void GameBonusAdsOffer::Hide() {
  open_ = false;
  successCallback_ = nullptr;
  dissmissCallback_ = nullptr;
}

}  // namespace volley
