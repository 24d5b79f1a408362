#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/Transform.h"

namespace volley::engine {

namespace {
std::vector<Camera*>& cameras() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

const std::vector<Camera*>& Camera::AllCameras() { return cameras(); }

void Camera::onEnable() {
  auto& list = cameras();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::onDisable() {
  auto& list = cameras();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const Transform& t = transform();
  const glm::vec3 d = world - t.position();
  const float x = glm::dot(d, t.right());
  const float y = glm::dot(d, t.up());
  const float z = glm::dot(d, t.forward());
  float halfH = orthographicSize;
  if (!orthographic) {
    // A point on the camera plane has no projection; it lands at the centre.
    if (std::abs(z) < 1e-6f) return {0.5f, 0.5f, z};
    if (!(fieldOfView == viewportFov_)) {
      viewportFov_ = fieldOfView;
      viewportTan_ = std::tan(glm::radians(fieldOfView) * 0.5f);
    }
    halfH = std::abs(z) * viewportTan_;
  }
  const float halfW = halfH * aspect;
  if (halfH <= 0.0f || halfW <= 0.0f) return {0.5f, 0.5f, z};
  return {0.5f + 0.5f * x / halfW, 0.5f + 0.5f * y / halfH, z};
}

bool Camera::Sees(const glm::vec3& center, const glm::vec3& extents) const {
  const Transform& t = transform();
  const glm::vec3 d = center - t.position();
  // The box in the camera's axes, grown by its radius so that a box touching the view counts.
  const float x = glm::dot(d, t.right());
  const float y = glm::dot(d, t.up());
  const float z = glm::dot(d, t.forward());
  const float r = glm::length(extents);
  if (z + r < nearClip || z - r > farClip) return false;
  float halfHeight = orthographicSize;
  if (!orthographic) {
    if (!(fieldOfView == seesFov_)) {
      seesFov_ = fieldOfView;
      seesTan_ = std::tan(fieldOfView * 0.5f * 0.017453292f);
    }
    halfHeight = std::max(z, nearClip) * seesTan_;
  }
  const float halfWidth = halfHeight * aspect;
  return std::abs(x) <= halfWidth + r && std::abs(y) <= halfHeight + r;
}

}  // namespace volley::engine
