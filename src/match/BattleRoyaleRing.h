// BattleRoyaleRing: the shrinking ring of the Battle Royale and Arena modes; poisons who stands outside.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "match/GameModeBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley {

namespace engine {
class Transform;
}

// One per map, on the scene's "BattleRoyaleRing" object; its children are the candidate centres
// unless the map names them otherwise. Scales are in ring units: the radius is scale × baseRadius
// metres. The ring only shrinks, at a constant rate, and never moves once placed.
class BattleRoyaleRing : public engine::Component {
 public:
  // --- map values
  float startScale = 100.0f;  // scale when the match is created
  float scaleSpeed = 1.0f;    // scale lost per second while shrinking
  float minScale = 20.0f;     // the ring never gets smaller than this
  float baseRadius = 0.13f;   // metres of radius at scale 1
  // Candidate centres; the ring's children when left empty. A destroyed candidate is skipped.
  std::vector<engine::ObjectRef> spawnPoints;
  // Scene settings: the names of the candidate centres, resolved by Init (children first).
  std::vector<std::string> spawnPointNames;

  // --- match state
  engine::Transform* t = nullptr;
  glm::vec3 randomCenter{0.0f};
  float scale = 0.0f;
  bool startScaling = false;
  bool shown = true;  // the ring's model is drawn

  float radius() const { return scale * baseRadius; }
  // The ring as the rest of the match sees it (centre and current radius).
  RingArea Area() const { return RingArea{randomCenter, radius()}; }

  // Picks the centre: from a random candidate on, visiting each once and wrapping round, the
  // last existing one visited wins. Full scale, not shrinking. The candidates are left where the
  // designer put them when the ring moves.
  void Init();
  // Planar distance to the centre not below the radius: exactly on the edge is outside.
  bool IsOutside(const glm::vec3& position) const;
  // Planar distance to the centre not below `percentage` × the radius.
  bool IsNotCloserThan(const glm::vec3& position, float percentage) const;
  void Show(bool show);

  // The shrinking, once per frame; see update().
  void Shrink(float deltaTime);

  void update() override;
};

}  // namespace volley
