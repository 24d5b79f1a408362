// RewardActions: what a Reward record grants to the profile, and how it is named and pictured.
#pragma once

#include <cstdint>
#include <string>

#include "catalogues/Quality.h"
#include "catalogues/Reward.h"

namespace volley {

// The behaviour of the catalogue's Reward record. The profile is Core::Player and the catalogues
// are the registry's; a missing catalogue or profile makes the call do nothing (logged for Take).
// The reward popup is reached through ProfileOutlets::ShowReward, which the UI root fills; while
// it is empty no popup shows. Main thread only.
struct RewardActions {
  // Random rewards draw from at most this many eligible catalogue entries, the first ones.
  static constexpr int RandomCandidates = 5;
  // Offers inside offers are followed this deep at most (a catalogue that loops stops there).
  static constexpr int MaxOfferDepth = 4;

  // `number`, except MoneySoftByLevel: number × min(level div 2 + 1, 10) with the profile's
  // 0-based level (kept within 32 bits).
  static int32_t FinalNumber(const Reward& reward);
  // The quality of the skin, weapon or equipment entry it names; q1 for every other type.
  static Quality GetQuality(const Reward& reward);
  // The sprite of the reward; "" for the types that have none.
  static std::string Icon(const Reward& reward);
  // "Dadoz Ivuro" (soft), "Vevuv Ovid" (hard), "Medkit"; "" for the rest.
  static std::string Name(const Reward& reward);

  // Fixes valueInt of a RandomWeapon or RandomHero reward, so that what a chest shows is what it
  // grants; the record is shared, so it stays fixed for the run. Other types: nothing.
  static void InitRandomReward(Reward& reward);
  // Grants the reward; `item` names the granting place for the analytics of the currency change
  // ("dailybonus", "open_case", …). With `showPopup` the reward is queued on the reward popup.
  static void Take(const Reward& reward, bool showPopup, const std::string& item);

 private:
  static void take(const Reward& reward, bool showPopup, const std::string& item, int depth);
};

}  // namespace volley
