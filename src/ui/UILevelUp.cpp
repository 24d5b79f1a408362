// UILevelUp: the bar's animation and the level-up's rewards.
#include "ui/UILevelUp.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogues/GameSettings.h"
#include "catalogues/Reward.h"
#include "core/Core.h"
#include "meta/RewardActions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "ui/UIAnimation.h"
#include "ui/UIOutlets.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Animates a gain of experience on a bar and pays the level-up rewards when the bar gets full. The
// profile calls Show through the ProfileOutlets::ShowExp hook; Show sets the start and target
// values and schedules the run, update() moves the bar, and finish() pays. `go` is true only while
// the bar runs, paid_ limits each opening to one payment, and animationEnded lets the OK button
// close the popup.
std::string levelText(int32_t shownLevel) { return FormatText(Tr("ingame_level"), {std::to_string(shownLevel)}); }

}  // namespace

void UILevelUp::Init() {
  engine::GameObject& obj = gameObject();
  levelField_ = WidgetAt<engine::Text>(obj, "panel/level");
  expField_ = WidgetAt<engine::Text>(obj, "panel/expText");
  bar_ = WidgetAt<engine::Image>(obj, "panel/bar");
  for (int i = 0; i < SlotCount; ++i) {
    const std::string base = "panel/rewards/slot" + std::to_string(i);
    Slot& s = slots_[static_cast<size_t>(i)];
    s.root = engine::WidgetTree::Find(obj, base);
    s.icon = WidgetAt<engine::Image>(obj, base + "/icon");
    s.level = WidgetAt<engine::Text>(obj, base + "/level");
    s.check = engine::WidgetTree::Find(obj, base + "/check");
  }
  WireButton(obj, "panel/btnOk", [this] { OnOk(); });
  // The profile opens this popup on every addition of experience; the root lives for the process.
  ProfileOutlets::ShowExp = [this](int32_t level, int32_t before, int32_t number, int32_t need) {
    Show(level, before, number, need);
  };
}

// The hook's function captures `this`, so it must not remain set after the popup is gone.
void UILevelUp::onDestroy() { ProfileOutlets::ShowExp = nullptr; }

void UILevelUp::Show(int32_t level, int32_t expBefore, int32_t added, int32_t need) {
  // An opening over one whose bar has not finished: the earlier level-up is paid now, not lost.
  if (!paid_) finish();
  UIBase::Show();
  animationEnded = false;
  paid_ = false;
  // At least 1, because showProgress divides by it.
  expForNextLevel = std::max(need, 1);
  exp = expBefore;
  addExp = std::max(added, 0);
  currentExp = exp;
  // The bar stops at the level's end: 80 before, 50 added and 100 needed give a target of 100, not
  // 130. The sum is made in 64 bits so that it cannot overflow before the clamp.
  targetExp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{exp} + addExp, 0, expForNextLevel));
  go = false;
  // The level passed in is one below the number shown, so level 0 reads as 1.
  SetText(levelField_, levelText(level + 1));
  showProgress();

  const std::vector<LevelUpReward> rewards =
      Core::Player ? Core::Player->GetNextLevelRewards() : std::vector<LevelUpReward>{};
  const bool gains = int64_t{exp} + addExp > expForNextLevel;
  // Slots without a reward are hidden, and rewards beyond the last slot are not shown.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    const bool used = i < rewards.size();
    SetShown(s.root, used);
    if (!used) continue;
    if (s.icon) s.icon->sprite = RewardActions::Icon(rewards[i].reward);
    SetText(s.level, levelText(rewards[i].level + 1));
    SetShown(s.check, gains && rewards[i].level == level + 1);
  }

  // Each opening takes a new number, so a delayed start left from an earlier one finds a different
  // number and does nothing. Otherwise it would set the new bar moving too soon.
  const int serial = ++showSerial_;
  engine::Ref<UILevelUp> self = gameObject().getComponentRef<UILevelUp>();
  Core::WaitBefore(StartDelay, [self, serial] {
    UILevelUp* s = self.get();
    if (!s || s->showSerial_ != serial || s->animationEnded) return;
    s->go = true;
    UIOutlets::Sound("AddExp");
  });
}

void UILevelUp::showProgress() {
  SetText(expField_, FormatText("{0} / {1}", {std::to_string(currentExp), std::to_string(expForNextLevel)}));
  if (bar_) bar_->setFill(static_cast<float>(currentExp) / static_cast<float>(expForNextLevel));
}

void UILevelUp::update() {
  if (!go) return;
  if (currentExp < targetExp) {
    const float step = std::nearbyint(speed * engine::Time::deltaTime() * static_cast<float>(addExp));
    const int32_t left = targetExp - currentExp;
    // The step is a share of the added amount. If speed times frame time is 0.02, adding 100 moves
    // 2 a frame; adding 20 gives 0.4, which rounds to 0 and is raised to 1 so that the bar cannot
    // stall. The limit to what is left prevents overshooting the target.
    currentExp += step <= 0.0f ? 1 : static_cast<int32_t>(std::min(step, static_cast<float>(left)));
    showProgress();
  }
  // With nothing added, the target is already reached and the popup finishes on the first update
  // after the delay.
  if (currentExp >= targetExp || currentExp >= expForNextLevel) finish();
}

void UILevelUp::finish() {
  animationEnded = true;
  go = false;
  // Both update() and a new Show can end an opening; this keeps the rewards from being paid twice.
  if (paid_) return;
  paid_ = true;
  if (currentExp < targetExp) {  // paid early (a new opening): the bar jumps to its end
    currentExp = targetExp;
    showProgress();
  }
  // A bar that ends short of full pays nothing.
  if (currentExp < expForNextLevel || !Core::Player) return;
  // A level was gained; the profile's level is already raised.
  const int32_t l = Core::Player->NewBalance().lv;
  Reward key;
  // Every fifth shown level gives the other key: l = 4 is shown as 5 and gives Key2, while l = 5
  // is shown as 6 and gives Key1.
  key.type = (l + 1) % 5 == 0 ? RewardType::Key2 : RewardType::Key1;
  key.number = 1;
  RewardActions::Take(key, true, "level_up_key");
  Reward energy;
  energy.type = RewardType::Energy;
  energy.number = Core::GameSettings ? Core::GameSettings->Energy.LevelUpReward : 0;
  RewardActions::Take(energy, true, "level_up_energy");
  SetText(levelField_, levelText(l + 1));
  if (anim) anim->Play("LevelUp");
  UIOutlets::Sound("LevelUp");
}

void UILevelUp::OnOk() {
  // The button does nothing until the bar has ended, so it cannot close the popup ahead of the
  // payment.
  if (animationEnded) Hide();
}

}  // namespace volley
