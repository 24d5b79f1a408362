/*
 * Animates a fighter without stored clips. AdvancePose() reads the animator and moves the blend
 * weights and clocks in PoseState; RootPose() and PartPose() then compute matrices from that state
 * alone, so they can be called any number of times per frame. Advance the state once a frame
 * before asking for them, or the motion stands still or runs too fast.
 */
#include "platform/desktop/FighterPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Animator.h"
#include "platform/engine/Renderer.h"

namespace volley::desktop {

namespace {

constexpr float Tau = 6.2831853f;
constexpr float ThrowSeconds = 0.35f;
constexpr float VictorySeconds = 1.2f;

// Moves at a constant rate and stops exactly on the target: at rate 6, going from 0 to 1 takes 1/6
// s.
float approach(float value, float target, float rate, float dt) {
  const float step = rate * dt;
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}

float radians(float degrees) { return degrees * 0.017453292f; }

// 0 → 1 → 0 over the throw: a quick wind-up and a slower follow-through.
float throwCurve(float t) {
  if (t >= ThrowSeconds) return 0.0f;
  const float u = t / ThrowSeconds;
  // Peaks at u = 0.3, about 0.1 s in; at u = 0.65 it is back down to 0.5.
  return u < 0.3f ? u / 0.3f : 1.0f - (u - 0.3f) / 0.7f;
}

// The matrices apply right to left: the pivot is moved to the origin, turned about, and moved
// back, so the pivot itself stays put.
glm::mat4 turnAbout(const glm::vec3& pivot, float angle, const glm::vec3& axis) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
  m = glm::rotate(m, angle, axis);
  return glm::translate(m, -pivot);
}

struct Ids {
  int32_t run = engine::Animator::ParameterId("Run");
  int32_t dead = engine::Animator::ParameterId("Dead");
  int32_t lobby = engine::Animator::ParameterId("Lobby_b");
  int32_t speed = engine::Animator::ParameterId("SpeedFactor");
  int32_t throwTrigger = engine::Animator::ParameterId("Throw");
  int32_t victory = engine::Animator::ParameterId("Victory");
};

// Built on the first call and then shared, so the names are looked up once and not every frame.
const Ids& ids() {
  static const Ids i;
  return i;
}

}  // namespace

void AdvancePose(PoseState& s, const engine::Animator& a, float dt) {
  const Ids& id = ids();
  // A long stall advances the pose by a quarter second at most.
  dt = std::clamp(dt, 0.0f, 0.25f);
  const bool running = a.GetBool(id.run);
  const bool dead = a.GetBool(id.dead);
  float speed = a.GetFloat(id.speed);
  // Written as a negation so that NaN is replaced too, along with zero and negative speeds.
  if (!(speed > 0.0f)) speed = 1.0f;
  // Death outranks running: the run fades out even if "Run" is still set.
  s.run = approach(s.run, running && !dead ? 1.0f : 0.0f, 6.0f, dt);
  s.dead = approach(s.dead, dead ? 1.0f : 0.0f, dead ? 3.0f : 5.0f, dt);
  s.lobby = approach(s.lobby, a.GetBool(id.lobby) ? 1.0f : 0.0f, 4.0f, dt);
  // 1.8 step cycles a second at full run and speed 1. The floor of 0.2 keeps the cycle turning at
  // rest, where the zero run weight hides it.
  s.phase = std::fmod(s.phase + dt * Tau * 1.8f * speed * std::max(s.run, 0.2f), Tau);
  s.idle = std::fmod(s.idle + dt, 1000.0f);

  // A changed count restarts the clock, so several throws between two calls show as one. The cap
  // of 10 s is far beyond both animations' lengths, so it reads as finished.
  const int32_t throws = a.TriggerCount(id.throwTrigger);
  if (s.throwsSeen >= 0 && throws != s.throwsSeen)
    s.sinceThrow = 0.0f;
  else
    s.sinceThrow = std::min(s.sinceThrow + dt, 10.0f);
  s.throwsSeen = throws;
  const int32_t victories = a.TriggerCount(id.victory);
  if (s.victoriesSeen >= 0 && victories != s.victoriesSeen)
    s.sinceVictory = 0.0f;
  else
    s.sinceVictory = std::min(s.sinceVictory + dt, 10.0f);
  s.victoriesSeen = victories;
}

