// Autopilot: the universal bot decisions driving the local player through the input hub.
#include "ai/Autopilot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "combat/Character.h"
#include "combat/InputManager.h"
#include "match/GameCore.h"
#include "match/IslandMarkers.h"
#include "match/MatchServices.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

namespace volley {

namespace {

float planarDistance(const glm::vec3& a, const glm::vec3& b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

constexpr float IslandCornerReach = 0.4f;

}  // namespace

Autopilot::Autopilot(uint32_t seed) : rng_(seed == 0 ? 1u : seed) {
  engine::Input::AddVirtualButton(InputManager::FireButtonName);
}

FightSettings Autopilot::StrongSettings() {
  FightSettings s;
  s.attackPlayer = true;
  s.prioritizeLocalPlayer = false;
  s.bonusChaseRange = 7.0f;
  s.maxChaseDistance = 12.0f;
  s.aimAngle = 6.0f;
  s.randomVector2 = glm::vec2(0.0f);
  s.sightStopsAtTarget = true;
  return s;
}

void Autopilot::write(glm::vec2 stick, bool fire) {
  InputManager::WriteAxis(InputManager::MoveAxisName, stick);
  engine::Input::SetVirtualButton(InputManager::FireButtonName, fire);
}

void Autopilot::release() {
  write({0.0f, 0.0f}, false);
  move_ = glm::vec2(0.0f);
  fire_ = false;
  fight_.ClearPath();
  islandPathChosen_ = false;
}

void Autopilot::followNewLife(Character& me) {
  if (attached_ != &me) {
    fight_ = FightDecisions{};
    fight_.Attach(me, rng_);
    attached_ = &me;
    alive_ = false;
  }
  if (!alive_) {
    fight_.settings = StrongSettings();
    fight_.OnSpawned();
    move_ = glm::vec2(0.0f);
    stuckTimer_ = 0.0f;
    stuckCheckPosition_ = me.position();
    alive_ = true;
  }
}

void Autopilot::step(float deltaTime) {
  // A new match: nothing of the last one carries over (a new fighter may even sit at the old
  // one's address).
  const GameCore* registry = GameCore::IsHere ? GameCore::instance : nullptr;
  if (registry != registry_) {
    registry_ = registry;
    attached_ = nullptr;
    onIsland_ = false;
    islandPathChosen_ = false;
    islandCheckTimer_ = 0.0f;
  }
  Character* me = GameCore::IsHere ? GameCore::Match.Me : nullptr;
  if (!me || !me->Spawned) {
    write({0.0f, 0.0f}, false);
    alive_ = false;
    if (me != attached_) attached_ = nullptr;
    return;
  }
  if (me->isDead()) {
    write({0.0f, 0.0f}, false);
    alive_ = false;
    if (!Character::meWaitingForAdsLife) {
      deadTimer_ = 0.0f;
      return;
    }
    deadTimer_ += deltaTime;
    if (deadTimer_ >= SecondLifeDelay) {
      deadTimer_ = 0.0f;
      // A life more is worth nothing once the match is decided (an arena that ended with the
      // player dead): then the offer is declined and the results follow.
      if (RoomConnection::GameEnded) {
        MatchServices::AnswerLifeOffer(*me, false);
      } else {
        ++secondLives_;
        MatchServices::AnswerLifeOffer(*me, true);
      }
    }
    return;
  }
  deadTimer_ = 0.0f;
  followNewLife(*me);

  if (MatchServices::PerkChoiceReady()) {
    perkTimer_ += deltaTime;
    if (perkTimer_ >= PerkThinkSeconds && MatchServices::ChoosePerk(perksTaken_ % 3)) {
      ++perksTaken_;
      perkTimer_ = 0.0f;
    }
  } else {
    perkTimer_ = 0.0f;
  }

  if (onRestIsland(*me, deltaTime)) {
    walkToTeleport(*me);
    return;
  }
  islandPathChosen_ = false;

  // Pressed against something the path did not know about: choose another destination.
  stuckTimer_ += deltaTime;
  if (stuckTimer_ >= StuckCheckPeriod) {
    const glm::vec3 pos = me->position();
    if (!fight_.targetPlayer && planarDistance(stuckCheckPosition_, pos) < StuckDistance) fight_.ClearPath();
    stuckCheckPosition_ = pos;
    stuckTimer_ = 0.0f;
  }

  fight_.Update(deltaTime, FightOutput{move_, fire_});
  write(move_, fire_);
}

bool Autopilot::onRestIsland(const Character& me, float deltaTime) {
  if (me.isCharOnIsland || onIsland_) return true;  // once there, until the next match
  if (GameCore::TargetGameMode != GameMode::Arena) return false;
  // The island is fenced off from the arena: the teleport can be walked to only from the island.
  // Nothing marks the winner as being there, so look every half second.
  islandCheckTimer_ -= deltaTime;
  if (islandCheckTimer_ > 0.0f) return onIsland_;
  islandCheckTimer_ = IslandCheckPeriod;
  onIsland_ = false;
  engine::Engine* engine = engine::Engine::tryCurrent();
  const NextArenaTeleport* teleport = engine ? engine->findObjectOfType<NextArenaTeleport>() : nullptr;
  const navigation::NavMesh* mesh = navigation::NavMesh::Current();
  if (!teleport || !mesh) return false;
  navigation::PathStatus status = navigation::PathStatus::Failed;
  mesh->CalculatePath(me.position(), teleport->transform().position(), islandCorners_.data(),
                      static_cast<int>(islandCorners_.size()), &status);
  onIsland_ = status == navigation::PathStatus::Complete;
  return onIsland_;
}

void Autopilot::walkToTeleport(Character& me) {
  const glm::vec3 pos = me.position();
  if (!islandPathChosen_) {
    islandPathChosen_ = true;
    islandCornerCount_ = islandCornerIndex_ = 0;
    engine::Engine* engine = engine::Engine::tryCurrent();
    const NextArenaTeleport* teleport = engine ? engine->findObjectOfType<NextArenaTeleport>() : nullptr;
    if (teleport) {
      const glm::vec3 goal = teleport->transform().position();
      const navigation::NavMesh* mesh = navigation::NavMesh::Current();
      navigation::PathStatus status = navigation::PathStatus::Failed;
      if (mesh) {
        islandCornerCount_ =
            mesh->CalculatePath(pos, goal, islandCorners_.data(), static_cast<int>(islandCorners_.size()), &status);
      }
      // Off the walkable surface, or cut short: head straight for it.
      if (status != navigation::PathStatus::Complete || islandCornerCount_ <= 0) {
        islandCorners_[0] = goal;
        islandCornerCount_ = 1;
      }
    }
  }
  while (islandCornerIndex_ < islandCornerCount_ - 1 &&
         planarDistance(pos, islandCorners_[static_cast<size_t>(islandCornerIndex_)]) < IslandCornerReach) {
    ++islandCornerIndex_;
  }
  glm::vec2 stick(0.0f);
  if (islandCornerIndex_ < islandCornerCount_) {
    const glm::vec3 to = islandCorners_[static_cast<size_t>(islandCornerIndex_)] - pos;
    stick = fight_.ToMoveFrame(glm::vec3(to.x, 0.0f, to.z));
  }
  write(stick, false);
}

}  // namespace volley
