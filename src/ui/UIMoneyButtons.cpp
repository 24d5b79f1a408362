// UIMoneyButtons: values, the state rule, the shop buttons and the energy timer.
#include "ui/UIMoneyButtons.h"

#include <algorithm>
#include <cstdio>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/DateTime.h"
#include "core/Utils.h"
#include "platform/engine/Input.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "profile/PlayerData.h"
#include "ui/EquipTutorial.h"
#include "ui/UIAnimation.h"
#include "ui/UICore.h"
#include "ui/UIOutlets.h"
#include "ui/UIWidgets.h"

namespace volley {

// Shows the soft, hard and energy balances on buttons that lead to the shop, and decides by
// interface state which of them are visible. Init finds the widgets and subscribes to the profile
// and to state changes; Refresh writes the balances that differ from those last shown, and
// ApplyState applies the visibility rules. While energy is enabled, update asks for its restoring
// and redraws the countdown, each about once a second. Clicks are ignored while the equipment
// tutorial runs.
bool UIMoneyButtons::SoftAndSettingsShown(UIState s) { return s != UIState::GameWorlds; }

// With energy switched off the button is hidden in every state. GameRewards is on the list
// although the shop cannot be opened from there: OnEnergy answers with the no-energy popup
// instead.
bool UIMoneyButtons::EnergyShown(UIState s, bool enabled) {
  if (!enabled) return false;
  switch (s) {
    case UIState::BankEnergy:
    case UIState::BankSoft:
    case UIState::BankHard:
    case UIState::GameWorlds:
    case UIState::GameRewards:
    case UIState::Lobby:
      return true;
    default:
      return false;
  }
}

// Differs from the energy list: the hero and equipment screens show hard currency, while the world
// list and the match rewards do not.
bool UIMoneyButtons::HardShown(UIState s) {
  switch (s) {
    case UIState::Lobby:
    case UIState::Weapons:
    case UIState::Skins:
    case UIState::BankSoft:
    case UIState::BankHard:
    case UIState::Equip:
    case UIState::BankEnergy:
      return true;
    default:
      return false;
  }
}

// Minutes are not wrapped into hours: 3725 gives "62:05". A negative time, from a restore already
// due, reads "00:00".
std::string UIMoneyButtons::TimerText(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return buf;
}

bool UIMoneyButtons::energyEnabled() { return Core::GameSettings && Core::GameSettings->Energy.EnableEnergy; }

bool UIMoneyButtons::tutorialRuns() { return Core::UI && Core::UI->equipTutorial && Core::UI->equipTutorial->IsActive; }

void UIMoneyButtons::Init() {
  engine::GameObject& obj = gameObject();
  softField = WidgetAt<engine::Text>(obj, "btnSoft/value");
  coins = WidgetAt<engine::ParticleSystem>(obj, "btnSoft/coins");
  hardField = WidgetAt<engine::Text>(obj, "btnHard/value");
  energyField = WidgetAt<engine::Text>(obj, "btnEnergy/value");
  energyTimerField = WidgetAt<engine::Text>(obj, "btnEnergy/timer");
  softBtn = WireButton(obj, "btnSoft", [this] { OnSoft(); });
  hardBtn = WireButton(obj, "btnHard", [this] { OnHard(); });
  energyBtn = WireButton(obj, "btnEnergy", [this] { OnEnergy(); });
  settingsBtn = WireButton(obj, "btnSettings", [this] { OnSettings(); });
  // The two subscriptions are tracked separately, since either source may be missing at Init, and
  // a repeated Init adds neither twice.
  if (Core::Player && !subscribedPlayer_) {
    Core::Player->OnChanged.add(this, &UIMoneyButtons::onProfileChanged);
    subscribedPlayer_ = Core::Player;
  }
  if (Core::UI && !subscribedUI_) {
    Core::UI->onStateChanged.add(this, &UIMoneyButtons::onStateChanged);
    subscribedUI_ = Core::UI;
  }
  Refresh();
}

void UIMoneyButtons::onDestroy() {
  // Removes the handlers only from the objects they were added to; a profile or interface replaced
  // since then is left alone.
  if (Core::Player && Core::Player == subscribedPlayer_) Core::Player->OnChanged.removeAll(this);
  if (Core::UI && Core::UI == subscribedUI_) Core::UI->onStateChanged.removeAll(this);
  subscribedPlayer_ = subscribedUI_ = nullptr;
}

void UIMoneyButtons::Refresh() {
  if (!Core::Player) return;
  PlayerBalanceNew& balance = Core::Player->NewBalance();
  const int64_t soft = balance.SoftMoney();
  if (soft != shownSoft) {
    // -1 means that no balance has been shown yet. The first value is written quietly; every later
    // change, a decrease too, plays the burst, the animation and the sound.
    const bool first = shownSoft == -1;
    shownSoft = soft;
    SetText(softField, Utils::NumberWithSpacec(soft));
    if (!first) {
      if (coins) coins->Emit(CoinBurst);
      if (anim) anim->Play("OnMoneyChanged");
      UIOutlets::Sound("Reward");
    }
  }
  // Hard currency and energy change their text only, without effects.
  if (const int64_t hard = balance.HardMoney(); hard != shownHard) {
    shownHard = hard;
    SetText(hardField, Utils::NumberWithSpacec(hard));
  }
  if (const int64_t energy = balance.Energy(); energy != shownEnergy) {
    shownEnergy = energy;
    SetText(energyField, std::to_string(energy));
  }
}

void UIMoneyButtons::ApplyState(UIState s) {
  const auto show = [](engine::Button* b, bool on) {
    if (b) SetShown(&b->gameObject(), on);
  };
  show(settingsBtn, SoftAndSettingsShown(s));
  show(softBtn, SoftAndSettingsShown(s));
  show(energyBtn, EnergyShown(s, energyEnabled()));
  show(hardBtn, HardShown(s));
}

void UIMoneyButtons::Show() {
  UIBase::Show();
  if (engine::GameObject* parent = gameObject().parent()) {
    const glm::vec2 canvas =
        engine::WidgetTree::CanvasSize(engine::Input::screenWidth(), engine::Input::screenHeight());
    // Shrinks the bar with its parent: at 0.8 of the reference width the scale is 0.8. A wider
    // parent does not enlarge it, and below half the width it stays at 0.5.
    const float k = std::clamp(engine::WidgetTree::RectOf(*parent, canvas).size().x / ReferenceWidth, 0.5f, 1.0f);
    transform().setLocalScale({k, k, 1.0f});
  }
  if (energyEnabled()) {
    // Restoring comes before the timer, so the countdown is worked out from the updated balance.
    if (UIOutlets::RestoreEnergy) UIOutlets::RestoreEnergy();
    refreshEnergyTimer();
  }
  // Without an interface the Loading rules apply: soft money and settings are shown, energy and
  // hard currency are hidden.
  ApplyState(Core::UI ? Core::UI->state : UIState::Loading);
}

void UIMoneyButtons::update() {
  if (!energyEnabled()) return;
  const float dt = engine::Time::deltaTime();
  restoreCounter_ += dt;
  // The counter restarts from zero and drops the excess, so the real period is slightly over a
  // second. That is enough here, as the countdown is computed from the clock and not from these
  // steps.
  if (restoreCounter_ > 1.0f) {
    restoreCounter_ = 0.0f;
    if (UIOutlets::RestoreEnergy) UIOutlets::RestoreEnergy();
  }
  timerCounter_ += dt;
  if (timerCounter_ > 1.0f) {
    timerCounter_ = 0.0f;
    refreshEnergyTimer();
  }
}

void UIMoneyButtons::refreshEnergyTimer() {
  if (!energyTimerField || !Core::Player || !Core::GameSettings) return;
  const EnergyData& rules = Core::GameSettings->Energy;
  PlayerBalanceNew& balance = Core::Player->NewBalance();
  // Energy at or above the maximum has nothing to wait for, so the timer is hidden and its text
  // left as it was.
  const bool below = balance.Energy() < rules.maxEnergy;
  SetShown(&energyTimerField->gameObject(), below);
  if (!below) return;
  // The period is widened before the multiplication, so that the product in ticks is computed in
  // 64 bits.
  const int64_t due = balance.LastEnergyRestoreTime() + int64_t{rules.restorePeriodSec} * DateTime::TicksPerSecond;
  // Whole seconds, rounded down: 59.9 seconds left reads "00:59".
  SetText(energyTimerField, TimerText((due - DateTime::UtcNow().ticks) / DateTime::TicksPerSecond));
}

void UIMoneyButtons::OnSoft() {
  // The rewards screen is not left for the shop from here, and the tutorial keeps its own path
  // through the screens.
  if (!Core::UI || Core::UI->state == UIState::GameRewards || tutorialRuns()) return;
  Core::UI->SetState(UIState::BankSoft);
}

void UIMoneyButtons::OnHard() {
  if (!Core::UI || Core::UI->state == UIState::GameRewards || tutorialRuns()) return;
  Core::UI->SetState(UIState::BankHard);
}

void UIMoneyButtons::OnEnergy() {
  if (!Core::UI || tutorialRuns()) return;
  if (Core::UI->state == UIState::GameRewards) {
    // Shown without SetState, so this click does not itself switch away from the rewards.
    if (Core::UI->noEnergy) Core::UI->noEnergy->Show();
    return;
  }
  Core::UI->SetState(UIState::BankEnergy);
}

void UIMoneyButtons::OnSettings() {
  if (!Core::UI || tutorialRuns()) return;
  // Opened directly with Show and not as a state, unlike the lobby's own settings button.
  if (Core::UI->settings) Core::UI->settings->Show();
}

}  // namespace volley
