// CharCamera: the match camera rig that follows the player's fighter.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class Camera;
class Transform;
}  // namespace volley::engine

namespace volley {

class Character;

// One per match scene: root (moved onto the target), "Pivot" (first child, the viewing angle),
// the camera (the pivot's first child). The static operations act on the current instance and do
// nothing without one.
class CharCamera : public engine::Component {
 public:
  // How fast the orthographic size moves towards the wanted one (units per second).
  static constexpr float SizeSpeed = 0.05f;

  static CharCamera* instance;

  engine::Ref<Character> target;  // the fighter followed; none stops following
  engine::Transform* t = nullptr;
  engine::Transform* pivot = nullptr;
  engine::Transform* cameraT = nullptr;
  engine::Camera* cam = nullptr;
  float targetCamSize = 9.0f;
  float defailtCamSize = 9.0f;  // the normal orthographic size (scene setting)

  static void SetCharacter(Character* character);
  // The wanted size for a fighter of `scale`: 1 is the normal size.
  static void SetScale(float scale);

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onUpdateDelta(float dt);

 private:
  bool subscribed_ = false;
};

}  // namespace volley
