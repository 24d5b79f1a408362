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

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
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
