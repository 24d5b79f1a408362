// NavigationComponents: scene-file factories of the navigation components, and gathering a scene's
// floors and obstacles (navigation components and the map's static colliders).
#include "platform/navigation/NavigationComponents.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavBuildInput.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"

namespace volley::navigation {

namespace {

bool usable(const engine::Component& c) { return c.isActiveAndEnabled() && !c.gameObject().isDestroyed(); }

// A solid collider with no body on a layer that stops fighters: a wall or prop of the map.
bool isStaticMapObstacle(const physics::Collider& c, int obstacles, int playerObstacles) {
  if (!usable(c) || c.isTrigger() || c.attachedRigidbody()) return false;
  const int layer = c.gameObject().layer();
  return layer == obstacles || layer == playerObstacles;
}

// The collider's shape in world space as fighters meet it: a box turned with its object about y
// (a tilt is ignored, as the ground plane ignores it), a sphere or capsule as an upright cylinder.
void collectCollider(const physics::Collider& c, NavBuildInput& input) {
  const engine::Transform& t = c.transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  const glm::vec3 middle = t.transformPoint(c.center());
  switch (c.shape()) {
    case physics::ColliderShape::Box: {
      const auto& box = static_cast<const physics::BoxCollider&>(c);
      // The box's own x axis seen from above gives its yaw, even when the object is tilted.
      const glm::vec3 axis = t.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
      NavBox b;
      b.center = middle;
      b.halfExtents = box.size() * scale * 0.5f;
      b.yawDegrees =
          (std::fabs(axis.x) < 1e-12f && std::fabs(axis.z) < 1e-12f) ? 0.0f : glm::degrees(std::atan2(-axis.z, axis.x));
      input.obstacleBoxes.push_back(b);
      return;
    }
    case physics::ColliderShape::Sphere: {
      const auto& sphere = static_cast<const physics::SphereCollider&>(c);
      NavCylinder cyl;
      cyl.radius = sphere.radius() * std::max({scale.x, scale.y, scale.z});
      cyl.height = cyl.radius * 2.0f;
      cyl.base = middle - glm::vec3(0.0f, cyl.radius, 0.0f);
      input.obstacleCylinders.push_back(cyl);
      return;
    }
    case physics::ColliderShape::Capsule: {
      const auto& capsule = static_cast<const physics::CapsuleCollider&>(c);
      NavCylinder cyl;
      cyl.radius = capsule.radius() * std::max(scale.x, scale.z);
      // A capsule is never shorter than its two end caps.
      cyl.height = std::max(capsule.height() * scale.y, cyl.radius * 2.0f);
      cyl.base = middle - glm::vec3(0.0f, cyl.height * 0.5f, 0.0f);
      input.obstacleCylinders.push_back(cyl);
      return;
    }
  }
}

}  // namespace

void RegisterNavigationComponents() {
  engine::Templates::RegisterComponent("NavMeshSurface",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         auto& s = obj.addComponent<NavMeshSurface>();
                                         s.hasSize = p.has("size");
                                         s.size = p.getVec3("size", glm::vec3(1.0f));
                                         s.center = p.getVec3("center");
                                         return s;
                                       });
  engine::Templates::RegisterComponent(
      "NavMeshObstacle", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
        auto& o = obj.addComponent<NavMeshObstacle>();
        const std::string shape = p.getString("shape");
        if (shape == "Cylinder" || shape == "Capsule" || (shape.empty() && p.has("radius"))) {
          o.shape = NavObstacleShape::Cylinder;
        } else if (!shape.empty() && shape != "Box") {
          engine::Log::warning("NavMeshObstacle: unknown shape " + shape + " on object " + obj.name());
        }
        o.size = p.getVec3("size", glm::vec3(1.0f));
        o.center = p.getVec3("center");
        o.radius = p.getFloat("radius", 0.5f);
        o.height = p.getFloat("height", 2.0f);
        return o;
      });
  engine::Templates::RegisterComponent("NavMeshBuilder",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         auto& b = obj.addComponent<NavMeshBuilder>();
                                         NavSettings& s = b.settings;
                                         s.agentRadius = p.getFloat("agentRadius", s.agentRadius);
                                         s.agentHeight = p.getFloat("agentHeight", s.agentHeight);
                                         s.agentMaxClimb = p.getFloat("agentMaxClimb", s.agentMaxClimb);
                                         s.agentMaxSlope = p.getFloat("agentMaxSlope", s.agentMaxSlope);
                                         s.cellSize = p.getFloat("cellSize", s.cellSize);
                                         s.cellHeight = p.getFloat("cellHeight", s.cellHeight);
                                         return b;
                                       });
}

void GatherSceneNavInput(engine::Engine& /*engine*/, NavBuildInput& input) {
  for (const NavMeshSurface* s : NavMeshSurface::Active())
    if (usable(*s)) input.floors.push_back(s->box());
  std::vector<const engine::GameObject*> marked;  // objects whose NavMeshObstacle speaks for them
  for (const NavMeshObstacle* o : NavMeshObstacle::Active())
    if (usable(*o)) {
      o->collect(input);
      marked.push_back(&o->gameObject());
    }
  // Unnamed layers (no physics installed) are -1, which no object sits on.
  const int obstacles = engine::Layers::NameToLayer("Obstacles");
  const int playerObstacles = engine::Layers::NameToLayer("PlayerObstacles");
  for (const physics::Collider* c : physics::Collider::Enabled()) {
    if (!isStaticMapObstacle(*c, obstacles, playerObstacles)) continue;
    if (std::find(marked.begin(), marked.end(), &c->gameObject()) != marked.end()) continue;
    collectCollider(*c, input);
  }
}

bool NavMesh::BuildFromScene(engine::Engine& engine, const NavSettings& settings, std::string* error) {
  NavBuildInput input;
  GatherSceneNavInput(engine, input);
  return Build(input, settings, error);
}

}  // namespace volley::navigation
