// UISettings: the toggles, the slider, the privacy screen and the reset behind a gesture.
#include "ui/UISettings.h"

#include "core/Core.h"
#include "core/LocalSettings.h"
#include "core/ScenesLoader.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Widgets.h"
#include "platform/services/BackendHttp.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/Localization.h"
#include "ui/UICore.h"
#include "ui/UIPopupConfirm.h"
#include "ui/UIWidgets.h"

namespace volley {

// Ties the settings controls to the stored device settings in both directions. Init finds the
// controls, adds the listeners, fills the controls through readSettings and then applies the
// stored frame rate and sound. After that a change by the player runs an On... handler, which
// writes to Core::LocalSettings, or to the device preferences for the server address. Each opening
// reads the stored values again, and update watches for a language change and for the reset
// gesture while the screen is open.
void UISettings::Init() {
  // A restart (the profile reset) runs the root's Init again on the same screens: wired once.
  if (wired_) return;
  wired_ = true;
  engine::GameObject& obj = gameObject();
  fpsToggle = WidgetAt<engine::Toggle>(obj, "fpsToggle");
  soundToggle = WidgetAt<engine::Toggle>(obj, "soundToggle");
  sensSlider = WidgetAt<engine::Slider>(obj, "sensSlider");
  resetBtn = engine::WidgetTree::Find(obj, "btnReset");
  if (fpsToggle) fpsToggle->addListener([this](bool on) { OnFps(on); });
  if (soundToggle) soundToggle->addListener([this](bool on) { OnSound(on); });
  if (sensSlider) sensSlider->addListener([this](float v) { OnSens(v); });
  WireButton(obj, "btnReset", [this] { OnReset(); });
  backendField_ = WidgetAt<engine::InputField>(obj, "server/field");
  backendText_ = WidgetAt<engine::Text>(obj, "server/field");
  backendInvalid_ = engine::WidgetTree::Find(obj, "server/invalid");
  if (backendField_) {
    backendField_->characterLimit = MaxBackendUrlBytes;
    backendField_->addEndEditListener([this](const std::string& edited) { OnBackendUrl(edited); });
  }
  WireButton(obj, "btnPrivacy", [] {
    if (Core::UI && Core::UI->gdpr) Core::UI->gdpr->Show();
  });
  // No purchases to restore in this build: the restore button stays hidden.
  SetShown(engine::WidgetTree::Find(obj, "btnRestore"), false);
  SetShown(resetBtn, false);
  readSettings();
  // Applied once: the settings' own setters set the frame rate and tell the audio.
  if (LocalSettings* s = Core::LocalSettings) {
    s->SetFPS60(s->FPS60());
    s->SetSound(s->Sound());
  }
}

// Active is read before UIBase::Show changes it. Only a real opening reads the settings, so a
// second Show on an open screen does not overwrite an address being typed.
void UISettings::Show() {
  const bool wasActive = Active;
  UIBase::Show();
  if (!wasActive) readSettings();
}

// Fills the controls without notifying their listeners, since a notice would run OnFps, OnSound or
// OnSens and write the value straight back. The listeners also do the colouring, so colourToggle
// has to be called by hand here.
void UISettings::readSettings() {
  const LocalSettings* s = Core::LocalSettings;
  const bool fps = s ? s->FPS60() : true;
  const bool sound = s ? s->Sound() : true;
  if (fpsToggle) fpsToggle->setIsOnWithoutNotify(fps);
  if (soundToggle) soundToggle->setIsOnWithoutNotify(sound);
  colourToggle(fpsToggle, fps);
  colourToggle(soundToggle, sound);
  if (sensSlider) sensSlider->setValueWithoutNotify(s ? s->Sens() : LocalSettings::kDefaultSens);
  SetShown(backendInvalid_, false);
  showBackendUrl();
}

void UISettings::showBackendUrl() {
  const std::string url =
      storage::PlayerPrefs::IsOpen() ? storage::PlayerPrefs::GetString(BackendUrlPreference, "") : std::string();
  if (backendField_) backendField_->text = url;
  SetText(backendText_, url.empty() ? Tr("server_offline") : url);
  // Remembers which language the text was made in, so that update rebuilds it once per change; -1
  // stands for no localization.
  shownLanguage_ = Core::Localization ? static_cast<int>(Core::Localization->currentLang) : -1;
}

// Trims first, then checks, then stores. Whitespace goes from both ends and slashes only from the
// back, in any mix: "/ " loses the space, then the slash, and ends up empty, which counts as valid
// and deletes the preference.
void UISettings::OnBackendUrl(const std::string& edited) {
  std::string url = edited;
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!url.empty() && space(url.front())) url.erase(url.begin());
  while (!url.empty() && (space(url.back()) || url.back() == '/')) url.pop_back();
  const bool valid = url.empty() || services::HttpBackend::ValidBaseUrl(url);
  SetShown(backendInvalid_, !valid);
  if (valid && storage::PlayerPrefs::IsOpen()) {
    if (url.empty())
      storage::PlayerPrefs::DeleteKey(BackendUrlPreference);
    else
      storage::PlayerPrefs::SetString(BackendUrlPreference, url);
    engine::Log::info("Settings: the backend at next start is " + (url.empty() ? std::string("this device") : url));
  }
  // Runs for a refused entry too: the field goes back to the kept address while the invalid mark
  // stays on.
  showBackendUrl();
}

