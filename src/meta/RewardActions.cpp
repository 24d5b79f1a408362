// RewardActions: granting rewards through the profile's balance, skin and inventory operations.
#include "meta/RewardActions.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/PlayerEquipmentItemType.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"
#include "core/TimeManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"

namespace volley {

using engine::Log;

namespace {

// The weapons a random weapon may never be.
bool excludedWeaponId(int32_t id) { return id == 41 || id == 42; }

// The list must not be empty, since an element is read from it in any case; the callers test for
// that first. The upper bound of the range is exclusive, so the size itself is passed.
int32_t drawFrom(const std::vector<int32_t>& candidates) {
  return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// The first RandomCandidates entries of the catalogue that pass `eligible`, in catalogue order.
template <class Range, class F>
std::vector<int32_t> firstCandidates(const Range& entries, F&& eligible) {
  std::vector<int32_t> ids;
  for (const auto& entry : entries) {
    // Entries that fail the test use up no place. Once the list is full the rest of the catalogue
    // is not looked at, so its order decides which entries can be drawn at all.
    if (static_cast<int>(ids.size()) >= RewardActions::RandomCandidates) break;
    if (eligible(entry)) ids.push_back(entry.id);
  }
  return ids;
}

// Skins not owned, not 25, not sold for hard currency or through offers, of quality q1 or q2.
std::vector<int32_t> heroCandidates() {
  // Ownership is part of the test, so without a profile there are no candidates, and the callers
  // treat that like a catalogue with nothing eligible.
  if (!Core::GameData || !Core::Player) return {};
  PlayerData& player = *Core::Player;
  return firstCandidates(Core::GameData->Skins, [&](const SkinData& skin) {
    return !player.HasSkin(skin.id) && skin.id != 25 && skin.price.priceType != MoneyType::Hard &&
           skin.price.priceType != MoneyType::Offer && static_cast<int>(skin.quality) <= static_cast<int>(Quality::q2);
  });
}

// Take's own draw of a weapon: as the chest's, but never for hard currency, through offers or
// above q2.
int32_t fallbackWeapon() {
  // 0 stands for "no weapon" here and below; take grants nothing for an id of 0 or less.
  if (!Core::WeaponsData) return 0;
  const std::vector<int32_t> ids = firstCandidates(Core::WeaponsData->Weapons, [](const WeaponData& w) {
    return !excludedWeaponId(w.id) && w.price.priceType != MoneyType::Hard && w.price.priceType != MoneyType::Offer &&
           static_cast<int>(w.quality) <= static_cast<int>(Quality::q2);
  });
  return ids.empty() ? 0 : drawFrom(ids);
}

// Returns 0 when no candidate is left, for example once the player owns each eligible skin.
int32_t fallbackHero() {
  const std::vector<int32_t> ids = heroCandidates();
  return ids.empty() ? 0 : drawFrom(ids);
}

// In an equipment reward `valueInt` is the item's id and `number` is its type, not an amount. The
// result is null when the catalogue is not loaded, and callers must also expect null for a pair it
// does not hold.
const EquipItemData* equipEntry(const Reward& reward) {
  if (!Core::GameData) return nullptr;
  return Core::GameData->Equip.GetItem(reward.valueInt, static_cast<PlayerEquipmentItemType>(reward.number));
}

// The outlet is optional: without one the reward is still granted, just not shown.
void showPopup(const Reward& reward) {
  if (ProfileOutlets::ShowReward) ProfileOutlets::ShowReward(reward);
}

// Creates an empty inventory on first use, so that a grant does not fail on a profile that has
// none yet. The reference is to the profile's own record, so changes through it need no copying
// back.
PlayerEquipment& inventory(PlayerData& player) {
  if (!player.Equipment) player.Equipment = PlayerEquipment{};
  return *player.Equipment;
}

}  // namespace

int32_t RewardActions::FinalNumber(const Reward& reward) {
  if (reward.type != RewardType::MoneySoftByLevel) return reward.number;
  // A level below 0 counts as 0, which keeps the factor at 1 or more.
  const int32_t level = Core::Player ? std::max(0, Core::Player->NewBalance().Level()) : 0;
  // The factor grows by one every two levels and stops at 10: levels 0 and 1 give 1, level 5 gives
  // 3, and 18 or above gives 10.
  const int64_t factor = std::min(level / 2 + 1, 10);
  // The product is made in 64 bits and then limited: 300000000 times 10 would be 3000000000, which
  // does not fit, so INT32_MAX is returned.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{reward.number} * factor, INT32_MIN, INT32_MAX));
}

// q1 is the answer both for rewards without a quality of their own, such as money, and for a
// catalogue that is not loaded. A random reward also gives q1, even after its draw, because its
// type does not change.
Quality RewardActions::GetQuality(const Reward& reward) {
  switch (reward.type) {
    case RewardType::SkinUnlock:
      return Core::GameData ? Core::GameData->GetSkin(reward.valueInt).quality : Quality::q1;
    case RewardType::WeaponUnlock:
      return Core::WeaponsData ? Core::WeaponsData->GetWeapon(reward.valueInt).quality : Quality::q1;
    case RewardType::EquipItem:
      if (const EquipItemData* entry = equipEntry(reward)) return entry->quality;
      return Quality::q1;
    default:
      return Quality::q1;
  }
}

// An empty string means that there is no picture: either the settings or catalogue are not loaded,
// or the type has no case here. Callers must be ready for it.
std::string RewardActions::Icon(const Reward& reward) {
  const UIIcons* icons = Core::GameSettings ? &Core::GameSettings->Icons : nullptr;
  switch (reward.type) {
    case RewardType::MoneySoft:
    case RewardType::MoneySoftByLevel:
      return icons ? icons->SoftMoneyBig : "";
    case RewardType::MoneyHard:
      return icons ? icons->HardMoneyBig : "";
    case RewardType::MedKit:
      return icons ? icons->MedkitBig : "";
    case RewardType::Key1:
      return icons ? icons->Key1Icon : "";
    case RewardType::Key2:
      return icons ? icons->Key2Icon : "";
    case RewardType::Energy:
      return icons ? icons->Energy : "";
    case RewardType::SkinUnlock:
      return Core::GameData ? Core::GameData->GetIconBySkin(reward.valueInt) : "";
    case RewardType::WeaponUnlock:
      return Core::WeaponsData ? Core::WeaponsData->GetView(reward.valueInt).icon : "";
    case RewardType::EquipItem:
      if (const EquipItemData* entry = equipEntry(reward)) return entry->icon;
      return "";
    default:
      return "";
  }
}

std::string RewardActions::Name(const Reward& reward) {
  switch (reward.type) {
    case RewardType::MoneySoft:
      return "Dadoz Ivuro";
    case RewardType::MoneyHard:
      return "Vevuv Ovid";
    case RewardType::MedKit:
      return "Medkit";
    default:
      return "";
  }
}

// Makes the draw ahead of the grant and stores it in the reward, so that what is displayed and
// what take grants later are the same item. Other reward types are left untouched.
void RewardActions::InitRandomReward(Reward& reward) {
  std::vector<int32_t> ids;
  if (reward.type == RewardType::RandomWeapon) {
    // This filter is wider than that of fallbackWeapon: price and quality do not matter here, just
    // the excluded ids.
    if (Core::WeaponsData)
      ids = firstCandidates(Core::WeaponsData->Weapons, [](const WeaponData& w) { return !excludedWeaponId(w.id); });
  } else if (reward.type == RewardType::RandomHero) {
    ids = heroCandidates();
  } else {
    return;
  }
  reward.valueInt = 0;
  if (ids.empty()) {
    // The flag is not set on this path. take reads `valueInt` of a random reward only when the
    // flag is set, so with the flag clear it makes its own draw and does not grant id 1.
    reward.valueInt = 1;
    return;
  }
  reward.valueInt = drawFrom(ids);
  // From here on take uses the stored id and does not draw again. Calling InitRandomReward once
  // more would replace it with a new draw.
  reward.RandomRewardInitialized = true;
}

void RewardActions::Take(const Reward& reward, bool showPopupToo, const std::string& item) {
  take(reward, showPopupToo, item, 0);
}

// Does the work of Take. `depth` counts how many offers enclose this reward: 0 for a direct call,
// and one more for each offer opened on the way down.
void RewardActions::take(const Reward& reward, bool popup, const std::string& item, int depth) {
  if (!Core::Player) {
    Log::warning("A reward cannot be taken without a profile");
    return;
  }
  PlayerData& player = *Core::Player;
  PlayerBalanceNew& balance = player.NewBalance();
  // The popup gets the reward as it was passed in. For MoneySoftByLevel that is the base number,
  // not the scaled amount that is added to the balance.
  const auto popupIfAsked = [&] {
    if (popup) showPopup(reward);
  };

  switch (reward.type) {
    case RewardType::MoneySoft:
      player.AddMoney(MoneyType::Soft, reward.number, "reward", item);
      popupIfAsked();
      break;
    case RewardType::MoneyHard:
      player.AddMoney(MoneyType::Hard, reward.number, "reward", item);
      popupIfAsked();
      break;
    case RewardType::Key1:
      player.AddMoney(MoneyType::Key1, reward.number, "reward", item);
      popupIfAsked();
      break;
    case RewardType::Key2:
      player.AddMoney(MoneyType::Key2, reward.number, "reward", item);
      popupIfAsked();
      break;
    case RewardType::MoneySoftByLevel:
      // The profile receives the scaled amount: a reward of 100 at level 5 adds 300.
      player.AddMoney(MoneyType::Soft, FinalNumber(reward), "reward_by_level", item);
      popupIfAsked();
      break;
    case RewardType::SkinUnlock: {
      // Ownership must be read before the unlock below, which would make the answer true in either
      // case.
      const bool owned = player.HasSkin(reward.valueInt);
      balance.setCurrentSkin(reward.valueInt);
      player.UnlockSkin(reward.valueInt, "skin_unlock_reward");
      // Unlocking an owned skin records nothing, yet the chosen skin has changed: keep it.
      if (owned) player.CallOnChanged(PlayerDataField::Balance);
      popupIfAsked();
      break;
    }
    case RewardType::WeaponUnlock: {
      PlayerEquipment& equipment = inventory(player);
      const PlayerEquipmentItem added = equipment.AddWeapon(reward.valueInt);
      // The new weapon also becomes the equipped one, and the change is reported after both steps
      // so that they are recorded together.
      equipment.wep = added.i;
      player.CallOnChanged(PlayerDataField::Equip);
      popupIfAsked();
      break;
    }
    case RewardType::RandomWeapon: {
      // Uses the id drawn by InitRandomReward if there is one, otherwise draws now. When no weapon
      // is eligible, nothing is granted and no popup appears.
      const int32_t id = reward.RandomRewardInitialized ? reward.valueInt : fallbackWeapon();
      if (id <= 0) break;
      inventory(player).AddWeapon(id);
      // The popup is given a plain weapon unlock with the final id, so it shows the weapon itself
      // and not a random reward. The hero case below does the same with a skin unlock.
      if (popup) showPopup(Reward{RewardType::WeaponUnlock, 0, id, false});
      break;
    }
    case RewardType::RandomHero: {
      const int32_t id = reward.RandomRewardInitialized ? reward.valueInt : fallbackHero();
      // The skin may have been obtained between the draw and the grant. In that case nothing is
      // granted, chosen or shown.
      if (id <= 0 || player.HasSkin(id)) break;
      player.UnlockSkin(id, "random_skin_reward");
      player.ChooseSkin(id);
      if (popup) showPopup(Reward{RewardType::SkinUnlock, 0, id, false});
      break;
    }
    case RewardType::NoAds:
      balance.setNoAds(true);
      player.CallOnChanged(PlayerDataField::Balance);
      // The grant is always shown; the catalogue has no picture of its own for it.
      showPopup(reward);
      break;
    case RewardType::Offer: {
      if (!Core::GameSettings || !player.Initialized) break;
      // An offer may contain offers, even itself, so the recursion needs a limit. Parts granted
      // before the limit is reached are kept.
      if (depth >= MaxOfferDepth) {
        Log::error("Offer " + std::to_string(reward.valueInt) + " holds offers too deep; the rest is not granted");
        break;
      }
      const OfferData* offer = Core::GameSettings->Offers.GetOffer(reward.valueInt);
      if (!offer) break;
      // A copy: granting may not rely on the catalogue record staying where it is.
      const std::vector<Reward> rewards = offer->rewards;
      // The parts are taken without popups and under the item "unknown"; the caller's `popup` and
      // `item` are not passed on. NoAds is the exception and shows itself even inside an offer.
      for (const Reward& part : rewards) take(part, false, "unknown", depth + 1);
      break;
    }
    case RewardType::Energy:
      // With energy switched off the reward is dropped without a popup.
      if (!Core::GameSettings || !Core::GameSettings->Energy.EnableEnergy) break;
      player.AddMoney(MoneyType::Energy, reward.number, "reward", item);
      popupIfAsked();
      break;
    case RewardType::EquipItem: {
      const EquipItemData* entry = equipEntry(reward);
      // Nothing is added or shown for an unknown item; the warning names the id and the type that
      // were looked up.
      if (!entry) {
        Log::warning("No equipment item " + std::to_string(reward.valueInt) + " of type " +
                     std::to_string(reward.number) + " to grant");
        break;
      }
      inventory(player).AddItem(*entry);
      popupIfAsked();
      break;
    }
    case RewardType::Miner:
      // The start is in UTC ticks. The claim time and the total are cleared with it, so a second
      // grant starts the miner afresh instead of adding to the running one. Neither this case nor
      // Vip shows a popup, even when asked to.
      balance.setMinerStart(TimeManager::UtcNow().ticks);
      balance.setMinerLastClaim(0);
      balance.setMinerTotalCollected(0);
      player.CallOnChanged(PlayerDataField::Balance);
      break;
    case RewardType::Vip:
      balance.setVipActive(true);
      player.CallOnChanged(PlayerDataField::Balance);
      break;
    default:
      break;
  }
}

}  // namespace volley
