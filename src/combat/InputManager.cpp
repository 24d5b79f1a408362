// InputManager: the axes, the fire flag and the per-frame read of the fire button.
#include "combat/InputManager.h"

#include <map>
#include <string>

#include "catalogues/ControlSettings.h"
#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "platform/engine/Input.h"

namespace volley {

namespace {

using AxisMap = std::map<std::string, glm::vec2, std::less<>>;

AxisMap makeAxes() {
  AxisMap axes;
  axes.emplace(std::string(InputManager::MoveAxisName), glm::vec2(0.0f));
  axes.emplace(std::string(InputManager::RotationAxisName), glm::vec2(0.0f));
  return axes;
}

// Made on first use, so a control that writes before the hub object exists is served.
AxisMap& axises() {
  static AxisMap axes = makeAxes();
  return axes;
}

}  // namespace

std::function<bool()> InputManager::GameInputAvailable;
bool InputManager::Fire = false;
float InputManager::inputMoveClamp = ControlSettings{}.inputMoveClamp;
bool InputManager::keyboardInput = true;

bool InputManager::IsGameInputAvailable() { return !GameInputAvailable || GameInputAvailable(); }

glm::vec2 InputManager::Move() { return ReadAxis(MoveAxisName); }
glm::vec2 InputManager::Rotation() { return ReadAxis(RotationAxisName); }

glm::vec2 InputManager::ReadAxis(std::string_view axis) {
  const AxisMap& axes = axises();
  auto it = axes.find(axis);
  return it == axes.end() ? glm::vec2(0.0f) : it->second;
}

void InputManager::WriteAxis(std::string_view axis, glm::vec2 value) {
  AxisMap& axes = axises();
  auto it = axes.find(axis);
  if (it != axes.end())
    it->second = value;
  else
    axes.emplace(std::string(axis), value);
}

void InputManager::ResetForTests() {
  axises() = makeAxes();
  GameInputAvailable = nullptr;
  Fire = false;
  inputMoveClamp = ControlSettings{}.inputMoveClamp;
  keyboardInput = true;
}

void InputManager::onEnable() { GlobalEvents::onUpdateDelta.add(this, &InputManager::onUpdateDelta); }

void InputManager::start() {
  // Without a loaded settings catalogue the default stays.
  if (Core::GameSettings) inputMoveClamp = Core::GameSettings->Control.inputMoveClamp;
}

void InputManager::onDisable() { GlobalEvents::onUpdateDelta.remove(this, &InputManager::onUpdateDelta); }

void InputManager::onUpdateDelta(float /*deltaTime*/) { Fire = engine::Input::GetButton(FireButtonName); }

}  // namespace volley
