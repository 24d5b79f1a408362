// SceneLookup: the children-then-scene search of named settings.
#include "match/SceneLookup.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace volley {

namespace {

engine::GameObject* findBelow(const engine::GameObject& obj, std::string_view name) {
  for (engine::Transform* child : obj.transform().children()) {
    engine::GameObject& c = child->gameObject();
    if (c.name() == name && !c.isDestroyed()) return &c;
    if (engine::GameObject* found = findBelow(c, name)) return found;
  }
  return nullptr;
}

}  // namespace

engine::GameObject* FindNamedObject(const engine::GameObject& owner, std::string_view name) {
  if (name.empty()) return nullptr;
  if (engine::GameObject* found = findBelow(owner, name)) return found;
  engine::Engine* eng = engine::Engine::tryCurrent();
  return eng ? eng->find(name) : nullptr;
}

}  // namespace volley
