// PeriodicAds: decides when an interstitial is due between matches.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/engine/Component.h"

namespace volley {

// What the spacing reads from the profile.
struct PeriodicAdsProfile {
  bool noAds = false;  // either no-ads flag of the profile
  int32_t level = 0;   // the profile level, from 0
};

// The registry's Core::PeriodicAds. Trigger() is called when a rewards screen opens; it shows an
// interstitial through Core::Ads at most once a minute, never within 10 s after a rewarded video
// paid, never at profile level 0 and never for a profile without advertisements.
class PeriodicAds : public engine::Component {
 public:
  static constexpr float AfterRewardedSeconds = 10.0f;
  static constexpr float BetweenAttemptsSeconds = 60.0f;

  // The profile's facts; none (or no source) reads as no profile: nothing shows.
  void SetProfileSource(std::function<std::optional<PeriodicAdsProfile>()> source) { profile_ = std::move(source); }

  void Trigger();

  float lastAdsTime = 0.0f;  // engine seconds of the last attempt, shown or not

 private:
  std::function<std::optional<PeriodicAdsProfile>()> profile_;
};

}  // namespace volley
