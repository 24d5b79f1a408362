// LookAtCamera: keeps an object (a floating label, an icon) turned towards the main camera.
#pragma once

#include "platform/engine/Component.h"

namespace volley::engine {
class Camera;
}

namespace volley {

// While enabled, after every frame's updates (GlobalEvents::onLateFrame) the object's forward
// becomes the opposite of the main camera's forward. The main camera is the first enabled camera
// tagged "MainCamera", else the first enabled camera; none: the object keeps its rotation.
class LookAtCamera : public engine::Component {
 public:
  engine::Camera* cam = nullptr;  // looked up each time; not kept past the frame

  static engine::Camera* MainCamera();
  void Turn();

  void onEnable() override;
  void onDisable() override;
};

}  // namespace volley
