// Camera: a view of the scene; headless it answers which boxes it sees.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace volley::engine {

// Looks along its transform's forward. Orthographic: sees ± orthographicSize up and
// ± orthographicSize × aspect across; perspective: the frustum of fieldOfView (vertical, degrees).
class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  float aspect = 16.0f / 9.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  // Where a world point lands: x and y 0 … 1 across the view (origin bottom-left), z its depth
  // along the camera's forward (negative behind the camera).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

  // The box (world centre, half size) overlaps the view.
  bool Sees(const glm::vec3& center, const glm::vec3& extents) const;
  // What Sees answers for every box whose centre lies within `reach` of `near` and whose
  // half size is vec3(r) with 0 ≤ r ≤ maxHalfSize: Yes or No when that is certain for them all
  // (with room for rounding), Unsure otherwise. Lets a caller skip working out the exact box.
  enum class Answer { No, Yes, Unsure };
  Answer SeesAll(const glm::vec3& near, float reach, float maxHalfSize) const;

  // The enabled cameras on active objects, in the order they were enabled.
  static const std::vector<Camera*>& AllCameras();

  void onEnable() override;
  void onDisable() override;

 private:
  // The camera's world position and axes, read again only when its transform's change count
  // moved: labels, visibility tests and bullets all ask many times a frame.
  struct View {
    uint32_t changes = 0;
    bool made = false;
    glm::vec3 position{0.0f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  };
  const View& view() const;
  mutable View view_;
  // The tangent of half the field of view as each query writes it, made again only when
  // fieldOfView changes: the visibility tests of every fighter and weapon ask each frame.
  mutable float seesFov_ = std::numeric_limits<float>::quiet_NaN();
  mutable float seesTan_ = 0.0f;
  mutable float viewportFov_ = std::numeric_limits<float>::quiet_NaN();
  mutable float viewportTan_ = 0.0f;
};

}  // namespace volley::engine
