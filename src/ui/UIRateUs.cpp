// UIRateUs: when the prompt may ask, the stars, and where the answers go.
#include "ui/UIRateUs.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "services/Analytics.h"
#include "ui/UICore.h"
#include "ui/UIOutlets.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

using storage::PlayerPrefs;

// Decides when to ask for a rating, shows the prompt and handles its answer. Trigger checks level,
// running time, hours since the last showing and the stored five-star mark, then waits ShowDelay;
// the prompt appears only if the UI is then in one of the four menu states listed here. Show
// records version and time, SelectStar enables OK, and OnOk or OnClose reports to analytics and
// hides. The limits live in PlayerPrefs and so outlast a restart of the application.
bool promptState(UIState s) {
  return s == UIState::Lobby || s == UIState::Skins || s == UIState::Weapons || s == UIState::Equip;
}

}  // namespace

double UIRateUs::HoursSinceLastShow() {
  const std::string text = PlayerPrefs::IsOpen() ? PlayerPrefs::GetString(LastTimeKey, "0") : std::string("0");
  int64_t ticks = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // The whole text must be a non-negative number; "12x" or "-5" becomes 0, which gives a very long
  // time and lets the prompt through.
  if (ec != std::errc{} || end != text.data() + text.size() || ticks < 0) ticks = 0;
  const int64_t now = TimeManager::serverTime().ticks;
  // Infinity passes the 12-hour test, so a clock that was set back cannot block the prompt.
  if (ticks > now) return std::numeric_limits<double>::infinity();
  return static_cast<double>(now - ticks) / static_cast<double>(DateTime::TicksPerHour);
}

void UIRateUs::Init() {
  engine::GameObject& obj = gameObject();
  // The new version is not stored here but in Show, so this reset repeats at each Init until the
  // prompt has been shown in that version.
  if (PlayerPrefs::IsOpen() && PlayerPrefs::GetString(VersionKey, "") != engine::Application::version()) {
    PlayerPrefs::SetInt(GoodKey, 0);
    PlayerPrefs::SetString(LastTimeKey, "0");
  }
  // Set before the wired_ test, so a repeated Init connects the outlet again. The reference is
  // checked at each call because the screen may be gone by then.
  UIOutlets::TriggerRatePrompt = [self = obj.getComponentRef<UIRateUs>()](const std::string& why) {
    if (UIRateUs* r = self.get()) r->Trigger(why);
  };
  // A restart (the profile reset) runs the root's Init again on the same screens: wired once.
  if (wired_) return;
  wired_ = true;
  for (int i = 0; i < StarCount; ++i)
    stars[static_cast<size_t>(i)] = WireButton(obj, "panel/star" + std::to_string(i), [this, i] { SelectStar(i); });
  okBtn = WireButton(obj, "panel/btnOk", [this] { OnOk(); });
  WireButton(obj, "panel/btnClose", [this] { OnClose(); });
}

void UIRateUs::onDestroy() { UIOutlets::TriggerRatePrompt = nullptr; }

void UIRateUs::Trigger(const std::string& why) {
  if (!Core::Player || Core::Player->NewBalance().lv < MinLevel) return;
  const double hours = HoursSinceLastShow();
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", hours);
  engine::Log::info(std::string("Trigger rate us ") + text);
  if (!PlayerPrefs::IsOpen() || PlayerPrefs::GetInt(GoodKey, 0) == 1) return;
  // Exactly 12 hours is still too soon. While a request is pending a further trigger is ignored
  // and the first reason stays.
  if (engine::Time::timeAsDouble() <= MinRunSeconds || hours <= MinHoursBetween || rateusRequested) return;
  rateusRequested = true;
  reason = why;
  Core::WaitBefore(ShowDelay, [self = gameObject().getComponentRef<UIRateUs>()] {
    UIRateUs* r = self.get();
    if (!r) return;
    // Cleared whether or not the prompt appears; otherwise one dropped prompt would block all
    // later triggers.
    r->rateusRequested = false;
    // A prompt that comes due in a match (or any other state) is dropped; the next trigger may
    // schedule it again.
    if (Core::UI && promptState(Core::UI->state)) r->Show();
  });
}

void UIRateUs::Show() {
  if (Active) return;
  // Recorded at the showing, not at the answer, so a prompt that is merely closed also starts the
  // 12-hour wait.
  if (PlayerPrefs::IsOpen()) {
    PlayerPrefs::SetString(VersionKey, engine::Application::version());
    PlayerPrefs::SetString(LastTimeKey, std::to_string(TimeManager::serverTime().ticks));
  }
  engine::Log::info("Show rate us");
  selectedRating = 0;
  // No index is <= -1, so all stars are unlit.
  paintStars(-1);
  // Rating 0 is also the index of the first star; the disabled button is what keeps an unmade
  // choice from being sent.
  if (okBtn) okBtn->interactable = false;
  UIBase::Show();
}

void UIRateUs::paintStars(int lit) {
  for (int i = 0; i < StarCount; ++i)
    if (engine::Button* b = stars[static_cast<size_t>(i)])
      if (auto* icon = WidgetAt<engine::Image>(b->gameObject(), "icon"))
        icon->color = i <= lit ? starOnColor : starOffColor;
}

void UIRateUs::SelectStar(int index) {
  if (index < 0 || index >= StarCount) return;
  selectedRating = index;
  paintStars(index);
  if (okBtn) okBtn->interactable = true;
}

void UIRateUs::OnOk() {
  // Index 4 is the fifth star. The mark stored below stops Trigger until Init meets another
  // version.
  if (selectedRating == StarCount - 1) {
    if (Core::GameSettings) engine::Application::OpenURL(Core::GameSettings->AppStoreLink());
    if (PlayerPrefs::IsOpen()) PlayerPrefs::SetInt(GoodKey, 1);
  }
  if (Core::Analytics) Core::Analytics->RateUs(reason, selectedRating);
  Hide();
}

void UIRateUs::OnClose() {
  if (Core::Analytics) Core::Analytics->RateUs(reason, 0);
  Hide();
}

}  // namespace volley
