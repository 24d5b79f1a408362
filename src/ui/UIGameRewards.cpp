// UIGameRewards: the shared pay-out, the advertisement path and the ways out.
#include "ui/UIGameRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "catalogues/GameData.h"
#include "catalogues/GameRewardData.h"
#include "catalogues/QuestType.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "match/CharacterStats.h"
#include "match/GameCore.h"
#include "match/MatchServices.h"
#include "meta/AchManager.h"
#include "meta/LeaderboardsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "profile/PlayerData.h"
#include "services/PeriodicAds.h"
#include "ui/UIAdsLoading.h"
#include "ui/UICore.h"
#include "ui/UILobby.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Takes a finished match's record to a paid reward and then out of the screen. Show copies the
// player's statistics, lets the mode's compute set the plain totals, derives the multiplied ones
// and reports the match to quests and leaderboards. A way out then pays the plain totals through
// collect, while a paid video pays the multiplied ones through onAdsPaid; both test and set
// `collected`, so whichever comes first shuts out the other. Delayed steps run through
// Core::WaitBefore and hold a Ref to the screen, which they test before touching it.
int32_t clampToInt(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool expPopupOpen() { return Core::UI && Core::UI->exp && Core::UI->exp->Active; }

}  // namespace

// Takes the final experience, bonuses included, so a poor match gets the larger factor. With a
// base of 100, 19 gives 10, 20 gives 6, 34 gives 4 and 67 gives 2, since each bound belongs to the
// next step.
int32_t UIGameRewards::AdsMultiplier(int32_t exp, int32_t baseExp) {
  const float e = static_cast<float>(exp);
  const float b = static_cast<float>(baseExp);
  if (e < b / 5.0f) return 10;
  if (e < b / 3.0f) return 6;
  if (e < b / 1.5f) return 4;
  return 2;
}

