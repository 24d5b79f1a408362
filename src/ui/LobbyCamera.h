// LobbyCamera: the lobby's camera, turned each frame to look at its target with the world's up.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley {

// `targetName` names an object of the scene (the lobby fighter's "CameraTarget"); it is looked
// up again while missing, so a target that comes later (a pooled skin model) is found then.
class LobbyCamera : public engine::Component {
 public:
  std::string targetName;
  engine::ObjectRef target;

  void lateUpdate() override;
};

}  // namespace volley
