/*
 * Tests positions against the ring on the ground plane, ignoring height, and fills the reload
 * indicator when a mode is created.
 */
#include "match/GameModeBase.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "match/MatchServices.h"

namespace volley {

bool RingArea::IsOutside(const glm::vec3& position) const {
  const glm::vec2 d(position.x - center.x, position.z - center.z);
  return glm::length(d) >= radius;
}

void GameModeBase::OnCreate() { MatchServices::SetReloadProgress(1.0f); }

}  // namespace volley
