// WeaponView: the look of one weapon: its models, how it sits in the hand, icon and sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "catalogues/EquipUpgradeData.h"
#include "platform/engine/Renderer.h"

namespace volley {

// The procedural model of a weapon (file member "model"), the same for the hand model and the
// thrown copy: its shapes in the model's own space, and whether the thrown copy spins in flight.
struct WeaponModel {
  bool Rotating = true;
  std::vector<engine::MeshPart> parts;
};

struct WeaponView {
  int32_t id = 0;                        // the weapon it belongs to
  glm::vec3 defScale{1.0f, 1.0f, 1.0f};  // scale in the hand, before the size perk
  glm::vec3 defPosition{0.0f};           // relative to the hand pivot
  glm::vec3 defRotation{0.0f};           // Euler angles, degrees
  glm::vec3 lobbyPosition{0.0f};         // the pose in the lobby's hand, like the two above
  glm::vec3 lobbyRotation{0.0f};
  std::string icon;            // sprite name
  std::string templateName;    // the model in the hand (file member "template")
  std::string bulletTemplate;  // the copy thrown; "" = none
  EquipUpgradeData upgrades;
  std::string shotAudio;  // clip names
  std::string hitBodyAudio;
  std::string hitGroundAudio;
  WeaponModel model;
};

}  // namespace volley
