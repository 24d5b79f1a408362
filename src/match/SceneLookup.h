// SceneLookup: resolves an object named in a component's scene settings.
#pragma once

#include <string_view>

namespace volley::engine {
class GameObject;
}

namespace volley {

// The object called `name` among the descendants of `owner` (depth first), else the first
// active object of the scene with that name; null for an empty name or when there is none.
engine::GameObject* FindNamedObject(const engine::GameObject& owner, std::string_view name);

}  // namespace volley
