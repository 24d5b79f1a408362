// LanguageButton: the language picker's button, clickable unless its language is current.
#include "services/LanguageButton.h"

#include <memory>

#include "core/Core.h"
#include "platform/engine/Log.h"

namespace volley {

void LanguageButton::start() { startRoutine(waitForService()); }

engine::Routine LanguageButton::waitForService() {
  co_await engine::WaitUntil{[] { return Core::Localization != nullptr; }};
  subscribedTo_ = Core::Localization;
  subscribedTo_->OnLanguageChanged.add(this, &LanguageButton::onLanguageChanged);

  if (!btn) btn = gameObject().getComponentRef<engine::Button>();
  if (engine::Button* button = btn.get()) {
    // The button may outlive this component: the handler holds it weakly.
    std::weak_ptr<engine::Component> self;
    for (const auto& c : gameObject().components())
      if (c.get() == this) self = c;
    button->addListener([self] {
      auto alive = self.lock();
      if (alive && Core::Localization) Core::Localization->SetLanguage(static_cast<LanguageButton*>(alive.get())->lang);
    });
  } else {
    engine::Log::error("No button component on object " + gameObject().name());
  }
  UpdateState();
}

void LanguageButton::onLanguageChanged() { UpdateState(); }

void LanguageButton::UpdateState() {
  engine::Button* button = btn.get();
  if (!button || !Core::Localization) return;
  button->interactable = lang != Core::Localization->currentLang;
}

void LanguageButton::onDestroy() {
  // Unsubscribed so that a language change never reaches a button that is gone.
  if (subscribedTo_ && Core::Localization == subscribedTo_)
    Core::Localization->OnLanguageChanged.remove(this, &LanguageButton::onLanguageChanged);
  subscribedTo_ = nullptr;
}

}  // namespace volley
