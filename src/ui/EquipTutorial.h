// EquipTutorial: the equipment tutorial's flag, a component of the UI root.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

// The guided path shop → first chest → equipment screen → equip. The lobby's steps that start
// and advance it come with the lobby; the currency bar and the back rule read the flag.
class EquipTutorial : public engine::Component {
 public:
  bool IsActive = false;  // in memory only: a restart of the application drops it
};

}  // namespace volley
