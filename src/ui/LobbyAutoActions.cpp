// LobbyAutoActions: the subscriptions.
#include "ui/LobbyAutoActions.h"

#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "ui/UICore.h"

namespace volley {

// Watches the active scene's name and clears questsCalled when it changes. Init subscribes to the
// UI's state changes at most once while that UI lives, and onDestroy undoes it; the handler itself
// does nothing.
void LobbyAutoActions::Init() {
  if (Core::UI && !subscribedUI_.get()) {
    Core::UI->onStateChanged.add(this, &LobbyAutoActions::onStateChanged);
    subscribedUI_ = Core::UI->gameObject().getComponentRef<UICore>();
  }
  // Taking the current name here keeps the first update from treating the scene already loaded as
  // a change.
  if (auto* engine = engine::Engine::tryCurrent()) scene_ = engine->scenes().activeSceneName();
}

void LobbyAutoActions::onDestroy() {
  if (UICore* ui = subscribedUI_.get()) ui->onStateChanged.removeAll(this);
  subscribedUI_.reset();
}

void LobbyAutoActions::update() {
  auto* engine = engine::Engine::tryCurrent();
  if (!engine) return;
  const std::string& name = engine->scenes().activeSceneName();
  if (name == scene_) return;
  scene_ = name;
  questsCalled = false;
}

void LobbyAutoActions::onStateChanged(UIState /*state*/) {}

}  // namespace volley
