// Reward: the one record for everything granted outside a match; LevelUpReward pairs one with a level.
#pragma once

#include <cstdint>

namespace volley {

// Stored as its number. Granting (Take, InitRandomReward) belongs to the rewards code; the
// catalogues only hold the records.
enum class RewardType : int32_t {
  MoneySoft = 0,
  MoneyHard = 1,
  SkinUnlock = 2,
  WeaponUnlock = 3,
  WeaponPoint = 4,
  AbilityUnlock = 5,
  AbilityPoint = 6,
  SlotUnlock = 7,
  SimpleCase = 8,
  MedKit = 9,
  Empty = 10,
  MoneySoftByLevel = 11,
  RandomWeapon = 12,
  RandomHero = 13,
  NoAds = 14,
  UnlockWeaponInApp = 15,
  UnlockSkinInApp = 16,
  Offer = 17,
  Key1 = 18,
  Key2 = 19,
  NewWorldUnlocked = 20,
  LeagueUnlock = 21,
  Energy = 22,
  EquipItem = 23,
  Miner = 24,
  Vip = 25,
};

inline constexpr int RewardTypeCount = 26;

// A catalogue reward is shared: resolving a random reward writes valueInt and
// RandomRewardInitialized into the catalogue's record for the rest of the run.
struct Reward {
  RewardType type = RewardType::MoneySoft;
  // An amount for currencies, keys and energy; for EquipItem the item type
  // (PlayerEquipmentItemType), which with valueInt names the catalogue entry.
  int32_t number = 0;
  // The id of the skin, weapon, offer, world, league index or equipment item, by type.
  int32_t valueInt = 0;
  // Run-time only, never read from a catalogue file.
  bool RandomRewardInitialized = false;
};

struct LevelUpReward {
  int32_t level = 0;  // the profile level at which it unlocks
  Reward reward;
};

}  // namespace volley