glm::mat4 RootPose(const PoseState& s) {
  // The absolute sine peaks twice per cycle, one hop for each leg's step.
  float hop = std::abs(std::sin(s.phase)) * 0.08f * s.run;
  // The added 0.25 keeps the victory bounce between 0 and 0.5, never below the ground.
  if (s.sinceVictory < VictorySeconds) hop += std::sin(s.sinceVictory / VictorySeconds * Tau * 1.5f) * 0.25f + 0.25f;
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, hop + 0.22f * s.dead, 0.0f));
  // Falls on its back about the heels; leans into the run.
  const float ease = s.dead * s.dead * (3.0f - 2.0f * s.dead);
  // The fall is smoothed at both ends: at `dead` 0.25 the ease is about 0.16, or nearly 14
  // degrees.
  m = glm::rotate(m, radians(-88.0f) * ease + radians(8.0f) * s.run, glm::vec3(1.0f, 0.0f, 0.0f));
  return m;
}

glm::mat4 PartPose(const PoseState& s, PartRole role, const engine::MeshPart& part) {
  // Slightly inside the part's upper end: a part 1 high centred at y 0.5 turns about y 0.95.
  const glm::vec3 top = part.position + glm::vec3(0.0f, part.size.y * 0.45f, 0.0f);
  const float swing = std::sin(s.phase) * s.run * (1.0f - s.dead);
  const float victory = s.sinceVictory < VictorySeconds ? 1.0f - s.sinceVictory / VictorySeconds : 0.0f;
  const glm::vec3 xAxis(1.0f, 0.0f, 0.0f), zAxis(0.0f, 0.0f, 1.0f);
  switch (role) {
    case PartRole::LegLeft:
      return turnAbout(top, radians(38.0f) * swing, xAxis);
    case PartRole::LegRight:
      return turnAbout(top, -radians(38.0f) * swing, xAxis);
    case PartRole::ArmLeft: {
      const float out = radians(12.0f) * s.lobby + radians(150.0f) * victory + radians(60.0f) * s.dead;
      // The rightmost turn applies first: the arm is spread sideways, then swung. The swing's sign
      // is opposite to the left leg's, as in a natural stride.
      return turnAbout(top, -radians(32.0f) * swing, xAxis) * turnAbout(top, -out, zAxis);
    }
    case PartRole::ArmRight: {
      const float throwing = throwCurve(s.sinceThrow);
      const float out = radians(150.0f) * victory + radians(60.0f) * s.dead;
      // Mirrors the left arm, with the throw added to the swing; the lobby stance leaves this arm
      // alone.
      return turnAbout(top, radians(32.0f) * swing - radians(130.0f) * throwing, xAxis) * turnAbout(top, out, zAxis);
    }
    case PartRole::Head: {
      const float nod = std::sin(s.idle * 2.2f) * radians(3.0f) * (1.0f - s.run);
      // Pivots at the bottom of the head, so it tips on the neck; the nod fades out as the run
      // fades in.
      return turnAbout(part.position - glm::vec3(0.0f, part.size.y * 0.5f, 0.0f), nod, xAxis);
    }
    case PartRole::Body: {
      const float breathe = 1.0f + std::sin(s.idle * 2.2f) * 0.025f * (1.0f - s.run);
      glm::mat4 m = glm::translate(glm::mat4(1.0f), part.position);
      // Height shrinks as width and depth grow, by up to 2.5 %, so the body does not seem to
      // inflate.
      m = glm::scale(m, glm::vec3(breathe, 1.0f / breathe, breathe));
      return glm::translate(m, -part.position);
    }
    case PartRole::Rigid:
      break;
  }
  return glm::mat4(1.0f);
}

}  // namespace volley::desktop
