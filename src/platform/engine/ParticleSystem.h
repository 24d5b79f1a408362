// ParticleSystem: an effect that emits particles; headless it keeps what was asked of it.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/DrawList.h"

namespace volley::engine {

// The game plays, stops and bursts effects and sets the start values of the next particles; the
// renderer turns the counts into particles at the effect's transform. Nothing here allocates.
class ParticleSystem : public Component {
 public:
  void Play();
  void Stop();  // stops emitting; particles already out live on
  void Clear();
  // A burst of `count` particles now, at the effect's current transform.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  int64_t emittedCount() const { return emitted_; }  // particles emitted by Emit, ever
  int64_t playCount() const { return plays_; }       // Play calls, ever
  // Where the last burst left from (world space).
  const glm::vec3& lastEmitPosition() const { return lastEmitPosition_; }

  // Start values of the particles emitted next (the footprint rule sets them per footfall).
  float startRotation = 0.0f;  // radians about the view axis
  float startSize = 1.0f;
  bool playOnAwake = false;

  void awake() override;

  // The effects enabled on active objects: what a window turns into particles.
  static const std::vector<ParticleSystem*>& All() { return DrawList<ParticleSystem>::members(); }
  void onEnable() override { DrawList<ParticleSystem>::join(this, drawSlot_); }
  void onDisable() override { DrawList<ParticleSystem>::leave(drawSlot_); }
  ~ParticleSystem() override { DrawList<ParticleSystem>::leave(drawSlot_); }

 private:
  friend class DrawList<ParticleSystem>;
  std::size_t drawSlot_ = DrawList<ParticleSystem>::None;
  bool playing_ = false;
  int64_t emitted_ = 0;
  int64_t plays_ = 0;
  glm::vec3 lastEmitPosition_{0.0f};
};

}  // namespace volley::engine
