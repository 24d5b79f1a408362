#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace volley::engine {

glm::vec3 Renderer::worldCenter() const { return transform().transformPoint(boundsCenter); }

glm::vec3 Renderer::worldExtents() const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  // A turned box is covered by the sphere around it: the largest half-diagonal on every axis.
  const float r = glm::length(boundsExtents * s);
  return glm::vec3(r);
}

namespace {
float maxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  // First from the root's position and the local poses alone: the box's centre lies within
  // `reach` of the root, its size below `size`. Most objects are plainly in or out of every
  // view, and for them the world matrices of the chain need not be made again.
  const Transform* root = &transform();
  float reach = glm::length(boundsCenter);
  float scale = 1.0f;
  for (; root->parent(); root = root->parent()) {
    const float s = maxAbs(root->localScale());
    reach = glm::length(root->localPosition()) + s * reach;
    scale *= s;
  }
  {
    const float s = maxAbs(root->localScale());
    reach *= s;
    scale *= s;
  }
  // Rotations keep lengths; lossyScale is the product of the local scales, each at most `s`.
  const float size = glm::length(boundsExtents) * scale * 1.0001f;
  bool unsure = false;
  for (const Camera* cam : Camera::AllCameras()) {
    const Camera::Answer a = cam->SeesAll(root->localPosition(), reach * 1.0001f, size);
    if (a == Camera::Answer::Yes) return true;
    if (a == Camera::Answer::Unsure) unsure = true;
  }
  if (!unsure) return false;
  const glm::vec3 c = worldCenter();
  const glm::vec3 e = worldExtents();
  for (const Camera* cam : Camera::AllCameras())
    if (cam->Sees(c, e)) return true;
  return false;
}

void MeshRenderer::fitBoundsToParts() {
  if (parts.empty()) return;
  glm::vec3 lo(INFINITY), hi(-INFINITY);
  for (const MeshPart& p : parts) {
    const bool turned = p.rotation != glm::vec3(0.0f);
    const glm::vec3 half = turned ? glm::vec3(glm::length(p.size) * 0.5f) : p.size * 0.5f;
    lo = glm::min(lo, p.position - half);
    hi = glm::max(hi, p.position + half);
  }
  boundsCenter = (lo + hi) * 0.5f;
  boundsExtents = (hi - lo) * 0.5f;
}

}  // namespace volley::engine
