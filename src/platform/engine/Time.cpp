// Time: reads the clock of the current Engine (zeros when there is none).
#include "platform/engine/Time.h"

#include <chrono>

#include "platform/engine/Engine.h"

namespace volley::engine {

namespace {
// Answers clock questions by asking the current Engine at each call, so no engine time is cached
// here. The fixed step is one constant, shared by fixedDeltaTime and by deltaTime while fixed
// steps run.
constexpr float kFixedStep = 0.02f;

double processSeconds() {
  // Set on the first call, so this clock counts from then and not from the launch of the process.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

float Time::deltaTime() {
  const Engine* e = Engine::tryCurrent();
  if (!e) return 0.0f;
  return e->inFixedStep() ? kFixedStep : e->deltaTime();
}

float Time::fixedDeltaTime() { return kFixedStep; }

// Beyond 131072 s (about 36 hours) a float moves in steps of 1/64 s; timeAsDouble keeps the
// precision.
float Time::time() { return static_cast<float>(timeAsDouble()); }

double Time::timeAsDouble() {
  const Engine* e = Engine::tryCurrent();
  return e ? e->time() : 0.0;
}

double Time::realtimeSinceStartup() {
  const Engine* e = Engine::tryCurrent();
  return e ? e->realtime() : processSeconds();
}

int64_t Time::frameCount() {
  const Engine* e = Engine::tryCurrent();
  return e ? e->frameCount() : 0;
}

bool Time::inFixedStep() {
  const Engine* e = Engine::tryCurrent();
  return e && e->inFixedStep();
}

}  // namespace volley::engine
