// UIQuests: rows, stars, chests and the pack's timer.
#include "ui/UIQuests.h"

#include <cstdio>
#include <string>

#include "catalogues/DailyQuestsData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/QuestType.h"
#include "core/Core.h"
#include "core/TimeManager.h"
#include "meta/QuestsManager.h"
#include "meta/RewardActions.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerData.h"
#include "profile/QuestsProgress.h"
#include "ui/UICore.h"
#include "ui/UIGameWorlds.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

// Draws the daily quest pack from the profile and passes taps on rows and chests to Core::Quests,
// redrawing when a reward was really given. Init finds the widgets, Show subscribes to profile
// changes and Hide or onDestroy ends that. Refresh repaints rows, stars and chests from current
// data, keeping no copy. update calls onSecond about once a second to write the time left and
// replace an expired pack. TimerText does not wrap hours into days: 90061 seconds read 25:01:01,
// and negative input reads 0:00:00.
std::string UIQuests::TimerText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

void UIQuests::Init() {
  engine::GameObject& obj = gameObject();
  for (int i = 0; i < Rows; ++i) {
    const std::string path = "rows/row" + std::to_string(i);
    DailyQuestItem& r = rows[static_cast<size_t>(i)];
    r.root = engine::WidgetTree::Find(obj, path);
    // A row absent from the layout keeps its null pointers, which Refresh tolerates.
    if (!r.root) continue;
    r.background = engine::WidgetTree::Find(*r.root, "bg");
    r.icon = WidgetAt<engine::Image>(*r.root, "icon");
    r.text = WidgetAt<engine::Text>(*r.root, "text");
    r.stars = WidgetAt<engine::Text>(*r.root, "stars");
    r.reward = WidgetAt<engine::Text>(*r.root, "reward");
    r.rewardIcon = WidgetAt<engine::Image>(*r.root, "reward/icon");
    r.progress = WidgetAt<engine::Text>(*r.root, "progress");
    r.check = engine::WidgetTree::Find(*r.root, "check");
    r.btnCollect = WireButton(*r.root, "btnCollect", [this, i] {
      if (Core::Quests && Core::Quests->Collect(i)) Refresh();
    });
    r.btnGo = WireButton(*r.root, "btnGo", [] { UIGameWorlds::StartTheLatestAvailableWorld(); });
  }
  for (int i = 0; i < 3; ++i)
    chests[static_cast<size_t>(i)] = WireButton(obj, "chest" + std::to_string(i), [this, i] {
      if (Core::Quests && Core::Quests->TakeChest(i)) Refresh();
    });
  starsField = WidgetAt<engine::Text>(obj, "stars");
  starsProgressImage = WidgetAt<engine::Image>(obj, "starsBar");
  timerField = WidgetAt<engine::Text>(obj, "timer");
}

void UIQuests::Show() {
  // Show may be called on a screen already shown; the checks keep it to one subscription.
  if (!Active && Core::Player && !subscribed_) {
    Core::Player->OnChanged.add(this, &UIQuests::onProfileChanged);
    subscribed_ = Core::Player;
  }
  // A world started from a row's "go" earlier has long been played.
  if (!Active) WorldListItemUI::started = false;
  Refresh();
  onSecond();
  UIBase::Show();
}

void UIQuests::Hide() {
  // Only the profile object subscribed to is unsubscribed; the stored pointer serves for
  // comparison alone.
  if (Core::Player && subscribed_ == Core::Player) Core::Player->OnChanged.removeAll(this);
  subscribed_ = nullptr;
  UIBase::Hide();
}

void UIQuests::onDestroy() {
  // Covers a screen destroyed while still shown; after Hide the pointer is null and nothing
  // happens here.
  if (Core::Player && subscribed_ == Core::Player) Core::Player->OnChanged.removeAll(this);
  subscribed_ = nullptr;
}

void UIQuests::onProfileChanged() {
  if (Active) Refresh();
}

