// AdsEmbedded: the advertising service on one machine: a rewarded video or an interstitial is a
// countdown the player watches or closes early, and its fill can be set to reach every answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/AdsProvider.h"

namespace volley::services {

// How the local loads end.
enum class AdsFill {
  Fill = 0,       // loaded after Options::loadDelaySeconds
  NoFill = 1,     // fails after the load delay with AdsErrorNoFill
  FailLoads = 2,  // fails after the load delay with AdsErrorNoConnection (offline)
  Slow = 3,       // loaded, but only after Options::slowLoadDelaySeconds
};

// Every event comes from Pump, at the earliest on the Pump after the call that caused it. Time
// is whatever Pump is given (game seconds). One advertisement shows at a time; a show while
// another plays fails with AdsErrorNotReady. The client draws the overlay from Showing() and
// SecondsLeft() and offers Close().
class EmbeddedAdsProvider : public IAdsProvider {
 public:
  struct Options {
    float initializeDelaySeconds = 0.1f;
    float loadDelaySeconds = 0.5f;
    float slowLoadDelaySeconds = 8.0f;
    float videoSeconds = 5.0f;  // the countdown of one advertisement
    AdsFill fill = AdsFill::Fill;
  };

  EmbeddedAdsProvider() : EmbeddedAdsProvider(Options{}) {}
  explicit EmbeddedAdsProvider(Options options) : options_(options) {
    order_.reserve(4);
    queued_.reserve(8);
    spare_.reserve(8);
  }

  void SetEvents(AdsProviderEvents events) override { events_ = std::move(events); }
  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void SetConsent(const AdsConsent& consent) override;
  void Initialize() override;
  void LoadInterstitial(const std::string& unit) override { load(unit, false); }
  bool IsInterstitialReady(const std::string& unit) const override { return ready(unit, false); }
  void ShowInterstitial(const std::string& unit) override { show(unit, false); }
  void LoadRewarded(const std::string& unit) override { load(unit, true); }
  bool IsRewardedReady(const std::string& unit) const override { return ready(unit, true); }
  void ShowRewarded(const std::string& unit) override { show(unit, true); }
  void Pump(float seconds) override;

  // --- the switches of a test or of the client's debug menu; loads already under way keep how
  // they were started
  void SetFill(AdsFill fill) { options_.fill = fill; }
  AdsFill Fill() const { return options_.fill; }
  void SetVideoSeconds(float seconds) { options_.videoSeconds = seconds; }

  // --- the overlay
  bool Showing() const { return showing_.active; }
  bool ShowingRewarded() const { return showing_.active && showing_.rewarded; }
  // Seconds the countdown has left; 0 when nothing shows.
  float SecondsLeft() const { return showing_.active ? showing_.left : 0.0f; }
  // The player closes the advertisement: before the countdown ends no reward is paid.
  void Close();

  // --- what the SDK was told (tests)
  const std::string& SdkKey() const { return sdkKey_; }
  const AdsConsent& Consent() const { return consent_; }
  bool ConsentGiven() const { return consentGiven_; }
  bool Initialized() const { return initialized_; }

 private:
  // One unit of one kind; made at its first load, show or readiness question and kept for good
  // (a deque: a handler may ask about a new unit while an event hands it a slot's unit).
  struct Slot {
    std::string unit;
    bool rewarded = false;
    bool loading = false;
    bool isReady = false;
    float left = 0;  // seconds until the load ends
    AdsFill fill = AdsFill::Fill;
  };
  struct Show {
    bool active = false;
    bool rewarded = false;
    bool displayedSent = false;
    bool closeRequested = false;
    float left = 0;
    size_t slot = 0;
  };
  enum class EventKind : uint8_t { Initialized, Loaded, LoadFailed, Displayed, DisplayFailed, RewardReceived, Hidden };
  // An event waiting for the next Pump: plain data, so that queueing it allocates nothing once
  // the queue has held as many.
  struct Pending {
    EventKind kind = EventKind::Initialized;
    size_t slot = 0;
    int value = 0;  // the consent state or the error code
  };

  const Slot* find(const std::string& unit, bool rewarded) const;
  size_t slotOf(const std::string& unit, bool rewarded);  // makes it when new
  void load(const std::string& unit, bool rewarded);
  bool ready(const std::string& unit, bool rewarded) const;
  void show(const std::string& unit, bool rewarded);
  void post(EventKind kind, size_t slot, int value = 0) { queued_.push_back({kind, slot, value}); }
  void deliver(const Pending& event);
  void finishShow(bool paid);

  Options options_;
  AdsProviderEvents events_;
  std::string sdkKey_;
  AdsConsent consent_;
  bool consentGiven_ = false;
  bool initializing_ = false;
  bool initialized_ = false;
  float initializeLeft_ = 0;
  std::deque<Slot> slots_;
  std::vector<size_t> order_;  // the slots by kind (interstitials first), then by unit: load order
  Show showing_;
  std::vector<Pending> queued_;  // events for the next Pump, in order
  std::vector<Pending> spare_;   // the storage of the last Pump's events, for the next
};

}  // namespace volley::services
