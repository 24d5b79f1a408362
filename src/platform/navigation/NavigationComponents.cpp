// NavigationComponents: scene-file factories of the navigation components, and scene gathering.
#include "platform/navigation/NavigationComponents.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"
#include "platform/navigation/NavBuildInput.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"

namespace volley::navigation {

namespace {

bool usable(const engine::Component& c) { return c.isActiveAndEnabled() && !c.gameObject().isDestroyed(); }

}  // namespace

void RegisterNavigationComponents() {
  engine::Templates::RegisterComponent(
      "NavMeshSurface", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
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
  engine::Templates::RegisterComponent(
      "NavMeshBuilder", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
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
  for (const NavMeshObstacle* o : NavMeshObstacle::Active())
    if (usable(*o)) o->collect(input);
}

bool NavMesh::BuildFromScene(engine::Engine& engine, const NavSettings& settings, std::string* error) {
  NavBuildInput input;
  GatherSceneNavInput(engine, input);
  return Build(input, settings, error);
}

}  // namespace volley::navigation
