// LookAtCamera: the turn.
#include "ui/LookAtCamera.h"

#include "core/GlobalEvents.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace volley {

// Turns the object by the camera's direction, not its position, so objects anywhere on the screen
// face the same way. Turn runs from the late-frame event while the component is enabled.
engine::Camera* LookAtCamera::MainCamera() {
  const auto& all = engine::Camera::AllCameras();
  for (engine::Camera* c : all)
    if (c->gameObject().compareTag("MainCamera")) return c;
  return all.empty() ? nullptr : all.front();
}

void LookAtCamera::Turn() {
  cam = MainCamera();
  if (!cam) return;
  const glm::vec3 away = -cam->transform().forward();
  // The point to look at is the object's own position moved by `away`: a camera forward of (0, 0,
  // 1) turns the object to (0, 0, -1).
  transform().lookAt(transform().position() + away, cam->transform().up());
  cam = nullptr;
}

void LookAtCamera::onEnable() { GlobalEvents::onLateFrame.add(this, &LookAtCamera::Turn); }
void LookAtCamera::onDisable() { GlobalEvents::onLateFrame.remove(this, &LookAtCamera::Turn); }

}  // namespace volley
