// UIDailyBonus: the check, the filling, the two rewards.
#include "ui/UIDailyBonus.h"

#include <string>

#include "catalogues/GameData.h"
#include "catalogues/Reward.h"
#include "core/Core.h"
#include "core/TimeManager.h"
#include "core/Utils.h"
#include "meta/RewardActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "profile/PlayerData.h"
#include "services/Analytics.h"
#include "ui/EquipTutorial.h"
#include "ui/RewardedVideo.h"
#include "ui/UICore.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Offers the next reward of a daily cycle in a popup, then one more for a rewarded video. Trigger
// asks timeSource for the time, and onTime opens the popup if today's reward is still untaken.
// OnCollect pays, and after a short wait afterCollect refills the popup with the video offer; a
// watched video leads to onNextDayWatched, which pays and closes. currentDayIndex and the two
// taken flags carry the state between these steps, and fill() sets them afresh. Init must run
// before Trigger, because it supplies the default timeSource.
bool tutorialActive() { return Core::UI && Core::UI->equipTutorial && Core::UI->equipTutorial->IsActive; }

}  // namespace

const std::vector<Reward>& UIDailyBonus::Rewards() {
  // The empty list stands in while no catalogue is loaded, so callers can hold the reference and
  // need only test for emptiness.
  static const std::vector<Reward> none;
  return Core::GameData ? Core::GameData->DailyBonusRewards : none;
}

void UIDailyBonus::Init() {
  engine::GameObject& obj = gameObject();
  collectBtn = WireButton(obj, "panel/btnCollect", [this] { OnCollect(); });
  collectNextDayBtn = WireButton(obj, "panel/btnCollectNextDay", [this] { OnCollectNextDay(); });
  closeBtn = WidgetAt<engine::Button>(obj, "panel/btnClose");
  takenObjects.clear();
  currentObjects.clear();
  // Days are numbered from 0 without gaps: the first missing one ends the search. Both lists grow
  // together, so index i means day i in each, and an entry is null where a day has no such marker.
  for (int i = 0;; ++i) {
    engine::GameObject* day = engine::WidgetTree::Find(obj, "panel/days/day" + std::to_string(i));
    if (!day) break;
    takenObjects.push_back(engine::WidgetTree::Find(*day, "taken"));
    currentObjects.push_back(engine::WidgetTree::Find(*day, "current"));
  }
  // A source set before Init is kept. Without a time manager the default answers false, so the
  // device clock alone does not open the popup.
  if (!timeSource)
    timeSource = [](const std::function<void(bool, DateTime)>& answer) {
      if (Core::Time)
        Core::Time->GetTime(answer);
      else
        answer(false, TimeManager::UtcNow());
    };
}

void UIDailyBonus::Trigger() {
  if (tutorialActive()) return;
  if (!Core::Player || Core::Player->NewBalance().Level() <= 0) return;
  const float now = engine::Time::time();
  // The first check passes whatever the clock says. Later ones need more than CheckInterval: after
  // a check at 100 s, one at 700 s is still refused. The count and time are stored before the
  // answer arrives, so a failed answer also uses up the interval.
  if (checksNumber > 0 && now - lastCheckTime <= CheckInterval) return;
  checksNumber += 1;
  lastCheckTime = now;
  // The answer may come after this component is gone, so the callback holds a Ref and tests it
  // instead of capturing this.
  engine::Ref<UIDailyBonus> self = gameObject().getComponentRef<UIDailyBonus>();
  timeSource([self](bool success, DateTime time) {
    if (UIDailyBonus* s = self.get()) s->onTime(success, time);
  });
}

void UIDailyBonus::onTime(bool success, DateTime time) {
  // Kept for OnCollect, which marks the reward as taken at this checked time, not at the moment of
  // the tap.
  TIME = time;
  if (!success || !Core::Player) return;
  if (Core::Player->NewBalance().Timers().IsDailyRewardTakenToday(TIME)) return;
  if (Rewards().empty()) {
    engine::Log::warning("The daily bonus has no rewards in the catalogue");
    return;
  }
  fill();
  Show();
}

// With 7 rewards, a count of 9 gives index 2 and a count of 7 starts again at 0. An empty
// catalogue gives 0 too, so callers still check the index against the list.
int UIDailyBonus::cycleIndex() const {
  const int n = static_cast<int>(Rewards().size());
  if (n == 0 || !Core::Player) return 0;
  const int d = Core::Player->NewBalance().Timers().d;
  // A damaged negative count starts the cycle at its first day.
  return d < 0 ? 0 : d % n;
}

