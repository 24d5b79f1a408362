// AdsManager: loading, showing, the SDK's events and the callbacks of the video in progress.
#include "services/AdsManager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <utility>

#include "core/Core.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/AdsEmbedded.h"
#include "services/Analytics.h"
#include "services/AudioManager.h"

namespace volley {

namespace {

// The analytics placement of every interstitial (spelled as the reports have always had it).
constexpr const char* InterstitialPlacement = "instertial";

float now() { return engine::Time::time(); }

// A log line formatted in a fixed buffer: the SDK answers during matches, whose frames allocate
// nothing.
[[gnu::format(printf, 2, 3)]] void logLine(engine::LogLevel level, const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // A negative result means the formatting itself failed and the buffer holds nothing usable, so
  // the line is dropped.
  if (n < 0) return;
  // vsnprintf returns the length the full text would have had, not what it wrote: a 200-character
  // line gives n = 200 while the buffer holds 159 and the terminator. The min keeps the view
  // inside the buffer.
  engine::Log::write(level, std::string_view(text, std::min(static_cast<size_t>(n), sizeof text - 1)));
}

}  // namespace

const char* AdsPlacementName(AdsPlacement placement) {
  return placement == AdsPlacement::rewarded ? "rewarded" : "periodic";
}

// Stores both and nothing more: the handlers, consent and SDK key reach the provider in Init, so
// one passed in later would have none of them.
void AdsManager::Configure(std::unique_ptr<services::IAdsProvider> provider, AdsConfig config) {
  provider_ = std::move(provider);
  config_ = std::move(config);
}

// The answer is also kept, because it may come before a provider exists; Init then hands it on.
void AdsManager::SetConsent(bool hasUserConsent, bool isAgeRestrictedUser, bool doNotSell) {
  consent_ = {hasUserConsent, isAgeRestrictedUser, doNotSell};
  consentSet_ = true;
  if (provider_) provider_->SetConsent(consent_);
}

void AdsManager::Init() {
  if (!provider_) provider_ = std::make_unique<services::EmbeddedAdsProvider>();
  // Starting entries for the configured units, so that the load-time report finds one to subtract
  // even before a first request.
  videoRequestTimeByPlacement[config_.interstitialUnit] = 0.0f;
  for (const std::string& unit : config_.rewardedUnits) videoRequestTimeByPlacement[unit] = 0.0f;
  services::AdsProviderEvents events;
  // Just this handler until the SDK reports ready; onInitialized then puts in the full set. It is
  // in place before Initialize, so an answer given during that call is not missed.
  events.onInitialized = [this](int state) { onInitialized(state); };
  provider_->SetEvents(std::move(events));
  if (consentSet_) provider_->SetConsent(consent_);
  provider_->SetSdkKey(config_.sdkKey);
  provider_->Initialize();
}

// The full handlers go in before `initialized` opens the gate that IsVideoReady and both shows
// check, so no video can start without them.
void AdsManager::onInitialized(int consentState) {
  gdprStatus = consentState;
  subscribe();
  initialized = true;
  engine::Log::info("Ads SDK initialized");
}

void AdsManager::subscribe() {
  services::AdsProviderEvents e;
  // A repeated answer just refreshes the consent state; it does not subscribe again.
  e.onInitialized = [this](int state) { gdprStatus = state; };
  e.onInterstitialLoaded = [](const std::string&) {};
  e.onInterstitialLoadFailed = [this](const std::string&, int code) {
    logLine(engine::LogLevel::Info, "Interstitial failed to load, code %d", code);
    // Arms a countdown that Step serves. Another failure meanwhile restarts the 3 seconds instead
    // of queuing a second load.
    interstitialReloadIn_ = ReloadDelaySeconds;
  };
  e.onInterstitialDisplayFailed = [this](const std::string&, int code) {
    logLine(engine::LogLevel::Warning, "Interstitial failed to display, code %d", code);
    // It never showed: the sound the show took away comes back.
    unmute();
    loadInterstitial();
  };
  e.onInterstitialDisplayed = [](const std::string&) {
    if (Core::Analytics) Core::Analytics->SendVideoAdsStartWatching(InterstitialPlacement, "periodic", true);
  };
  e.onInterstitialHidden = [this](const std::string&) {
    unmute();
    if (Core::Attribution) Core::Attribution->TrackAdWatched();
    loadInterstitial();
    if (Core::Analytics) Core::Analytics->SendVideoAdsWatched(InterstitialPlacement, "periodic");
  };
  e.onRewardedLoaded = [this](const std::string& unit) {
    // Analytics reads this as the "connection" value of its advertising events.
    ConnectionState = 1;
    // std::to_string's "%f", written without building a string: a video loads again after
    // every one a dead player watches in a match.
    logLine(engine::LogLevel::Info, "Rewarded video loaded in %f s",
            static_cast<double>(now() - videoRequestTimeByPlacement[unit]));
  };
  e.onRewardedLoadFailed = [this](const std::string&, int code) {
    logLine(engine::LogLevel::Info, "Rewarded video failed to load, code %d", code);
    rewardedReloadIn_ = ReloadDelaySeconds;
    // Other failure codes say nothing about the network, so the last known state stays.
    if (code == services::AdsErrorNoConnection) ConnectionState = 0;
  };
  e.onRewardedDisplayFailed = [this](const std::string&, int code) {
    logLine(engine::LogLevel::Warning, "Rewarded video failed to display, code %d", code);
    unmute();
    loadRewarded();
    // The screen that asked waits for an answer: it hears that the video ended unpaid.
    rewardDissmissCallbackRequest_ = true;
  };
  e.onRewardedDisplayed = [this](const std::string&) {
    if (Core::Analytics) Core::Analytics->SendVideoAdsStartWatching(objectId_, AdsPlacementName(placement_), true);
  };
  e.onRewardReceived = [this](const std::string&) {
    LastRewardedAdsShownTime = now();
    // Just a flag: the game's callback waits for Step, outside the SDK's event.
    rewardCallbackRequest_ = true;
  };
  e.onRewardedHidden = [this](const std::string&) {
    unmute();
    if (Core::Attribution) Core::Attribution->TrackAdWatched();
    loadRewarded();
    // Set whether or not the video paid, so a paid video leads to both callbacks.
    rewardDissmissCallbackRequest_ = true;
    if (Core::Analytics) Core::Analytics->SendVideoAdsWatched(objectId_, AdsPlacementName(placement_));
  };
  provider_->SetEvents(std::move(e));
}

void AdsManager::StartAdsLoading() { startLoadingIn_ = StartLoadingDelaySeconds; }

void AdsManager::loadInterstitial() {
  if (!provider_) return;
  videoRequestTimeByPlacement[config_.interstitialUnit] = now();
  provider_->LoadInterstitial(config_.interstitialUnit);
}

// Loads the first unit alone, although IsVideoReady and ShowRewarded look through the whole list.
void AdsManager::loadRewarded() {
  if (!provider_ || config_.rewardedUnits.empty()) return;
  const std::string& unit = config_.rewardedUnits.front();
  // Stamped before the request, so that an answer arriving inside the call measures from the right
  // moment.
  videoRequestTimeByPlacement[unit] = now();
  provider_->LoadRewarded(unit);
}

bool AdsManager::IsVideoReady(AdsPlacement placement) const {
  if (config_.editorMode) return true;
  if (!initialized || !provider_) return false;
  if (placement == AdsPlacement::periodic) return provider_->IsInterstitialReady(config_.interstitialUnit);
  for (const std::string& unit : config_.rewardedUnits)
    if (provider_->IsRewardedReady(unit)) return true;
  return false;
}

// showing_ is set even without an audio manager: it refuses a second show, and through IsShowing
// it stops a touch from bringing the sound back.
void AdsManager::mute() {
  showing_ = true;
  if (Core::Audio) Core::Audio->Mute();
}

void AdsManager::unmute() {
  showing_ = false;
  if (Core::Audio) Core::Audio->Unmute();
}

// Returns silently when nothing can be shown; the caller gets no answer.
void AdsManager::ShowInterstitial(AdsPlacement placement, const std::string& objectId) {
  if (config_.editorMode || !initialized || !provider_ || showing_) return;
  if (!provider_->IsInterstitialReady(config_.interstitialUnit)) return;
  placement_ = placement;
  objectId_ = objectId;
  // Muted before the provider is called: if it reports a display failure from within the call,
  // unmute must come second, or showing_ would stay true and block later shows.
  mute();
  provider_->ShowInterstitial(config_.interstitialUnit);
}

// Shows the first ready unit in list order. If none is ready, or a video is already showing,
// neither callback is kept or run.
void AdsManager::ShowRewarded(std::function<void()> callback, std::function<void()> dissmisedCallback,
                              AdsPlacement placement, const std::string& objectId) {
  // Pays inside this call, without waiting for Step, and leaves the dismissed callback unused.
  if (config_.editorMode) {
    if (callback) callback();
    return;
  }
  if (!initialized || !provider_ || showing_) return;
  for (const std::string& unit : config_.rewardedUnits) {
    if (!provider_->IsRewardedReady(unit)) continue;
    placement_ = placement;
    objectId_ = objectId;
    mute();
    rewardCallback_ = std::move(callback);
    rewardDissmisedCallback_ = std::move(dissmisedCallback);
    // Clears requests left by an earlier video, which would otherwise run the new callbacks at the
    // next Step. Done before the show, so that an answer given during it survives.
    rewardCallbackRequest_ = false;
    rewardDissmissCallbackRequest_ = false;
    provider_->ShowRewarded(unit);
    return;
  }
}

void AdsManager::update() { Step(engine::Time::deltaTime()); }

void AdsManager::Step(float deltaTime) {
  if (!provider_) return;
  // Pumped first, so that requests set by events during the pump are served in this same step.
  provider_->Pump(deltaTime);
  // Counts a timer down and reports true once, when it reaches 0 or passes it: 0.01 left with a
  // 0.016 frame gives -0.006, so it fires and is parked at -1. A negative timer is idle and is not
  // counted.
  const auto due = [deltaTime](float& left) {
    if (left < 0) return false;
    left -= deltaTime;
    if (left > 0) return false;
    left = -1.0f;
    return true;
  };
  if (due(startLoadingIn_)) {
    loadInterstitial();
    loadRewarded();
  }
  if (due(interstitialReloadIn_)) loadInterstitial();
  if (due(rewardedReloadIn_)) loadRewarded();

  // Both answers are taken before either runs: a callback may ask for the next video at once,
  // which must not swallow this video's dismissal.
  std::function<void()> paid, dismissed;
  // exchange reads and clears the request in one step, so one set meanwhile by another thread is
  // not lost. Moving the callback out makes it run once and leaves the member free for the next
  // ShowRewarded.
  if (rewardCallbackRequest_.exchange(false)) paid = std::exchange(rewardCallback_, nullptr);
  if (rewardDissmissCallbackRequest_.exchange(false)) dismissed = std::exchange(rewardDissmisedCallback_, nullptr);
  if (paid) paid();
  if (dismissed) dismissed();
}

}  // namespace volley
