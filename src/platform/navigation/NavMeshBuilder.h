// NavMeshBuilder: builds the current navigation mesh from its scene once the scene has loaded.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/navigation/NavSettings.h"

namespace volley::navigation {

// Placed once in a match scene. It builds NavMesh::Current() in start(), when every object of the
// scene is awake, and clears it again when the scene goes (unless a later build replaced it).
class NavMeshBuilder : public engine::Component {
 public:
  NavSettings settings;
  bool built = false;  // the last attempt succeeded

  void start() override;
  void onDestroy() override;

 private:
  uint64_t generation_ = 0;  // of the build this builder made; 0 for none
};

}  // namespace volley::navigation
