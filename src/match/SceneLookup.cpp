// SceneLookup: the children-then-scene search of named settings.
#include "match/SceneLookup.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace volley {

// Descendants win over a like-named object elsewhere in the scene. Without a current engine the
// second search is skipped and the result is null.
engine::GameObject* FindNamedObject(const engine::GameObject& owner, std::string_view name) {
  if (name.empty()) return nullptr;
  if (engine::Transform* found = owner.transform().findInDescendants(name)) return &found->gameObject();
  engine::Engine* eng = engine::Engine::tryCurrent();
  return eng ? eng->find(name) : nullptr;
}

}  // namespace volley
