// TranslateByKey: keeps a static label's text in the current language.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace volley::engine {
class Text;
}

namespace volley {

class Localization;

// Waits for the localization service, then sets the engine::Text on its own object to Get(key)
// and again after every language change. An object without a text is logged and left alone.
class TranslateByKey : public engine::Component {
 public:
  std::string key;
  // The label's text, taken anew from the object before each use; not kept past the frame.
  engine::Text* t = nullptr;

  // Sets the text from the current language now.
  void Refresh();

  void start() override;
  void onDestroy() override;

 private:
  engine::Routine waitForService();
  void onLanguageChanged();

  Localization* subscribedTo_ = nullptr;  // compared with Core::Localization only, never followed
};

}  // namespace volley