std::string UIGameRewards::FormatTime(int32_t seconds) {
  const int32_t s = std::max(seconds, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
  return text;
}

int32_t UIGameRewards::Seconds(const CharacterStats& stats) {
  // A time that is not a number, or beyond an int, counts as none or as the most.
  if (!(stats.GameTime > 0.0f)) return 0;
  // This is the largest float below 2^31. The next one up no longer fits an int32_t, and casting
  // it would be undefined.
  if (stats.GameTime >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(stats.GameTime);
}

int32_t UIGameRewards::BaseExperience(const CharacterStats& stats, const GameRewardData& data) {
  const int32_t seconds = Seconds(stats);
  // Each call draws a new number, so a caller must take the result once and keep it rather than
  // ask again for display.
  if (seconds < 5) return engine::Random::Range(5, 20);
  const float b = static_cast<float>(data.baseExpReward);
  int64_t e = data.baseExpReward;
  // With a base of 100, 3 kills at a factor of 10, Level 0 and 60 seconds at a factor of 0.5, the
  // sum is 100 + 30 - 20 + 30 = 140. Each term is truncated on its own before it is added.
  const int64_t fifth = static_cast<int64_t>(b / 5.0f);
  if (stats.Kills != 0)
    e += static_cast<int64_t>(data.killsFactor * static_cast<float>(stats.Kills));
  else
    e -= fifth;
  if (stats.Level != 0)
    e += static_cast<int64_t>(data.levelFactor * static_cast<float>(stats.Level));
  else
    e -= fifth;
  e += static_cast<int64_t>(data.timeFactor * static_cast<float>(seconds));
  return clampToInt(e);
}

engine::Text* UIGameRewards::field(const char* path) { return WidgetAt<engine::Text>(gameObject(), path); }

engine::GameObject* UIGameRewards::object(const char* path) { return engine::WidgetTree::Find(gameObject(), path); }

void UIGameRewards::Init() {
  engine::GameObject& obj = gameObject();
  btnAds = WireButton(obj, "panel/btnAds", [this] { onClickWatchAds(); });
  btnHome = WireButton(obj, "panel/btnHome", [this] { onClickHome(); });
  btnRestart = WireButton(obj, "panel/btnRestart", [this] { onClickRestart(); });
  if (WidgetAt<engine::Button>(obj, "panel/btnResults"))
    WireButton(obj, "panel/btnResults", [] {
      if (!Core::UI) return;
      // The table is looked up at the tap, so it need not exist yet when this screen is
      // initialised.
      if (engine::Transform* t = Core::UI->transform().findInDescendants("gameResults"))
        if (UIBase* table = t->gameObject().getComponent<UIBase>()) table->Show();
    });
  // A new match is the interface entering the match's state: its results are then due again.
  if (Core::UI && !subscribedUI_) {
    Core::UI->onStateChanged.add(this, [this](UIState s) {
      if (s == UIState::Game) shownForMatch_ = false;
    });
    // Keeps a second Init from adding a second listener, and tells onDestroy which interface holds
    // the one to remove.
    subscribedUI_ = Core::UI;
  }
}

UIGameRewards::UIGameRewards() { AddState(UIState::GameRewards); }
// Defined here because the header only forward-declares CharacterStats, and destroying the
// unique_ptr to it needs the complete type.
UIGameRewards::~UIGameRewards() = default;

void UIGameRewards::onDestroy() {
  // The remembered pointer is only compared, never followed. The listener captures `this`, so it
  // must go before the screen does.
  if (Core::UI && Core::UI == subscribedUI_) Core::UI->onStateChanged.removeAll(this);
  subscribedUI_ = nullptr;
}

void UIGameRewards::Show() {
  if (Active) return;  // the state set again over the open screen: nothing new to show or pay
  UIBase::Show();
  leaving_ = false;            // every opening has its ways out
  // Must stay ahead of the resets and reports below: passing it twice for one match would make an
  // already paid reward payable again and count the quests twice.
  if (shownForMatch_) return;  // opened again for the same match: as it was, paid or not
  shownForMatch_ = true;
  if (Core::PeriodicAds) Core::PeriodicAds->Trigger();
  collected = false;
  totalSoftReward = totalExpReward = totalSoftPremReward = totalExpPremReward = 0;
  statsCopy_.reset();
  if (GameCore::MinePlayerStats) statsCopy_ = std::make_unique<CharacterStats>(*GameCore::MinePlayerStats);
  // Points into statsCopy_, so it stays valid until the next match's results replace the copy.
  stats_ = statsCopy_.get();
  const GameRewardData data = Core::GameData ? Core::GameData->GameReward : GameRewardData{};
  if (!stats_) {
    // No record of a match: nothing was earned and nothing is paid; the ways out still work.
    engine::Log::warning("UIGameRewards: no statistics of the player's match; nothing to pay");
    // Marking it collected makes both the video button and collect return early, and the ways out
    // take the short delay.
    collected = true;
  } else {
    compute(*stats_, data);
  }
  // Has to follow compute, which sets the totals. With a base of 100 and 120 experience the factor
  // is 2, so the video offers 240.
  multiplier = AdsMultiplier(totalExpReward, data.baseExpReward);
  totalSoftPremReward = clampToInt(int64_t{multiplier} * totalSoftReward);
  totalExpPremReward = clampToInt(int64_t{multiplier} * totalExpReward);
  displayAmounts(totalSoftReward, totalExpReward);
  SetText(field("panel/softAds"), Utils::NumberWithSpacec(totalSoftPremReward));
  SetText(field("panel/expAds"), Utils::NumberWithSpacec(totalExpPremReward));
  SetText(field("panel/btnAds/label"), FormatText(Tr("get_x"), {std::to_string(multiplier)}));

  if (stats_) {
    MatchServices::QuestTrigger(QuestType::q_play_n_games, 1);
    if (reportsAliveSeconds()) MatchServices::QuestTrigger(QuestType::q_be_alive_n_seconds, Seconds(*stats_));
    MatchServices::QuestTrigger(QuestType::q_collect_n_bottles, stats_->TakenBottles);
    MatchServices::QuestTrigger(QuestType::q_run_n_meters,
                                stats_->MetersRun > 0.0f ? clampToInt(static_cast<int64_t>(stats_->MetersRun)) : 0);
    if (Core::Leaderboards) Core::Leaderboards->UpdateBattleStatistics(stats_->Kills, stats_->Score());
  }
  for (engine::Button* b : {btnAds, btnHome, btnRestart})
    if (b) b->interactable = true;
  // Comes after compute and the button reset because a mode's override may rely on what they set,
  // as the arena does with firstLevelUp.
  afterShow();
  if (Core::Achivements) Core::Achivements->AddGame();
}

void UIGameRewards::displayAmounts(int32_t soft, int32_t exp) {
  SetText(field("panel/soft"), Utils::NumberWithSpacec(soft));
  SetText(field("panel/exp"), Utils::NumberWithSpacec(exp));
}

void UIGameRewards::grant(const std::string& item, int32_t soft, int32_t exp) {
  if (!Core::Player) {
    engine::Log::warning("UIGameRewards: no profile; the reward is not granted");
    return;
  }
  Core::Player->AddMoney(MoneyType::Soft, soft, "reward", item);
  Core::Player->AddExp(exp);
  if (Core::Achivements) Core::Achivements->AddMoney(soft);
  MatchServices::QuestTrigger(QuestType::q_earn_coins_in_game, soft);
}

void UIGameRewards::collect() {
  if (collected) return;
  grant(std::string("simple_reward_") + itemSuffix(), totalSoftReward, totalExpReward);
  // Only the stored totals are cleared. The texts are left alone, so the player still sees what
  // was paid.
  totalSoftReward = totalExpReward = totalSoftPremReward = totalExpPremReward = 0;
  collected = true;
}

void UIGameRewards::onClickWatchAds() {
  if (collected || leaving_) return;
  // The cast gives null both for a missing popup and for one of another type, so a single test
  // covers the two.
  auto* loading = Core::UI ? dynamic_cast<UIAdsLoading*>(Core::UI->loadingAds) : nullptr;
  if (!loading) {
    engine::Log::warning("UIGameRewards: no advertisement popup; the video cannot be asked for");
    return;
  }
  engine::Ref<UIGameRewards> self = gameObject().getComponentRef<UIGameRewards>();
  loading->ShowAds(AdsPlacement::rewarded, adsSource(),
                   [self] {
                     if (UIGameRewards* s = self.get()) s->onAdsPaid();
                   },
                   {});
}

void UIGameRewards::onAdsPaid() {
  // The plain reward went while the video played (a way out was tapped): it stays the only one.
  if (collected) return;
  // Set before the delay, not with the grant: a way out tapped during that half second then finds
  // the reward taken and does not add the plain one.
  collected = true;
  if (btnAds) btnAds->interactable = false;
  afterAdsPaid();
  // Copied into the delayed call because the screen may be gone by then, or its totals reset for
  // another match.
  const int32_t soft = totalSoftPremReward;
  const int32_t exp = totalExpPremReward;
  const std::string item = std::string("ads_reward_") + itemSuffix();
  engine::Ref<UIGameRewards> self = gameObject().getComponentRef<UIGameRewards>();
  Core::WaitBefore(AdsGrantDelay, [self, soft, exp, item] {
    if (UIGameRewards* s = self.get()) s->displayAmounts(soft, exp);
    // Granted even when the screen went meanwhile: the video was watched.
    if (Core::Player) {
      // Does the work of grant() on the globals directly, since there may be no screen left to
      // call it on.
      Core::Player->AddMoney(MoneyType::Soft, soft, "reward", item);
      Core::Player->AddExp(exp);
      MatchServices::QuestTrigger(QuestType::q_earn_coins_in_game, soft);
      if (Core::Achivements) Core::Achivements->AddMoney(soft);
    }
  });
}

void UIGameRewards::leaveTo(UIState state, float delay, bool home) {
  engine::Ref<UIGameRewards> self = gameObject().getComponentRef<UIGameRewards>();
  Core::WaitBefore(delay, [self, state, home] {
    // The state changes even if the screen no longer exists; only the mode's afterHome hook needs
    // it alive.
    if (Core::UI) Core::UI->SetState(state);
    if (UIGameRewards* s = self.get(); s && home) s->afterHome();
  });
}

bool UIGameRewards::beginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void UIGameRewards::onClickHome() {
  // Taken before any payment, so a second tap during the delay neither pays nor schedules another
  // change of state.
  if (!beginLeaving()) return;
  if (!collected) {
    collect();
    leaveTo(UIState::Lobby, homeDelay(), true);
  } else {
    leaveTo(UIState::Lobby, CollectedLeaveDelay, true);
  }
}

void UIGameRewards::onClickRestart() {
  if (!beginLeaving()) return;
  engine::Ref<UIGameRewards> self = gameObject().getComponentRef<UIGameRewards>();
  if (!collected) {
    collect();
    Core::WaitBefore(RestartDelay, [self] {
      if (UIGameRewards* s = self.get()) s->restartWhenPopupClosed();
    });
  } else {
    Core::WaitBefore(CollectedLeaveDelay, [self] {
      if (UIGameRewards* s = self.get()) s->restart();
    });
  }
}

// Schedules itself again every PopupPollSeconds while the experience popup is open, so the new
// match does not start underneath it. The chain ends by itself if the screen is destroyed.
void UIGameRewards::restartWhenPopupClosed() {
  if (expPopupOpen()) {
    engine::Ref<UIGameRewards> self = gameObject().getComponentRef<UIGameRewards>();
    Core::WaitBefore(PopupPollSeconds, [self] {
      if (UIGameRewards* s = self.get()) s->restartWhenPopupClosed();
    });
    return;
  }
  restart();
}

void UIGameRewards::restart() {
  // Reuses the lobby's last online choice, so the rematch is of the same kind as the match before.
  if (Core::UI && Core::UI->lobby)
    Core::UI->lobby->StartTheGame(Core::UI->lobby->lastIsOnline, true);
  else
    engine::Log::warning("UIGameRewards: no lobby to start the match from");
}

}  // namespace volley