void UIQuests::Refresh() {
  if (!Core::Player) return;
  QuestsProgress& p = Core::Player->NewBalance().QuestsProgress();
  for (int i = 0; i < Rows; ++i) {
    DailyQuestItem& r = rows[static_cast<size_t>(i)];
    // The index is checked before the id is read, so rows beyond the pack's size get null and are
    // hidden.
    const DailyQuestData* q =
        i < p.questsNumber() && Core::GameData ? Core::GameData->GetDailyQuest(p.GetQuestId(i)) : nullptr;
    SetShown(r.root, q != nullptr);
    if (!q) continue;
    // Done and taken choose what the row offers: not done shows Go, done but not taken shows
    // Collect, done and taken shows the check mark.
    const bool done = p.IsQuestDone(i);
    const bool taken = p.GetQuestTaken(i) != 0;
    int32_t target = q->targetNumber;
    int32_t number = p.GetQuestNumber(i);
    int32_t shownTarget = target;
    // Levels are stored one lower than they are shown, so all three figures move up by one: target
    // 4 with number 2 reads "3 / 5".
    if (q->questType == QuestType::q_reach_level) {
      shownTarget = target + 1;
      target += 1;
      number += 1;
    } else if (q->questType == QuestType::q_be_alive_n_seconds) {
      // Only the sentence speaks in minutes; the progress stays in seconds. A target of 180 puts 3
      // in the text, and 45 seconds alive read "45 / 180".
      shownTarget = target / 60;
    } else if (q->questType == QuestType::q_kill_in_the_first_n_seconds) {
      // The stored number is a second, not a count: the row shows whether the kill came in time.
      number = done ? 1 : 0;
      target = 1;
    }
    SetText(r.text, FormatText(Tr(QuestTypeKey(q->questType)), {std::to_string(shownTarget)}));
    SetText(r.stars, std::to_string(q->progressPoints));
    SetText(r.reward, std::to_string(q->reward.number));
    // Progress past the target is capped for display: 7 of 5 reads "5 / 5".
    SetText(r.progress, FormatText("{0} / {1}", {std::to_string(std::min(number, target)), std::to_string(target)}));
    // The backing is shown on odd rows only, which stripes the list.
    SetShown(r.background, i % 2 == 1);
    if (r.icon && Core::GameSettings) r.icon->sprite = Core::GameSettings->Icons.GetQuestIcon(q->questType);
    if (r.rewardIcon && Core::GameSettings) {
      // A reward type with no money icon falls back to the icon of the reward itself.
      const std::string& small = Core::GameSettings->Icons.GetMoneyIcon(q->reward.type);
      r.rewardIcon->sprite = small.empty() ? RewardActions::Icon(q->reward) : small;
    }
    if (r.btnCollect) SetShown(&r.btnCollect->gameObject(), done && !taken);
    if (r.btnGo) SetShown(&r.btnGo->gameObject(), !done);
    SetShown(r.check, done && taken);
  }
  const int stars = p.Progress();
  const int total = p.TotalProgress();
  SetText(starsField, FormatText("{0}/{1}", {std::to_string(stars), std::to_string(QuestsManager::PackStars)}));
  // A pack with no stars to earn leaves the bar empty instead of dividing by zero.
  if (starsProgressImage)
    starsProgressImage->setFill(total > 0 ? static_cast<float>(stars) / static_cast<float>(total) : 0.0f);
  for (int i = 0; i < 3; ++i) {
    engine::Button* chest = chests[static_cast<size_t>(i)];
    if (!chest || !Core::Quests) continue;
    const bool active = Core::Quests->IsChestActive(i);
    // Only an active chest can be tapped; its light follows the same flag, while the check mark
    // follows the taken state.
    chest->interactable = active;
    SetShown(engine::WidgetTree::Find(chest->gameObject(), "light"), active);
    SetShown(engine::WidgetTree::Find(chest->gameObject(), "check"), Core::Quests->IsChestTaken(i));
  }
}

void UIQuests::update() {
  secondCounter_ += engine::Engine::current().deltaTime();
  if (secondCounter_ < 1.0f) return;
  // The remainder is dropped, not carried over, so a long frame causes one tick and no burst of
  // them.
  secondCounter_ = 0.0f;
  onSecond();
}

// The pack's age: the time left, or a redraw once it is 8 hours old; a pack that stays old
// (no time service) closes the screen back to the lobby.
void UIQuests::onSecond() {
  // Until the clock is initialized the age of the pack means nothing, so neither the text nor the
  // pack is touched.
  if (!Core::Quests || !Core::Time || !Core::Time->Initialized) return;
  int64_t left = Core::Quests->SecondsLeft();
  if (left == 0) {
    // The pack is renewed first, then the rows are redrawn from it, and the time is read again to
    // learn whether the renewal worked.
    Core::Quests->UpdateDailyQuests();
    Refresh();
    left = Core::Quests->SecondsLeft();
    if (left == 0) {
      if (Core::UI) Core::UI->SetState(UIState::Lobby);
      return;
    }
  }
  // A negative value leaves the timer text as it was.
  if (left > 0) SetText(timerField, TimerText(left));
}

}  // namespace volley
