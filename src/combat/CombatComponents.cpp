// CombatComponents: the scene-file factories of the combat components.
#include "combat/CombatComponents.h"

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "combat/InputManager.h"
#include "combat/Joystick.h"
#include "combat/MoveArea.h"
#include "combat/PickupComponents.h"
#include "combat/WeaponComponents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"

namespace volley {

namespace {

// An [x, y] member; anything else keeps `fallback` (a present but malformed member is logged).
glm::vec2 getVec2(const engine::Params& p, std::string_view key, glm::vec2 fallback, const engine::GameObject& obj) {
  // A missing key returns here without a log entry, so a scene file may leave out any member it
  // does not want to change.
  if (!p.has(key)) return fallback;
  const std::vector<float> v = p.getFloats(key);
  // Exactly two numbers pass: [0, 0, 1] is logged and gives the fallback, which also keeps v[0]
  // and v[1] below within range.
  if (v.size() != 2) {
    engine::Log::warning("Input control: " + std::string(key) + " is not [x, y] on object " + obj.name());
    return fallback;
  }
  return {v[0], v[1]};
}

}  // namespace

// Each factory adds its component, then overwrites fields from the scene settings. A field's
// current value is passed as its own fallback, so the defaults live only in the component headers.
void RegisterCombatComponents() {
  RegisterWeaponComponents();
  RegisterPickupComponents();
  engine::Templates::RegisterComponent("InputManager",
                                       [](engine::GameObject& obj, const engine::Params&) -> engine::Component& {
                                         return obj.addComponent<InputManager>();
                                       });
  engine::Templates::RegisterComponent(
      "Joystick", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
        auto& stick = obj.addComponent<Joystick>();
        stick.anchorMin = getVec2(p, "anchorMin", stick.anchorMin, obj);
        stick.anchorMax = getVec2(p, "anchorMax", stick.anchorMax, obj);
        // Read after both anchors because its fallback is their midpoint: anchors [0, 0] and [0.5,
        // 1] give (0.25, 0.5), not the member default (0.5, 0.5).
        stick.center = getVec2(p, "center", (stick.anchorMin + stick.anchorMax) * 0.5f, obj);
        stick.joystickRadius = p.getFloat("joystickRadius", stick.joystickRadius);
        stick.axisName = p.getString("axisName", stick.axisName);
        stick.senseFactor = p.getFloat("senseFactor", stick.senseFactor);
        // Only the name is stored here; Joystick::onEnable looks up the child and fills the
        // `handler` reference.
        stick.handlerName = p.getString("handler");
        return stick;
      });
  engine::Templates::RegisterComponent(
      "MoveArea", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
        auto& area = obj.addComponent<MoveArea>();
        area.anchorMin = getVec2(p, "anchorMin", area.anchorMin, obj);
        area.anchorMax = getVec2(p, "anchorMax", area.anchorMax, obj);
        area.axisName = p.getString("axisName", area.axisName);
        area.senseFactor = p.getFloat("senseFactor", area.senseFactor);
        area.accumulate = p.getBool("accumulate", area.accumulate);
        // Together with accumulate, a still finger writes zero to the axis while the area keeps
        // its stored sum for the next movement.
        area.resetWhenZeroInput = p.getBool("resetWhenZeroInput", area.resetWhenZeroInput);
        return area;
      });
}

}  // namespace volley
