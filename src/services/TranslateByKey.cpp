// TranslateByKey: label text by key, refreshed on every language change.
#include "services/TranslateByKey.h"

#include "core/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Widgets.h"
#include "services/Localization.h"

namespace volley {

// Starts a routine that waits for Core::Localization, sets the label once and subscribes to
// language changes; onDestroy undoes the subscription.
void TranslateByKey::start() { startRoutine(waitForService()); }

engine::Routine TranslateByKey::waitForService() {
  co_await engine::WaitUntil{[] { return Core::Localization != nullptr; }};
  // The event reports only later changes, so the current language has to be applied here.
  Refresh();
  subscribedTo_ = Core::Localization;
  subscribedTo_->OnLanguageChanged.add(this, &TranslateByKey::onLanguageChanged);
}

void TranslateByKey::onLanguageChanged() { Refresh(); }

void TranslateByKey::Refresh() {
  t = gameObject().getComponent<engine::Text>();
  if (!t) {
    engine::Log::error("No text component on object " + gameObject().name());
    return;
  }
  if (Core::Localization) t->text = Core::Localization->Get(key);
}

void TranslateByKey::onDestroy() {
  t = nullptr;
  // The removal runs only while the registry still holds the same service, so a pointer to a
  // replaced one is not dereferenced.
  if (subscribedTo_ && Core::Localization == subscribedTo_)
    Core::Localization->OnLanguageChanged.remove(this, &TranslateByKey::onLanguageChanged);
  subscribedTo_ = nullptr;
}

}  // namespace volley
