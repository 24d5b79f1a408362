/*
 * Turns the state of the match into one stick direction and one fire flag per step, then writes
 * both to the input hub. Each way out of step() ends in a write, so no earlier press outlives the
 * step that made it. While the fighter lives, a list of corners gives the walking direction, and
 * an enemy in reach replaces it for aiming without discarding the path. An exhausted corner list
 * is the one signal for a new path: reaching the end, getting stuck, dying and release() all come
 * down to it.
 */
#include "ai/ScriptedPlayer.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/Character.h"
#include "combat/InputManager.h"
#include "match/GameCore.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

namespace volley {

namespace {

glm::vec3 planar(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

float planarDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(planar(b - a)); }

void writeInput(glm::vec2 stick, bool fire) {
  InputManager::WriteAxis(InputManager::MoveAxisName, stick);
  engine::Input::SetVirtualButton(InputManager::FireButtonName, fire);
}

}  // namespace

// A seed of 0 is replaced by 1, so both give the same sequence.
ScriptedPlayer::ScriptedPlayer(uint32_t seed) : rng_(seed == 0 ? 1u : seed) {}

void ScriptedPlayer::release() {
  writeInput({0.0f, 0.0f}, false);
  cornerCount_ = cornerIndex_ = 0;
}

void ScriptedPlayer::step(float deltaTime) {
  Character* me = GameCore::IsHere ? GameCore::Me : nullptr;
  if (!me || !me->Spawned) {
    writeInput({0.0f, 0.0f}, false);
    return;
  }
  if (me->isDead()) {
    writeInput({0.0f, 0.0f}, false);
    cornerCount_ = cornerIndex_ = 0;
    if (!Character::meWaitingForAdsLife) return;
    // The delay runs only while the offer is open. The timer restarts after an answer, so an offer
    // still open is answered again only after another full delay.
    deadTimer_ += deltaTime;
    if (deadTimer_ >= SecondLifeDelay) {
      deadTimer_ = 0.0f;
      ++secondLives_;
      me->AdsForLife(true);
    }
    return;
  }
  deadTimer_ = 0.0f;
  const glm::vec3 pos = me->position();

  // Stuck against something the path did not know about: walk somewhere else.
  stuckTimer_ += deltaTime;
  if (stuckTimer_ >= 1.5f) {
    // Less than 0.3 units in 1.5 s counts as stuck. Zeroing the count puts any index at or past
    // the end, so the test below picks a new path in this same step.
    if (planarDistance(stuckCheckPosition_, pos) < 0.3f) cornerCount_ = 0;
    stuckCheckPosition_ = pos;
    stuckTimer_ = 0.0f;
  }
  while (cornerIndex_ < cornerCount_ && planarDistance(pos, corners_[cornerIndex_]) < 0.4f) ++cornerIndex_;
  if (cornerIndex_ >= cornerCount_) choosePath(*me);

  glm::vec3 want(0.0f);
  if (cornerIndex_ < cornerCount_) want = planar(corners_[cornerIndex_] - pos);
  bool fire = false;
  if (const Character* enemy = nearestEnemy(*me, EnemyReach)) {
    const glm::vec3 toEnemy = planar(enemy->position() - pos);
    want = toEnemy;
    const glm::vec3 facing = planar(me->transform().forward());
    if (glm::length(toEnemy) > 1e-4f && glm::length(facing) > 1e-4f) {
      // The cosine grows as the angle shrinks, hence the >=: the limit of 20 degrees is about
      // 0.94, and an enemy 10 degrees off (about 0.98) is thrown at.
      const float cosAngle = glm::dot(glm::normalize(toEnemy), glm::normalize(facing));
      fire = cosAngle >= std::cos(glm::radians(AimTolerance));
    }
    idleThrowTimer_ = 0.0f;
  } else {
    idleThrowTimer_ += deltaTime;
    if (idleThrowTimer_ >= IdleThrowPeriod) {
      idleThrowTimer_ = 0.0f;
      fire = true;
    }
  }
  writeInput(glm::length(want) > 1e-4f ? stickFor(*me, glm::normalize(want)) : glm::vec2(0.0f), fire);
}

void ScriptedPlayer::choosePath(const Character& me) {
  cornerCount_ = cornerIndex_ = 0;
  const navigation::NavMesh* mesh = navigation::NavMesh::Current();
  if (!mesh || !mesh->IsBuilt()) return;
  const glm::vec3 from = me.position();
  for (int attempt = 0; attempt < 8 && cornerCount_ < 2; ++attempt) {
    const float angle = rng_.range(0.0f, 6.2831853f);
    const float distance = rng_.range(6.0f, 14.0f);
    const glm::vec3 guess = from + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * distance;
    glm::vec3 target;
    if (!mesh->SamplePosition(guess, 3.0f, target)) continue;
    cornerCount_ = mesh->CalculatePath(from, target, corners_, navigation::NavMesh::MaxCorners);
  }
  // The first corner is where the fighter stands.
  cornerIndex_ = cornerCount_ > 1 ? 1 : cornerCount_;
}

const Character* ScriptedPlayer::nearestEnemy(const Character& me, float reach) const {
  const Character* best = nullptr;
  float bestDistance = reach;
  for (const engine::Ref<Character>& ref : GameCore::PlayersInRoom) {
    const Character* other = ref.get();
    if (!other || other == &me || !other->Spawned || other->isDead()) continue;
    const float d = planarDistance(me.position(), other->position());
    if (d < bestDistance) {
      bestDistance = d;
      best = other;
    }
  }
  return best;
}

glm::vec2 ScriptedPlayer::stickFor(const Character& me, const glm::vec3& worldDirection) const {
  // The fighter turns the stick by the scene's forward direction; undo that turn.
  glm::vec3 local = worldDirection;
  if (me.forwardDirection) local = glm::inverse(me.forwardDirection->rotation()) * worldDirection;
  glm::vec2 stick(local.x, local.z);
  const float length = glm::length(stick);
  return length > 1e-4f ? stick / length : glm::vec2(0.0f);
}

}  // namespace volley
