// LanguageButton: one button of the language picker; picks its language when clicked.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "services/Localization.h"

namespace volley {

// Waits for the localization service, then sets its language on click. The button of the current
// language is not clickable; every other one is.
class LanguageButton : public engine::Component {
 public:
  PseudoLanguage lang = PseudoLanguage::English;
  // The engine::Button on this object, taken at start unless set before.
  engine::Ref<engine::Button> btn;

  // Clickable exactly when `lang` is not the current language.
  void UpdateState();

  void start() override;
  void onDestroy() override;

 private:
  engine::Routine waitForService();
  void onLanguageChanged();

  Localization* subscribedTo_ = nullptr;  // compared with Core::Localization only, never followed
};

}  // namespace volley
