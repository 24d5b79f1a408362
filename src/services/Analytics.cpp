// Analytics: the event door and the event operations; AttributionManager.
#include "services/Analytics.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "core/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/storage/DataFolder.h"
#include "services/AdsManager.h"

namespace volley {

using services::EventParams;

namespace {

// Shared by the start and finish events, so that both report the loadout under the same keys.
void addLoadout(EventParams& p, const BattleLoadout& l) {
  p.Set("weapon", l.weapon);
  p.Set("skin", l.skin);
  p.Set("battle_count", l.battleCount);
  p.Set("armor", l.armor);
  p.Set("ring1", l.ring1);
  p.Set("ring2", l.ring2);
  p.Set("weapon_level", l.weaponLevel);
  p.Set("skin_level", l.skinLevel);
  p.Set("armor_level", l.armorLevel);
  p.Set("ring1_level", l.ring1Level);
  p.Set("ring2_level", l.ring2Level);
}

// Accepts the text only if the whole of it is a number that fits I: "12" passes, while "12a", "
// 7", "+5" and an empty string fail. On a value out of range `out` keeps what it had.
template <class I>
bool parse(const std::string& text, I& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The loadout from the start report's values from the weapon on (11 values).
bool loadoutFrom(const std::string* v, BattleLoadout& l) {
  l.weapon = v[0];
  l.skin = v[1];
  l.armor = v[3];
  l.ring1 = v[4];
  l.ring2 = v[5];
  // The battle count sits at index 2, between the skin and the armor, and the five levels follow
  // the names. The first bad number ends the chain and leaves `l` half filled, so callers must
  // drop it on false.
  return parse(v[2], l.battleCount) && parse(v[6], l.weaponLevel) && parse(v[7], l.skinLevel) &&
         parse(v[8], l.armorLevel) && parse(v[9], l.ring1Level) && parse(v[10], l.ring2Level);
}

}  // namespace

// Takes its parameters by value, because send adds to them; the caller's own copy stays as it was.
void Analytics::sendEvent(std::string_view name, EventParams data, bool buffered) { send(name, data, buffered); }

// Every event in this class ends here, either through sendEvent or, for the advertising events,
// straight from the scratch parameters.
void Analytics::send(std::string_view name, EventParams& data, bool buffered) {
  if (!onDevice_) return;
  // An event may bring its own level, which wins. With no profile the key is left out rather than
  // sent as 0.
  if (!data.Has("account_level")) {
    if (const std::optional<int32_t> level = accountLevel()) data.Set("account_level", *level);
  }
  if (!sink_) return;
  data.SetText("ab_group", "release");
  std::string error;
  // A success re-arms the warning: fail, fail, success, fail logs two lines, for the first and the
  // last failure.
  if (sink_->Send(name, data, buffered, &error)) {
    failing_ = false;
    return;
  }
  // One warning per run of failures: a full disk must not fill the log as well.
  if (!failing_) engine::Log::warning("Error while sending custom event " + std::string(name) + ": " + error);
  failing_ = true;
}

// Without an ads manager this reports -1, the same value as a connection not yet known.
void Analytics::addConnection(EventParams& p) const {
  p.Set("connection", static_cast<int32_t>(Core::Ads ? Core::Ads->ConnectionState : -1));
}

void Analytics::TutorialStepEvent(std::string_view step) {
  EventParams p;
  p.Set("step_name", std::string(step));
  // nearbyint follows the current rounding mode, by default halves to even: 2.5 s is sent as 2 and
  // 3.5 s as 4.
  p.Set("time_from_session_start", static_cast<int32_t>(std::nearbyint(engine::Time::timeAsDouble())));
  sendEvent("tutorial", std::move(p), true);
}

void Analytics::SendDeathEvent(int32_t arenaId) { sendEvent("death", {{"arena_id", arenaId}}); }

void Analytics::SendVideoAdsRequest(bool isReady, std::string_view placement, std::string_view adType) {
  // scratch() clears and returns the one shared object, so an event must be filled and sent before
  // the next one begins; a reference kept across two events would see the second one's values.
  EventParams& p = scratch();
  p.SetText("result", isReady ? "success" : "not_available");
  p.SetText("ad_type", adType);
  p.SetText("placement", placement);
  addConnection(p);
  send("video_ads_available", p, false);
}

// `result` tells a started video from a canceled one; AdsManager calls this from the SDK's
// displayed events and passes true.
void Analytics::SendVideoAdsStartWatching(std::string_view placement, std::string_view adType, bool result) {
  EventParams& p = scratch();
  p.SetText("ad_type", adType);
  p.SetText("placement", placement);
  addConnection(p);
  p.SetText("result", result ? "success" : "canceled");
  send("video_ads_started", p, false);
}

void Analytics::SendVideoAdsWatched(std::string_view placement, std::string_view adType) {
  EventParams& p = scratch();
  p.SetText("ad_type", adType);
  p.SetText("placement", placement);
  addConnection(p);
  send("video_ads_watch", p, false);
}

void Analytics::RateUs(std::string_view reason, int32_t rating) {
  sendEvent("rate_us", {{"show_reason", std::string(reason)}, {"rate_result", rating}});
}

void Analytics::DailyBonusEvent(int32_t rewardIndex) {
  sendEvent("daily_reward_simple", {{"reward_index", rewardIndex}});
}
void Analytics::DailyBonusAdvEvent(int32_t rewardIndex) {
  sendEvent("daily_reward_ads", {{"reward_index", rewardIndex}});
}
void Analytics::LoginEvent() { sendEvent("login", {{"version", engine::Application::version()}}); }
void Analytics::GetLevel(int32_t level) { sendEvent("get_level", {{"level", level}}); }

// Sent with the buffered flag, unlike GameFinished. The online mode goes out as the text "True" or
// "False", the same spelling SendBattleEvent reads.
void Analytics::GameStarted(std::string_view gameMode, bool onlineMode, const BattleLoadout& loadout) {
  EventParams p;
  p.Set("game_mode", std::string(gameMode));
  p.Set("online_mode", std::string(Bool(onlineMode)));
  addLoadout(p, loadout);
  sendEvent("player_battle_start", std::move(p), true);
}

// Carries the four result values between the mode and the loadout; addLoadout gives it the same
// loadout keys as the start event.
void Analytics::GameFinished(std::string_view gameMode, bool onlineMode, const BattleResult& result,
                             const BattleLoadout& loadout) {
  EventParams p;
  p.Set("game_mode", std::string(gameMode));
  p.Set("online_mode", std::string(Bool(onlineMode)));
  p.Set("time", result.timeSeconds);
  p.Set("ingame_level", result.inGameLevel);
  p.Set("kills", result.kills);
  p.Set("place", result.place);
  addLoadout(p, loadout);
  sendEvent("player_battle_finish", std::move(p));
}

// Turns the match's text values back into typed ones and passes them to GameStarted or
// GameFinished. All numbers are parsed before anything is sent, so one bad number means false and
// no event. True means the report was well formed, not that a sink took it.
bool Analytics::SendBattleEvent(std::string_view name, const std::string* values, int count) {
  if (!values) return false;
  // 13 values: the mode, the online flag and the 11 of the loadout, which therefore begins at
  // index 2.
  if (name == "player_battle_start" && count == 13) {
    BattleLoadout loadout;
    if (!loadoutFrom(values + 2, loadout)) return false;
    // The comparison is exact: "true" or "1" would count as offline.
    GameStarted(values[0], values[1] == "True", loadout);
    return true;
  }
  // 17 values: the mode, the online flag, four results and the 11 of the loadout, which here
  // begins at index 6 and ends at 16.
  if (name == "player_battle_finish" && count == 17) {
    BattleResult result;
    BattleLoadout loadout;
    // The list's order is level, place, kills, time, which differs from the order of
    // BattleResult's fields, so each index is matched to its field by hand.
    if (!parse(values[2], result.inGameLevel) || !parse(values[3], result.place) || !parse(values[4], result.kills) ||
        !parse(values[5], result.timeSeconds) || !loadoutFrom(values + 6, loadout))
      return false;
    GameFinished(values[0], values[1] == "True", result, loadout);
    return true;
  }
  return false;
}

void Analytics::GameLoaded(std::string_view mode) { sendEvent("game_loaded", {{"mode", std::string(mode)}}); }

void Analytics::GameFailed(int32_t type) {
  EventParams p;
  // Here a missing profile does give 0, under the event's own "level" key; send still leaves
  // "account_level" out in that case.
  p.Set("level", accountLevel().value_or(0));
  p.Set("type", type);
  sendEvent("game_failed", std::move(p));
}

// The level comes from the caller, whereas AddMoney asks the account level source for its
// "player_level".
void Analytics::UnlockSkin(int32_t skinId, std::string_view source, int32_t playerLevel, int32_t totalSkinsNumber) {
  sendEvent("unlock_skin", {{"skin_id", skinId},
                            {"source", std::string(source)},
                            {"player_level", playerLevel},
                            {"total_skins_number", totalSkinsNumber}});
}

void Analytics::AddMoney(std::string_view type, int64_t number, std::string_view source) {
  EventParams p;
  p.Set("type", std::string(type));
  p.Set("number", number);
  p.Set("source", std::string(source));
  // 0 stands both for the first level, as levels count from 0, and for no profile; the presence of
  // "account_level" tells the two apart.
  p.Set("player_level", accountLevel().value_or(0));
  sendEvent("add_money", std::move(p));
}

// Same keys as HardCurrency; the event name alone separates the two currencies.
void Analytics::SoftCurrency(std::string_view category, std::string_view itemId, int64_t number) {
  sendEvent("soft_currency",
            {{"category", std::string(category)}, {"item_id", std::string(itemId)}, {"value", number}});
}

void Analytics::HardCurrency(std::string_view category, std::string_view itemId, int64_t number) {
  sendEvent("hard_currency",
            {{"category", std::string(category)}, {"item_id", std::string(itemId)}, {"value", number}});
}

void Analytics::SendSkillUpgrade(std::string_view skillName, std::string_view gameMode, bool isOnline,
                                 int32_t inGameLevel, int64_t battleCount) {
  sendEvent("skill_upgrade", {{"skill_name", std::string(skillName)},
                              {"game_mode", std::string(gameMode)},
                              {"online_mode", std::string(Bool(isOnline))},
                              {"ingame_level", inGameLevel},
                              {"battle_count", battleCount}});
}

void Analytics::SendArenaComplete(int32_t arenaId, int32_t worldId, int32_t leagueId) {
  sendEvent("arena_complete", {{"arena_id", arenaId}, {"world_id", worldId}, {"league_id", leagueId}});
}

// "itemType" and "rewardItem" are spelled unlike the other keys, and receivers match them by that
// spelling, so they must not be brought into line.
void Analytics::OpenChest(std::string_view chestName, std::string_view currency, int64_t value,
                          std::string_view itemType, std::string_view rewardItem) {
  sendEvent("open_chest", {{"name", std::string(chestName)},
                           {"currency", std::string(currency)},
                           {"value", value},
                           {"itemType", std::string(itemType)},
                           {"rewardItem", std::string(rewardItem)}});
}

// Rebuilds the parameters with each value as text under its old key and sends those; `values` is
// left untouched. Without a sink it returns before any conversion.
void AttributionManager::TrackEvent(const EventParams& values, std::string_view name) {
  if (!sink_) return;
  EventParams& texts = texts_;
  // texts_ still holds the previous event's values, which would be sent again without this.
  texts.Clear();
  for (const services::EventParam& p : values.Items()) {
    std::visit(
        [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
            texts.SetText(p.key, v);
          } else {
            // Room enough for any 64-bit integer, whose longest form, the lowest negative value,
            // takes 20 characters.
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
            // to_chars writes no terminator, so the length comes from the end pointer: 42 leaves
            // `end` two past the start, and the view is "42".
            texts.SetText(p.key, std::string_view(digits, static_cast<size_t>(end - digits)));
          }
        },
        p.value);
  }
  std::string error;
  if (sink_->Send(name, texts, false, &error)) {
    failing_ = false;
    return;
  }
  if (!failing_) engine::Log::warning("Error while sending attribution event " + std::string(name) + ": " + error);
  // Kept apart from the flag in Analytics, so a failure of one sink does not silence the first
  // warning about the other.
  failing_ = true;
}

// The caller owns the sink and hands it to SetSink; until then Analytics sends nothing.
std::unique_ptr<services::IEventSink> MakeAnalyticsFileSink() {
  services::JsonLinesEventSink::Options options;
  options.path = storage::DataFolder::Combine(Analytics::FileName);
  return std::make_unique<services::JsonLinesEventSink>(std::move(options));
}

// Uses its own file name, so attribution lines do not mix with the analytics events.
std::unique_ptr<services::IEventSink> MakeAttributionFileSink() {
  services::JsonLinesEventSink::Options options;
  options.path = storage::DataFolder::Combine(AttributionManager::FileName);
  return std::make_unique<services::JsonLinesEventSink>(std::move(options));
}

}  // namespace volley
