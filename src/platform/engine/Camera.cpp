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

const Camera::View& Camera::view() const {
  const Transform& t = transform();
  if (!view_.made || t.changeCount() != view_.changes) {
    // A fresh world pose all the way up: only then does a parent's next change move the count.
    (void)t.localToWorldMatrix();
    view_.position = t.position();
    view_.right = t.right();
    view_.up = t.up();
    view_.forward = t.forward();
    view_.changes = t.changeCount();
    view_.made = true;
  }
  return view_;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const View& t = view();
  const glm::vec3 d = world - t.position;
  const float x = glm::dot(d, t.right);
  const float y = glm::dot(d, t.up);
  const float z = glm::dot(d, t.forward);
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
  const View& t = view();
  const glm::vec3 d = center - t.position;
  // The box in the camera's axes, grown by its radius so that a box touching the view counts.
  const float x = glm::dot(d, t.right);
  const float y = glm::dot(d, t.up);
  const float z = glm::dot(d, t.forward);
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

Camera::Answer Camera::SeesAll(const glm::vec3& near, float reach, float maxHalfSize) const {
  const View& t = view();
  const glm::vec3 d = near - t.position;
  const float x = glm::dot(d, t.right);
  const float y = glm::dot(d, t.up);
  const float z = glm::dot(d, t.forward);
  // Rounding of Sees' own sums, on coordinates of this size, stays far below this slack.
  const float slack = 1e-3f + 1e-4f * (std::abs(x) + std::abs(y) + std::abs(z) + reach);
  const float in = reach + slack;                                     // every centre is this close to `near`
  const float out = reach + maxHalfSize * 1.7321f * 1.0001f + slack;  // … plus Sees' radius, at most
  if (!(in >= 0.0f) || !(out >= 0.0f)) return Answer::Unsure;         // not a number
  float tanHalf = 0.0f;
  if (!orthographic) {
    if (!(fieldOfView == seesFov_)) {
      seesFov_ = fieldOfView;
      seesTan_ = std::tan(fieldOfView * 0.5f * 0.017453292f);
    }
    tanHalf = seesTan_;
    if (!(tanHalf >= 0.0f)) return Answer::Unsure;
  }
  const auto halfHeightAt = [&](float depth) {
    return orthographic ? orthographicSize : std::max(depth, nearClip) * tanHalf;
  };
  // Outside for every box: one of Sees' tests fails whatever the centre and radius.
  const float farHalfHeight = halfHeightAt(z + in);
  if (z + out < nearClip || z - out > farClip || std::abs(x) - out > farHalfHeight * aspect ||
      std::abs(y) - out > farHalfHeight)
    return Answer::No;
  // Inside for every box, even one of no size.
  const float nearHalfHeight = halfHeightAt(z - in);
  if (z - in >= nearClip && z + in <= farClip && std::abs(x) + in <= nearHalfHeight * aspect &&
      std::abs(y) + in <= nearHalfHeight && nearHalfHeight > 0.0f)
    return Answer::Yes;
  return Answer::Unsure;
}

}  // namespace volley::engine