// Puts the popup in its state before a collect: collect button on, close and next-day buttons off.
// At index 2, days 0 and 1 show as taken and day 2 as current; day cells beyond the reward list
// are hidden.
void UIDailyBonus::fill() {
  const std::vector<Reward>& rewards = Rewards();
  currentDayIndex = cycleIndex();
  firstRewardTaken = false;
  secondRewardTaken = false;
  SetShown(closeBtn ? &closeBtn->gameObject() : nullptr, false);
  SetShown(collectNextDayBtn ? &collectNextDayBtn->gameObject() : nullptr, false);
  SetShown(collectBtn ? &collectBtn->gameObject() : nullptr, true);
  if (collectBtn) collectBtn->interactable = true;
  engine::GameObject& obj = gameObject();
  for (size_t i = 0; i < takenObjects.size(); ++i) {
    const int day = static_cast<int>(i);
    const bool inCycle = i < rewards.size();
    SetShown(takenObjects[i], inCycle && day < currentDayIndex);
    SetShown(currentObjects[i], inCycle && day == currentDayIndex);
    const std::string path = "panel/days/day" + std::to_string(i);
    SetShown(engine::WidgetTree::Find(obj, path), inCycle);
    if (!inCycle) continue;
    // One text, so that each language puts the number where it goes ("Day 1", "1日目", "第1天").
    SetText(WidgetAt<engine::Text>(obj, path + "/label"), FormatText(Tr("lobby_day_n"), {std::to_string(day + 1)}));
    SetText(WidgetAt<engine::Text>(obj, path + "/value"),
            Utils::NumberWithSpacec(RewardActions::FinalNumber(rewards[i])));
    if (auto* icon = WidgetAt<engine::Image>(obj, path + "/icon")) icon->sprite = RewardActions::Icon(rewards[i]);
  }
}

void UIDailyBonus::OnCollect() {
  if (firstRewardTaken || !Active || !Core::Player) return;
  const std::vector<Reward>& rewards = Rewards();
  if (currentDayIndex < 0 || currentDayIndex >= static_cast<int>(rewards.size())) return;
  // Set before paying, so a second tap during the refill delay does nothing.
  firstRewardTaken = true;
  if (collectBtn) collectBtn->interactable = false;
  // The mark and the reward change the profile in the same frame, so one save holds both.
  Core::Player->NewBalance().Timers().OnDailyRewardTaken(TIME);
  // Pays the index stored by fill(), the day the player sees, and does not work it out again after
  // the profile was marked.
  RewardActions::Take(rewards[static_cast<size_t>(currentDayIndex)], true, "dailybonus");
  if (Core::Analytics) Core::Analytics->DailyBonusEvent(currentDayIndex);
  engine::Ref<UIDailyBonus> self = gameObject().getComponentRef<UIDailyBonus>();
  Core::WaitBefore(RefillDelay, [self] {
    if (UIDailyBonus* s = self.get(); s && s->Active) s->afterCollect();
  });
}

// Runs fill() again so that the index follows the profile's present count, then undoes the parts
// of its reset that belong to a first collect. Calling fill() later would bring the collect button
// back.
void UIDailyBonus::afterCollect() {
  fill();
  firstRewardTaken = true;  // the refill offers the next day for a video, not a second collect
  SetShown(closeBtn ? &closeBtn->gameObject() : nullptr, true);
  SetShown(collectBtn ? &collectBtn->gameObject() : nullptr, false);
  SetShown(collectNextDayBtn ? &collectNextDayBtn->gameObject() : nullptr, true);
  if (collectNextDayBtn) collectNextDayBtn->interactable = true;
}

void UIDailyBonus::OnCollectNextDay() {
  if (secondRewardTaken || !firstRewardTaken || !Active) return;
  engine::Ref<UIDailyBonus> self = gameObject().getComponentRef<UIDailyBonus>();
  // Nothing is marked as taken here, so the offer stays usable if the video is not watched to its
  // end.
  RequestRewardedVideo("daily_bonus", [self] {
    if (UIDailyBonus* s = self.get()) s->onNextDayWatched();
  });
}

void UIDailyBonus::onNextDayWatched() {
  // Tested again because several requests could have been started before the first one finished;
  // one reward is paid for them all.
  if (secondRewardTaken || !Core::Player) return;
  const std::vector<Reward>& rewards = Rewards();
  if (currentDayIndex < 0 || currentDayIndex >= static_cast<int>(rewards.size())) return;
  secondRewardTaken = true;
  if (collectNextDayBtn) collectNextDayBtn->interactable = false;
  Core::Player->NewBalance().Timers().OnSecondDailyRewardTaken();
  RewardActions::Take(rewards[static_cast<size_t>(currentDayIndex)], true, "dailybonus_withads");
  if (Core::Analytics) Core::Analytics->DailyBonusAdvEvent(currentDayIndex);
  engine::Ref<UIDailyBonus> self = gameObject().getComponentRef<UIDailyBonus>();
  Core::WaitBefore(CloseDelay, [self] {
    if (UIDailyBonus* s = self.get()) s->Hide();
  });
}

}  // namespace volley
