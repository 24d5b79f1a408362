// ServicesComponents: scene-file factories of the platform-service components.
#include "services/ServicesComponents.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"
#include "services/LanguageButton.h"
#include "services/Localization.h"
#include "services/TranslateByKey.h"

namespace volley {

// Registers two factories that each add a component to the given object, fill it from the scene
// settings and return it.
void RegisterServicesComponents() {
  engine::Templates::RegisterComponent(
      "TranslateByKey", [](engine::GameObject& obj, const engine::Params& settings) -> engine::Component& {
        auto& label = obj.addComponent<TranslateByKey>();
        label.key = settings.getString("key");
        return label;
      });
  engine::Templates::RegisterComponent(
      "LanguageButton", [](engine::GameObject& obj, const engine::Params& settings) -> engine::Component& {
        auto& button = obj.addComponent<LanguageButton>();
        const std::string name = settings.getString("lang");
        // An empty name selects the numeric form: 8 gives German, and a missing number gives
        // English.
        if (name.empty()) {
          button.lang = static_cast<PseudoLanguage>(settings.getInt("lang", static_cast<int>(PseudoLanguage::English)));
        } else if (!Localization::ParseLanguageName(name, button.lang)) {
          // ParseLanguageName leaves its output untouched on failure, so the button keeps the
          // language it was constructed with and is still returned, with the warning naming the
          // object to correct.
          engine::Log::warning("LanguageButton: unknown language " + name + " on object " + obj.name());
        }
        return button;
      });
}

}  // namespace volley
