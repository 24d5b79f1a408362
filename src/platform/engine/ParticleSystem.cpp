/*
 * Turns play, stop and burst requests into a flag and running totals that others read.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/Transform.h"

namespace volley::engine {

void ParticleSystem::awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  ++plays_;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {}

void ParticleSystem::Emit(int count) {
  // A count of zero or less also keeps the last burst position.
  if (count <= 0) return;
  emitted_ += count;
  lastEmitPosition_ = transform().position();
}

}  // namespace volley::engine
