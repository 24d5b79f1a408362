// MapColor: tints the map: its material's main texture is one of a list, picked by mapIndex.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace volley::engine {
struct Material;
}

namespace volley {

class MapColor : public engine::Component {
 public:
  // Which texture every map takes (0; a development scene-jump sets 1). Out of range keeps the
  // material as it is.
  static int mapIndex;

  engine::Material* mapColorMaterial = nullptr;  // of the renderer on this object
  std::vector<std::string> textures;             // scene setting

  void awake() override;
};

}  // namespace volley
