// MapColor: the map's main texture by map index.
#include "combat/MapColor.h"

#include "core/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace volley {

int MapColor::mapIndex = 0;

void MapColor::awake() {
  auto* renderer = gameObject().getComponentInChildren<engine::Renderer>(true);
  mapColorMaterial = renderer ? &renderer->material : nullptr;
  if (!mapColorMaterial) return;
  // A debug start of an arena asks for its own colour; otherwise every map takes mapIndex.
  const int index = Core::DebugMapColorIndex >= 0 ? Core::DebugMapColorIndex : mapIndex;
  if (index >= 0 && index < static_cast<int>(textures.size()))
    mapColorMaterial->mainTexture = textures[static_cast<size_t>(index)];
}

}  // namespace volley
