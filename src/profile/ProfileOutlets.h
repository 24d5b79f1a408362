// ProfileOutlets: how the profile reaches the services and screens built above it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "catalogues/Price.h"
#include "catalogues/Reward.h"

namespace volley {

// Each service fills its outlets when it is created (analytics, achievements, the UI root);
// an empty outlet skips the call, so the profile works headless and before those services
// exist. Main thread only.
struct ProfileOutlets {
  // Analytics.GetLevel(level): every level reached, with the new level + 1.
  static std::function<void(int32_t level)> GetLevel;
  // Analytics.UnlockSkin(skinId, source, playerLevel, ownedSkinsCount).
  static std::function<void(int32_t skinId, const std::string& source, int32_t level, int32_t owned)> UnlockSkin;
  // Analytics.SoftCurrency / HardCurrency(source, item, signed amount).
  static std::function<void(const std::string& source, const std::string& item, int64_t amount)> SoftCurrency;
  static std::function<void(const std::string& source, const std::string& item, int64_t amount)> HardCurrency;
  // Analytics.AddMoney(kind name, amount, source) on every addition.
  static std::function<void(const std::string& kind, int64_t amount, const std::string& source)> AddMoney;
  // Achivements.AddHero(): a skin other than skin 1 unlocked.
  static std::function<void()> AddHero;
  // UI.exp: the level-up animation with the old level, old experience, the gain and the need.
  static std::function<void(int32_t oldLevel, int32_t oldExp, int32_t number, int32_t need)> ShowExp;
  // UI.rewardPopup: show a reward (the league unlock). Empty while there is no UI.
  static std::function<void(const Reward& reward)> ShowReward;
  // The not-enough-money popup of a forge that cannot be paid.
  static std::function<void()> ShowNoMoney;

  // Empties every outlet (tests, the profile reset).
  static void Clear();
};

// "Soft", "Hard", "Offer", "Key1", "Key2", "Energy"; the number as text outside the enumeration.
std::string MoneyTypeName(MoneyType type);

}  // namespace volley
