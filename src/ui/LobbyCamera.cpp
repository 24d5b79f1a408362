// LobbyCamera: the turn.
#include "ui/LobbyCamera.h"

#include "platform/engine/Engine.h"

namespace volley {

// Looks the target up by name only while the held reference reads as none; with no target found,
// the camera keeps its rotation.
void LobbyCamera::lateUpdate() {
  if (!target.get() && !targetName.empty())
    if (auto* engine = engine::Engine::tryCurrent())
      if (engine::GameObject* found = engine->find(targetName)) target = found->ref();
  if (engine::GameObject* t = target.get()) transform().lookAt(t->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace volley
