// AdsProvider: the advertising SDK behind one interface: interstitials and rewarded videos with
// load, readiness and show, the consent flags, and the SDK's events.
#pragma once

#include <functional>
#include <string>

namespace volley::services {

// What the user answered in the consent flow; given to the SDK before it shows anything.
struct AdsConsent {
  bool hasUserConsent = false;
  bool isAgeRestrictedUser = false;
  bool doNotSell = false;
};

// Error codes an SDK reports with a failed load or display.
inline constexpr int AdsErrorNoConnection = -1000;  // the device is offline
inline constexpr int AdsErrorNoFill = 204;          // no advertisement to give right now
inline constexpr int AdsErrorNotReady = -23;        // shown while nothing was loaded

// The SDK's events. Each may be empty. They are delivered only from IAdsProvider::Pump, so on
// the main thread and never inside the call that caused them.
struct AdsProviderEvents {
  std::function<void(int consentDialogState)> onInitialized;
  std::function<void(const std::string& unit)> onInterstitialLoaded;
  std::function<void(const std::string& unit, int errorCode)> onInterstitialLoadFailed;
  std::function<void(const std::string& unit)> onInterstitialDisplayed;
  std::function<void(const std::string& unit, int errorCode)> onInterstitialDisplayFailed;
  std::function<void(const std::string& unit)> onInterstitialHidden;
  std::function<void(const std::string& unit)> onRewardedLoaded;
  std::function<void(const std::string& unit, int errorCode)> onRewardedLoadFailed;
  std::function<void(const std::string& unit)> onRewardedDisplayed;
  std::function<void(const std::string& unit, int errorCode)> onRewardedDisplayFailed;
  std::function<void(const std::string& unit)> onRewardedHidden;
  std::function<void(const std::string& unit)> onRewardReceived;
};

// An advertising SDK as the game uses it. Main thread only. Units are the SDK's ad unit ids.
class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;

  virtual void SetEvents(AdsProviderEvents events) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetConsent(const AdsConsent& consent) = 0;
  // Answers with onInitialized on a later Pump.
  virtual void Initialize() = 0;

  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;
  virtual void LoadRewarded(const std::string& unit) = 0;
  virtual bool IsRewardedReady(const std::string& unit) const = 0;
  virtual void ShowRewarded(const std::string& unit) = 0;

  // Advances the SDK by `seconds` of game time and delivers the events it has gathered; the
  // AdsManager calls it once a frame. An SDK that calls back on threads of its own queues its
  // events there and hands them over here.
  virtual void Pump(float seconds) = 0;
};

}  // namespace volley::services
