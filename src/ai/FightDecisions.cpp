// FightDecisions: ring, target, chase, flight, wandering and bumps of a fighter run by the game.
#include "ai/FightDecisions.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/BonusesSpawner.h"
#include "combat/CharWeapon.h"
#include "combat/Character.h"
#include "combat/PowerUp.h"
#include "match/GameCore.h"
#include "match/WayPoints.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace volley {

namespace {

// Decides each frame where a fighter moves and whether it throws, writing both through
// FightOutput. Attach must come first, since Update does nothing without a fighter and a
// generator. UpdateMovement then picks one behaviour in fixed order: running back into the ring,
// chasing or fleeing from a target, or wandering. Wandering and running inside share a single
// stored path, so the flags isInside and isRunningInside mark when one must drop the path of the
// other. A bump sets Move directly and holds off all behaviours but the ring run for a moment.
constexpr float DirectionEpsilon = 1e-5f;
constexpr float NavSampleRadius = 0.05f;
constexpr float RingDestinationFactor = 0.7f;  // wandering and running inside aim at this share
constexpr int DestinationTries = 10;
constexpr int InsideTries = 4;

// Distance on the ground plane; height is ignored, so a target or corner on a slope counts by its
// x and z alone.
float planarDistance(const glm::vec3& a, const glm::vec3& b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The normalised difference to − from; zero when the two are (almost) the same point.
glm::vec3 worldDirection(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  return length > DirectionEpsilon ? d / length : glm::vec3(0.0f);
}

// The rotation looking along `direction` with +y up; none for a zero direction.
glm::quat lookRotation(const glm::vec3& direction) {
  const float length = glm::length(direction);
  if (length <= DirectionEpsilon) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 d = direction / length;
  // Looking almost straight up or down is parallel to the up vector, which leaves no defined
  // sideways axis, so the identity is returned.
  if (std::abs(d.y) > 0.99999f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::quatLookAtLH(d, glm::vec3(0.0f, 1.0f, 0.0f));
}

// Degrees between two rotations; 0 when they agree within a dot product of 0.999999.
float angleBetween(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative describe the same rotation; the absolute value makes both give
  // the same angle.
  const float dot = std::abs(glm::dot(a, b));
  if (dot > 0.999999f) return 0.0f;
  return 2.0f * std::acos(std::min(dot, 1.0f)) * 57.29578f;
}

engine::Transform* waypointNear(const Character& character) {
  if (!GameCore::Match.Waypoints) return nullptr;
  return GameCore::Match.Waypoints->GetRandomPointNearCharacter(character, 10.0f, nullptr);
}

}  // namespace

void FightDecisions::Attach(Character& self, engine::RandomGenerator& rng) {
  self_ = &self;
  rng_ = &rng;
  hasRing = GameCore::TargetGameMode == GameMode::BattleRoyale || GameCore::TargetGameMode == GameMode::Arena;
  obstacleLayerMask = engine::Layers::GetMask({"Obstacles"});
  obstaclesLayer = engine::Layers::NameToLayer("Obstacles");
  playerObstaclesLayer = engine::Layers::NameToLayer("PlayerObstacles");
  // Drawn once, so a fighter keeps the same pause between throw and next chase for as long as it
  // stays attached.
  pauseTimeAfterShoot = rng.range(0.2f, 1.0f);
  pathFound = false;
}

void FightDecisions::OnSpawned() {
  ClearPath();
  // Spreads the checks of fighters that spawn together over different frames. With a period of 0.4
  // s the first check comes after 0.15 to 0.65 s.
  updateTargetTimer = rng_ ? rng_->range(-0.25f, 0.25f) : 0.0f;
}

void FightDecisions::Update(float deltaTime, FightOutput out) {
  if (!self_ || !rng_) return;
  // Runs before the movement so that a chase in this frame already aims with the current offset.
  UpdateAimingOffset(deltaTime);
  UpdateMovement(deltaTime, out);
}

void FightDecisions::ClearPath() {
  pathFound = false;
  pathLength = 0;
  currentPathPoint = 0;
}

std::optional<RingArea> FightDecisions::CurrentRing() const {
  if (!hasRing || !GameCore::Match.Mode) return std::nullopt;
  return GameCore::Match.Mode->Ring();
}

glm::vec2 FightDecisions::ToMoveFrame(const glm::vec3& worldDirection) const {
  glm::vec3 local = worldDirection;
  if (self_ && self_->forwardDirection) local = glm::inverse(self_->forwardDirection->rotation()) * worldDirection;
  const float length = glm::length(local);
  if (length <= DirectionEpsilon) return glm::vec2(0.0f);
  // Height counts in the length but is then dropped, so a steep direction gives a Move shorter
  // than 1: a local (0.6, 0.8, 0) becomes (0.6, 0).
  return glm::vec2(local.x, local.z) / length;
}

float FightDecisions::weaponRange() const {
  return self_ && self_->weapon ? self_->weapon->chosenSlot().distance : 0.0f;
}

bool FightDecisions::weaponInHands() const {
  return self_ && self_->weapon && self_->weapon->chosenSlot().hasWeaponInHands();
}

bool FightDecisions::ObstacleBetween(const glm::vec3& position) const {
  physics::PhysicsWorld* world = physics::PhysicsWorld::Current();
  if (!world || !self_) return false;
  const glm::vec3 from = self_->position();
  physics::RaycastHit hit;
  if (!world->Raycast(from, position - from, weaponRange(), obstacleLayerMask, hit, false)) return false;
  // With a range of 12, a target at 5 and a wall at 9, the sight is blocked when
  // sightStopsAtTarget is off and free when it is on.
  return !settings.sightStopsAtTarget || hit.distance < glm::length(position - from);
}

bool FightDecisions::samples(const glm::vec3& p) const {
  const navigation::NavMesh* mesh = navigation::NavMesh::Current();
  glm::vec3 ignored;
  return mesh && mesh->SamplePosition(p, NavSampleRadius, ignored);
}

// Replaces the stored path. The old one is cleared first, so a failure leaves no path at all, and
// any status other than Failed is accepted.
bool FightDecisions::computePath(const glm::vec3& to) {
  const navigation::NavMesh* mesh = navigation::NavMesh::Current();
  ClearPath();
  if (!mesh || !self_) return false;
  navigation::PathStatus status = navigation::PathStatus::Failed;
  const int corners = mesh->CalculatePath(self_->position(), to, pathPoints.data(), MaxPathPoints, &status);
  if (status == navigation::PathStatus::Failed || corners <= 0) return false;
  pathLength = corners;
  pathFound = true;
  return true;
}

void FightDecisions::UpdateAimingOffset(float deltaTime) {
  updateRandomOffsetTimer -= deltaTime;
  if (updateRandomOffsetTimer > 0.0f) return;
  // The offset holds for up to a second before it is redrawn, so the aim drifts in steps instead
  // of trembling every frame.
  updateRandomOffsetTimer = rng_->range(0.0f, 1.0f);
  const float x = rng_->range(-0.25f, 0.25f);
  const float z = rng_->range(-0.25f, 0.25f);
  aimingRandomOffset = glm::vec3(x, 0.0f, z);
}

void FightDecisions::UpdateMovement(float deltaTime, FightOutput out) {
  if (Character::meWaitingForAdsLife) targetPlayer = {};
  // Fire has to be renewed each frame; only chase sets it again. Move is not reset here, because
  // fleeing and bumps rely on the earlier value staying in place.
  out.Fire = false;
  runningInsideTimer -= deltaTime;
  if (inputOverrideByCollisionTimer > 0.0f) inputOverrideByCollisionTimer -= deltaTime;
  timerAfterShoot += deltaTime;

  if (const std::optional<RingArea> ring = CurrentRing()) {
    // The ring outranks everything else. With a radius of 20 the run starts at 17 from the centre,
    // and the timer keeps it going for a while after the fighter is back within that limit, which
    // prevents flickering at the edge. The negated comparison also sends a fighter exactly on the
    // limit inside.
    if (!(planarDistance(self_->position(), ring->center) < RingKeepFactor * ring->radius) ||
        runningInsideTimer > 0.0f) {
      inputOverrideByCollisionTimer = 0.0f;
      runInside(*ring, out);
      isRunningInside = true;
      return;
    }
  }
  // Drops the leftover path once after a ring run, so wandering does not follow it.
  if (!isInside) ClearPath();
  isInside = true;

  CheckTarget(deltaTime);

  if (targetPlayer.get()) {
    if (shotTimer > 0.0f) shotTimer -= deltaTime;
    // After a throw shotTimer keeps the chase going briefly although timerAfterShoot is back at 0.
    // With a shot timer of 0.2 and a pause of 0.7, the fighter chases for 0.2 s, flees until 0.7 s
    // have passed, then chases again if it has a weapon in hand and made no other throw.
    if ((weaponInHands() && timerAfterShoot > pauseTimeAfterShoot) || shotTimer > 0.0f) {
      chase(deltaTime, out);
    } else {
      runFromTarget(deltaTime, out);
    }
  } else {
    wander(out);
  }
  isRunningInside = false;
}

void FightDecisions::CheckTarget(float deltaTime) {
  if (Character::meWaitingForAdsLife) {
    targetPlayer = {};
    return;
  }
  updateTargetTimer += deltaTime;
  // Between checks the current target stays, even if it has just died or gone behind a wall.
  if (updateTargetTimer < TargetCheckPeriod) return;
  updateTargetTimer = 0.0f;

  const glm::vec3 pos = self_->position();
  Character* target = targetPlayer.get();
  if (target && target->isDead()) target = nullptr;
  // This distance also limits the search below. If a living target at 6 is dropped because of a
  // wall, only candidates nearer than 6 qualify; without an old target, or with a dead one, the
  // limit is NoDistance.
  float d = NoDistance;
  if (target) d = planarDistance(pos, target->position());
  if (d > settings.maxChaseDistance) target = nullptr;
  if (target && ObstacleBetween(target->position())) target = nullptr;
  if (target) return;
  targetPlayer = {};

  const auto& players = GameCore::PlayersInRoom;
  const int n = static_cast<int>(players.size());
  int meIndex = -1;
  for (int i = 0; i < n; ++i) {
    if (GameCore::Match.Me && players[static_cast<size_t>(i)].get() == GameCore::Match.Me) {
      meIndex = i;
      break;
    }
  }
  // Sets who is looked at first, and the first match wins, not the nearest. With six players and
  // the local one at index 2, the order is 2, 3, 4, 5, 0, 1 when prioritised, else 3, 4, 5, 0, 1,
  // 2. If the local player is not in the list, both start at 0.
  const int start = settings.prioritizeLocalPlayer && settings.attackPlayer ? std::max(meIndex, 0) : meIndex + 1;
  for (int i = 0; i < n; ++i) {
    Character* candidate = players[static_cast<size_t>((start + i) % n)].get();
    if (!candidate || candidate == self_ || candidate->isDead()) continue;
    if (candidate == GameCore::Match.Me && !settings.attackPlayer) continue;
    const float e = planarDistance(pos, candidate->position());
    if (!(e < d) || !(e < settings.maxChaseDistance)) continue;
    // The ray cast comes last, so it is made only for candidates that passed the distance tests.
    if (ObstacleBetween(candidate->position())) continue;
    targetPlayer = candidate->ref();
    return;
  }
}

// Needs a live targetPlayer, which UpdateMovement has checked. While a bump is being worked off it
// neither steers nor throws.
void FightDecisions::chase(float deltaTime, FightOutput out) {
  (void)deltaTime;
  if (inputOverrideByCollisionTimer > 0.0f) return;
  Character* target = targetPlayer.get();
  const glm::vec3 pos = self_->position();
  const glm::vec3 aimAt = target->position() + aimingRandomOffset;
  const glm::vec3 w = worldDirection(pos, aimAt);
  out.Move = ToMoveFrame(w);
  const float a = angleBetween(lookRotation(w), lookRotation(self_->t ? self_->t->forward() : glm::vec3(0, 0, 1)));
  // Range is measured to the target itself, while the angle is taken to the point with the random
  // offset. A weapon range of 10 allows throws below 8.5.
  if (weaponInHands() && planarDistance(pos, target->position()) < ThrowRangeFactor * weaponRange() &&
      a < settings.aimAngle) {
    out.Fire = true;
    shotTimer = rng_->range(0.1f, 0.3f);
    timerAfterShoot = 0.0f;
  }
  // Lets the next flight choose its direction in its first frame.
  updateRunFromTargetTimer = 0.0f;
}

void FightDecisions::runFromTarget(float deltaTime, FightOutput out) {
  updateRunFromTargetTimer -= deltaTime;
  if (updateRunFromTargetTimer > 0.0f || inputOverrideByCollisionTimer > 0.0f) return;
  // The direction is kept for 0.5 to 1.2 s; in between the function returns early and Move stays
  // as it was.
  updateRunFromTargetTimer = rng_->range(0.5f, 1.2f);
  const glm::vec3 away = worldDirection(targetPlayer.get()->position(), self_->position());
  // The bias is added after normalising, so Move can be somewhat longer or shorter than 1.
  out.Move = ToMoveFrame(away) + settings.randomVector2;
}

void FightDecisions::wander(FightOutput out) {
  if (inputOverrideByCollisionTimer > 0.0f) return;
  // Standing still is the default, so a frame that passes a corner or picks a destination has no
  // movement.
  out.Move = glm::vec2(0.0f);
  if (pathFound) {
    const glm::vec3 pos = self_->position();
    if (planarDistance(pos, targetPoint) < CornerReach) {
      ClearPath();
      chooseDestination();
      return;
    }
    if (currentPathPoint >= pathLength) return;
    const glm::vec3& corner = pathPoints[static_cast<size_t>(currentPathPoint)];
    if (planarDistance(pos, corner) < CornerReach) {
      ++currentPathPoint;
    } else {
      out.Move = ToMoveFrame(worldDirection(pos, corner));
    }
    return;
  }
  chooseDestination();
}

// Tries a power-up stand first, then up to ten random points, then a plain waypoint. Each point
// must lie on the navigation mesh and have a path before it is accepted.
void FightDecisions::chooseDestination() {
  const glm::vec3 pos = self_->position();
  if (GameCore::Match.Bonuses) {
    if (PowerUp* stand = GameCore::Match.Bonuses->GetBonusInRaius(pos, settings.bonusChaseRange)) {
      targetPoint = stand->transform().position();
      if (samples(targetPoint) && computePath(targetPoint)) return;
    }
  }
  const std::optional<RingArea> ring = CurrentRing();
  const float r = ring ? RingDestinationFactor * ring->radius : 0.0f;
  targetPoint = glm::vec3(0.0f);

  Character* me = GameCore::Match.Me;
  std::optional<glm::vec3> anchor;
  // The local player serves as anchor only while inside the ring; otherwise destinations are taken
  // straight from the candidates.
  if (me && (!ring || !ring->IsOutside(me->position()))) anchor = me->position();
  const Character& nearWhom = me ? *me : *self_;

  for (int attempt = 0; attempt < DestinationTries; ++attempt) {
    glm::vec3 candidate(0.0f);
    if (ring) {
      const float x = rng_->range(-1.0f, 1.0f);
      const float z = rng_->range(-1.0f, 1.0f);
      // A zero draw gives a zero direction, and the candidate is then the ring's centre.
      const glm::vec3 direction = worldDirection(glm::vec3(0.0f), glm::vec3(x, 0.0f, z));
      candidate = ring->center + direction * rng_->range(0.05f, r);
    } else {
      const engine::Transform* point = waypointNear(nearWhom);
      candidate = point ? point->position() : glm::vec3(0.0f);
      candidate.x += rng_->range(-5.0f, 5.0f);
      candidate.z += rng_->range(-5.0f, 5.0f);
    }
    candidate.y = 0.0f;
    if (anchor) {
      // With an anchor the candidate supplies just a direction. Anchor (2, 0, 0), candidate (12,
      // 0, 0) and distance 6 give (8, 0, 0), so wandering stays around the player.
      const glm::vec3 u = worldDirection(*anchor, candidate);
      const float distance = rng_->range(4.0f, 15.0f);
      targetPoint = glm::vec3(anchor->x + u.x * distance, 0.0f, anchor->z + u.z * distance);
    } else {
      targetPoint = candidate;
    }
    if (samples(targetPoint) && computePath(targetPoint)) return;
  }
  const engine::Transform* point = waypointNear(nearWhom);
  targetPoint = point ? point->position() : glm::vec3(0.0f);
  // The last resort skips the mesh test. If no path is found, pathFound stays false and the next
  // wandering frame chooses again.
  computePath(targetPoint);
}

void FightDecisions::runInside(const RingArea& ring, FightOutput out) {
  // On entry the path still belongs to wandering. Later a path is dropped once its end lies
  // outside the ring, as happens when the ring has changed since the choice.
  if (!isRunningInside) {
    ClearPath();
  } else if (pathFound && pathLength > 0 && ring.IsOutside(pathPoints[static_cast<size_t>(pathLength - 1)])) {
    ClearPath();
  }
  out.Move = glm::vec2(0.0f);
  const glm::vec3 pos = self_->position();
  if (pathFound && pathLength > 0) {
    // Short of the end, the fighter follows the corners and returns; at the end it falls through
    // and picks a new point.
    if (!(planarDistance(pos, pathPoints[static_cast<size_t>(pathLength - 1)]) < InsideCornerReach)) {
      if (currentPathPoint < pathLength) {
        const glm::vec3& corner = pathPoints[static_cast<size_t>(currentPathPoint)];
        if (planarDistance(pos, corner) < InsideCornerReach) {
          ++currentPathPoint;
        } else {
          out.Move = ToMoveFrame(worldDirection(pos, corner));
        }
      }
      isInside = false;
      return;
    }
    ClearPath();
  }
  const float r = RingDestinationFactor * ring.radius;
  bool found = false;
  for (int attempt = 0; attempt < InsideTries && !found; ++attempt) {
    // The points fill a square, yet its corners still lie in the ring: radius 20 gives 14 per axis
    // and about 19.8 to a corner.
    const float x = rng_->range(-r, r);
    const float z = rng_->range(-r, r);
    const glm::vec3 point(ring.center.x + x, 0.0f, ring.center.z + z);
    if (samples(point) && computePath(point)) {
      runningInsideTimer = RunningInsideTime;
      found = true;
    }
  }
  // Heads for the centre without a mesh test. The timer is not started, so the choice holds only
  // while the fighter is beyond the limit.
  if (!found) computePath(glm::vec3(ring.center.x, 0.0f, ring.center.z));
  isInside = false;
}

void FightDecisions::CollisionWithObstacle(const physics::Collision& collision, FightOutput out) {
  const engine::GameObject* other = collision.gameObject();
  if (!other || !self_ || !rng_ || collision.contactCount <= 0) return;
  const int layer = other->layer();
  if (layer != obstaclesLayer && layer != playerObstaclesLayer) return;
  out.Move = ToMoveFrame(collision.GetContact(0).normal);
  // While this timer runs, chase, flight and wandering leave Move alone; a ring run sets it to
  // zero and takes over.
  inputOverrideByCollisionTimer = rng_->range(0.1f, 0.2f);
}

}  // namespace volley
