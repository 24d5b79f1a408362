// IslandMarkers: the marker objects of an arena map: the rest island's bonus points, its teleport
// and arrival point, and the walls of the guided first game.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley {

// Plain markers with no behaviour of their own: the fighter reacts to entering their trigger
// volumes.
class HealPoint : public engine::Component {};          // heal to full for a rewarded video
class PerkPoint : public engine::Component {};          // choose a perk for a rewarded video
class DamagePoint : public engine::Component {};        // one damage perk level for a rewarded video
class MaxHealthPoint : public engine::Component {};     // one maximum-health perk level for a video
class NextArenaTeleport : public engine::Component {};  // starts the next arena of a world run

enum class IslandType : int32_t { Start = 0, End = 1 };

// The rest island's arrival point with its four figures and their labels (objects named in the
// scene settings, resolved at awake: children first, then the scene; any may be absent).
class PlayerTeleportPoint : public engine::Component {
 public:
  // Scene settings: object names.
  std::string healCharName, trainerCharName, damageCharName, maxHealthCharName;
  std::string healthLabelName, trainerLabelName, damageLabelName, maxHealthLabelName;

  engine::ObjectRef healChar, trainerChar, damageChar, maxHealthChar;
  engine::ObjectRef healthLabel, trainerLabel, damageLabel, maxHealthLabel;

  // End: the heal and trainer figures and labels shown, the damage and max-health ones hidden;
  // Start: the reverse.
  void SetType(IslandType type);

  void awake() override;
};

// Walls that exist only in the guided first game of a new profile: destroyed at creation in
// every other match.
class TutorialWalls : public engine::Component {
 public:
  void awake() override;
};

}  // namespace volley
