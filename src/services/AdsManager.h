// AdsManager: the game's side of the advertising service: loads, readiness, shows, the mute
// while one plays, retries, and the SDK's answers turned into game callbacks on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/AdsProvider.h"

namespace volley {

// Its names are also the analytics "ad_type" values.
enum class AdsPlacement : int32_t { periodic = 0, rewarded = 1 };
const char* AdsPlacementName(AdsPlacement placement);

// The advertising account's values. They belong to the service account, so they are settings;
// the embedded provider accepts any.
struct AdsConfig {
  std::string sdkKey = "local-embedded-advertising";
  std::string interstitialUnit = "00000000000000a1";
  std::vector<std::string> rewardedUnits = {"00000000000000b1"};
  // The engine's editor (no device): every rewarded request pays at once and no SDK is asked.
  bool editorMode = false;
};

// The registry's Core::Ads, created at start-up and living for the run. Callbacks given to
// ShowRewarded run only from the per-frame step, never inside an SDK event: a video that paid
// runs `callback` and then, on the same or a later frame, the dismissed callback. Main thread only.
class AdsManager : public engine::Component {
 public:
  static constexpr float ReloadDelaySeconds = 3.0f;
  static constexpr float StartLoadingDelaySeconds = 1.0f;

  // Before Init. Without a provider, Init uses an EmbeddedAdsProvider.
  void Configure(std::unique_ptr<services::IAdsProvider> provider, AdsConfig config = {});
  services::IAdsProvider* Provider() const { return provider_.get(); }
  const AdsConfig& Config() const { return config_; }

  // The consent answer for the SDK (start-up passes it once the consent flow has finished).
  void SetConsent(bool hasUserConsent, bool isAgeRestrictedUser = false, bool doNotSell = false);

  void Init();
  // One second later: load the interstitial and the first rewarded unit.
  void StartAdsLoading();
  bool IsVideoReady(AdsPlacement placement) const;
  void ShowInterstitial(AdsPlacement placement, const std::string& objectId);
  void ShowRewarded(std::function<void()> callback, std::function<void()> dissmisedCallback, AdsPlacement placement,
                    const std::string& objectId);
  // An advertisement is on screen (from its show until its end).
  bool IsShowing() const { return showing_; }

  // The per-frame step (update calls it with the frame time): pumps the SDK, runs due reloads,
  // then the reward and dismissed callbacks.
  void Step(float deltaTime);
  void update() override;

  // -1 not yet known, 1 a rewarded video loaded, 0 a load failed for want of a connection.
  int ConnectionState = -1;
  bool initialized = false;
  int gdprStatus = 0;
  float LastRewardedAdsShownTime = 0.0f;                     // engine seconds when the last rewarded video paid
  std::map<std::string, float> videoRequestTimeByPlacement;  // unit → engine seconds of its load

 private:
  void subscribe();
  void loadInterstitial();
  void loadRewarded();
  void mute();
  void unmute();
  void onInitialized(int consentState);

  std::unique_ptr<services::IAdsProvider> provider_;
  AdsConfig config_;
  services::AdsConsent consent_;
  bool consentSet_ = false;
  bool showing_ = false;

  // The video in progress.
  AdsPlacement placement_ = AdsPlacement::periodic;
  std::string objectId_;
  std::function<void()> rewardCallback_;
  std::function<void()> rewardDissmisedCallback_;
  // Set by SDK events, served by Step; atomic so that an SDK thread may set them.
  std::atomic<bool> rewardCallbackRequest_{false};
  std::atomic<bool> rewardDissmissCallbackRequest_{false};

  // Seconds until the next action; below 0: none due.
  float startLoadingIn_ = -1.0f;
  float interstitialReloadIn_ = -1.0f;
  float rewardedReloadIn_ = -1.0f;
};

}  // namespace volley
