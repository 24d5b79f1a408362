// Analytics: the one sender of analytics events, with an operation per event of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/services/EventSink.h"

namespace volley {

// The loadout part shared by the battle events: ids as decimal text, item names or "none",
// displayed levels (level + 1, 0 for an empty slot).
struct BattleLoadout {
  std::string weapon;
  std::string skin;
  int64_t battleCount = 0;
  std::string armor = "none";
  std::string ring1 = "none";
  std::string ring2 = "none";
  int32_t weaponLevel = 0;
  int32_t skinLevel = 0;
  int32_t armorLevel = 0;
  int32_t ring1Level = 0;
  int32_t ring2Level = 0;
};

// What "player_battle_finish" reports beyond the loadout.
struct BattleResult {
  int32_t timeSeconds = 0;  // the match time rounded to the nearest second, halves to even
  int32_t inGameLevel = 0;
  int32_t kills = 0;
  int32_t place = 0;
};

// The registry's Core::Analytics. Event names and parameter keys are the game's outside interface
// and are sent exactly as written here. Analytics never stops the game: with no sink nothing is
// sent, and a failing send is logged (once until a send works again) and dropped. Main thread only.
class Analytics : public engine::Component {
 public:
  Analytics() { scratch_.Reserve(8); }
  // The embedded sink's file in the data folder.
  static constexpr const char* FileName = "analytics.jsonl";

  // The SDK to report to; null: none (nothing is sent).
  void SetSink(std::unique_ptr<services::IEventSink> sink) { sink_ = std::move(sink); }
  services::IEventSink* Sink() const { return sink_.get(); }
  // The profile's level (0-based), or none while there is no profile; added as "account_level".
  void SetAccountLevelSource(std::function<std::optional<int32_t>()> source) { accountLevel_ = std::move(source); }
  // False stands for the engine's editor (no device): nothing is sent. Default true.
  void SetOnDevice(bool onDevice) { onDevice_ = onDevice; }

  // The one door of every event: adds "account_level" (unless given) and "ab_group", and sends;
  // with `buffered` the SDK is asked to send at once.
  void sendEvent(std::string_view name, services::EventParams data, bool buffered = false);

  // --- one operation per event
  void TutorialStepEvent(std::string_view step);
  void SendDeathEvent(int32_t arenaId);
  void SendVideoAdsRequest(bool isReady, std::string_view placement, std::string_view adType);
  void SendVideoAdsStartWatching(std::string_view placement, std::string_view adType, bool result);
  void SendVideoAdsWatched(std::string_view placement, std::string_view adType);
  void RateUs(std::string_view reason, int32_t rating);
  void DailyBonusEvent(int32_t rewardIndex);
  void DailyBonusAdvEvent(int32_t rewardIndex);
  void LoginEvent();
  void GetLevel(int32_t level);
  // `gameMode` is the GameMode name ("IO", "BattleRoyale", "BossFight", "Arena").
  void GameStarted(std::string_view gameMode, bool onlineMode, const BattleLoadout& loadout);
  void GameFinished(std::string_view gameMode, bool onlineMode, const BattleResult& result,
                    const BattleLoadout& loadout);
  // `mode`: "io", "battleroyale", "bossfight" or "arena".
  void GameLoaded(std::string_view mode);
  void GameFailed(int32_t type);
  void UnlockSkin(int32_t skinId, std::string_view source, int32_t playerLevel, int32_t totalSkinsNumber);
  // `type` is the MoneyType name.
  void AddMoney(std::string_view type, int64_t number, std::string_view source);
  void SoftCurrency(std::string_view category, std::string_view itemId, int64_t number);
  void HardCurrency(std::string_view category, std::string_view itemId, int64_t number);
  // `skillName` is the PerkType name, `gameMode` the GameMode name.
  void SendSkillUpgrade(std::string_view skillName, std::string_view gameMode, bool isOnline, int32_t inGameLevel,
                        int64_t battleCount);
  void SendArenaComplete(int32_t arenaId, int32_t worldId, int32_t leagueId);
  void OpenChest(std::string_view chestName, std::string_view currency, int64_t value, std::string_view itemType,
                 std::string_view rewardItem);

  // The match's battle reports as it builds them ("player_battle_start": the 13 values of the
  // start report; "player_battle_finish": mode, online, in-match level, place, kills, time, then
  // the start report's values from the weapon on). False, sending nothing, for another name or
  // a list of another length.
  bool SendBattleEvent(std::string_view name, const std::string* values, int count);

  static const char* Bool(bool value) { return value ? "True" : "False"; }

 private:
  std::optional<int32_t> accountLevel() const { return accountLevel_ ? accountLevel_() : std::nullopt; }
  void addConnection(services::EventParams& params) const;
  // sendEvent on parameters it may add to in place.
  void send(std::string_view name, services::EventParams& data, bool buffered);
  // The parameters of the advertising events, which a dead player's rewarded video sends during
  // a match: kept from event to event, so that they allocate nothing.
  services::EventParams& scratch() {
    scratch_.Clear();
    return scratch_;
  }

  services::EventParams scratch_;
  std::unique_ptr<services::IEventSink> sink_;
  std::function<std::optional<int32_t>()> accountLevel_;
  bool onDevice_ = true;
  bool failing_ = false;  // the last send failed and was logged
};

// The registry's Core::Attribution: watched advertisements for install attribution.
class AttributionManager : public engine::Component {
 public:
  AttributionManager() { texts_.Reserve(4); }
  static constexpr const char* FileName = "attribution.jsonl";

  void SetSink(std::unique_ptr<services::IEventSink> sink) { sink_ = std::move(sink); }
  services::IEventSink* Sink() const { return sink_.get(); }
  // Sends `name` with every value as text.
  void TrackEvent(const services::EventParams& values, std::string_view name);
  // "ad_watched" with no values: each time an advertisement closes after playing.
  void TrackAdWatched() { TrackEvent({}, "ad_watched"); }

 private:
  std::unique_ptr<services::IEventSink> sink_;
  services::EventParams texts_;  // the values as texts, kept from event to event
  bool failing_ = false;
};

// The sinks the game uses on one machine: JSON lines in the data folder.
std::unique_ptr<services::IEventSink> MakeAnalyticsFileSink();
std::unique_ptr<services::IEventSink> MakeAttributionFileSink();

}  // namespace volley