// The two labels swap colours, so the highlighted one names the current state: with on false,
// "offLabel" gets toggleOnColor.
void UISettings::colourToggle(engine::Toggle* toggle, bool on) {
  if (!toggle) return;
  engine::GameObject& t = toggle->gameObject();
  if (auto* text = WidgetAt<engine::Text>(t, "onLabel")) text->color = on ? toggleOnColor : toggleOffColor;
  if (auto* text = WidgetAt<engine::Text>(t, "offLabel")) text->color = on ? toggleOffColor : toggleOnColor;
  SetShown(engine::WidgetTree::Find(t, "on"), on);
}

void UISettings::OnFps(bool on) {
  colourToggle(fpsToggle, on);
  if (Core::LocalSettings) Core::LocalSettings->SetFPS60(on);
}

void UISettings::OnSound(bool on) {
  colourToggle(soundToggle, on);
  if (Core::LocalSettings) Core::LocalSettings->SetSound(on);
}

void UISettings::OnSens(float value) {
  if (!Core::LocalSettings) return;
  Core::LocalSettings->SetSens(value);
  // The slider shows what was kept (the settings clamp it).
  if (sensSlider) sensSlider->setValueWithoutNotify(Core::LocalSettings->Sens());
}

void UISettings::OnReset() {
  // Captures nothing and looks up Core only when it runs, so the popup can keep it without
  // depending on this screen.
  auto wipe = [] {
    if (!Core::Loader) {
      engine::Log::warning("UISettings: no scene loader to reset the profile with");
      return;
    }
    // The loading screen is entered before the scene change is asked for.
    if (Core::UI) Core::UI->SetState(UIState::Loading);
    Core::Loader->LoadScene("Reset", {});
  };
  UIPopupConfirm* confirm = Core::UI ? Core::UI->confirm : nullptr;
  if (!confirm) {
    // Never wipe without the question: with no popup to ask it, nothing happens.
    engine::Log::warning("UISettings: no confirmation popup; the reset is not started");
    return;
  }
  confirm->Confirm(Tr("reset_confirm"), wipe);
}

void UISettings::update() {
  if (!Active) return;
  // A language chosen here: the offline text follows it.
  if (Core::Localization && static_cast<int>(Core::Localization->currentLang) != shownLanguage_) showBackendUrl();
  waitTime += engine::Time::deltaTime();
  if (waitTime < ResetCheckPeriod) return;
  // Starts again from zero and drops any excess: a check at 2.3 seconds does not bring the next
  // one forward by 0.3.
  waitTime = 0.0f;
  // Only the touches at the moment of the check count, and there must be exactly five. Each
  // matching check flips the button, so fingers held through two checks show it and hide it again.
  if (engine::Input::touchCount() == ResetFingers && resetBtn) SetShown(resetBtn, !resetBtn->activeSelf());
}

}  // namespace volley
