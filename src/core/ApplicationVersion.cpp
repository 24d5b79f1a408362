// ApplicationVersion: the version label.
#include "core/ApplicationVersion.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Widgets.h"

namespace volley {

// Writes the version label once, at awake, reusing the object's Text or adding one first so there
// is always a target.
void ApplicationVersion::awake() {
  engine::Text* text = gameObject().getComponent<engine::Text>();
  if (!text) text = &gameObject().addComponent<engine::Text>();
  text->text = "Version " + engine::Application::version();
}

}  // namespace volley
