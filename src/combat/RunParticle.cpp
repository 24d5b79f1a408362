// RunParticle: a particle effect played every `period` seconds, each copy from its own phase.
#include "combat/RunParticle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace volley {

// The frame rate is the player's "FPS60" setting (LocalSettings); decor never overrides it.
void RunParticle::awake() {
  // Purely visual: the phase comes from the cosmetic generator, so matches play the same.
  timer = engine::Random::cosmetic().range(0.0f, period);
  sys = gameObject().getComponentInChildren<engine::ParticleSystem>(true);
}

void RunParticle::update() {
  timer += engine::Time::deltaTime();
  if (timer <= period) return;
  timer = 0.0f;
  if (sys) sys->Play();
}

}  // namespace volley
