// Rigidbody: body settings and motion requests, handed to the physics world at the next step.
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace volley::physics {

namespace {

// Holds a body's settings and motion requests as plain fields until the physics world takes them
// up at its next step or sync; no call here moves the body itself. Setters store the value and
// raise one of several pending flags: settings, velocity, move target and move rotation each have
// their own. Numbers that are not finite are refused before they are stored, so the old value
// stays. A body joins the current world when enabled and leaves it when disabled or destroyed.
uint64_t g_nextBodySerial = 1;

bool finite3(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() : serial_(g_nextBodySerial++) {}

Rigidbody::~Rigidbody() {
  if (world_) world_->removeRigidbody(*this);
}

void Rigidbody::changed() { settingsDirty_ = true; }

void Rigidbody::setBodyType(RigidbodyType type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  changed();
}

// Turning it off affects kinematic bodies only: a static body given false stays static, while one
// given true becomes kinematic.
void Rigidbody::setIsKinematic(bool on) {
  if (on)
    setBodyType(RigidbodyType::Kinematic);
  else if (bodyType_ == RigidbodyType::Kinematic)
    setBodyType(RigidbodyType::Dynamic);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
  if (!finite3(v)) {
    engine::Log::warning("Rigidbody velocity is not a number on '" + gameObject().name() + "'; kept");
    return;
  }
  velocity_ = {v.x, 0.0f, v.z};
  velocityDirty_ = true;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    engine::Log::warning("Rigidbody angular velocity is not a number on '" + gameObject().name() + "'; kept");
    return;
  }
  angularVelocity_ = degreesPerSecond;
  velocityDirty_ = true;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!finite3(force)) {
    engine::Log::warning("Rigidbody force is not a number on '" + gameObject().name() + "'; ignored");
    return;
  }
  // Tested after the finite check, so a bad force is reported even on a body that would ignore it.
  if (bodyType_ != RigidbodyType::Dynamic) return;
  constexpr float kStep = 0.02f;  // seconds a force acts: one fixed step
  glm::vec3 dv = force;
  // With mass 2, a force of 100 adds 100 * 0.02 / 2 = 1 unit per second, an impulse of 100 adds
  // 50, and a velocity change of 100 adds 100. setMass keeps the divisor at 0.001 or more.
  if (mode == ForceMode::Force)
    dv *= kStep / mass_;
  else if (mode == ForceMode::Impulse)
    dv /= mass_;
  // Building on the stored velocity lets several forces before one step add up. Going through
  // setVelocity raises the flag and refuses a sum that overflowed.
  setVelocity(velocity_ + glm::vec3(dv.x, 0.0f, dv.z));
}

glm::vec3 Rigidbody::position() const {
  const glm::vec3 t = transform().position();
  // Until the world has reported a body position, the transform answers for all three axes.
  return hasBodyPosition_ ? glm::vec3(bodyPosition_.x, t.y, bodyPosition_.z) : t;
}

void Rigidbody::MovePosition(const glm::vec3& target) {
  if (!finite3(target)) {
    engine::Log::warning("Rigidbody move target is not a number on '" + gameObject().name() + "'; ignored");
    return;
  }
  // A second request before the step replaces the first; targets do not queue.
  moveTarget_ = target;
  hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  // A quaternion of almost no length has no direction, and normalising it would divide by about
  // zero.
  if (!std::isfinite(rotation.w) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
      !std::isfinite(rotation.z) || glm::length(rotation) < 1e-6f) {
    engine::Log::warning("Rigidbody rotation is not valid on '" + gameObject().name() + "'; ignored");
    return;
  }
  moveRotation_ = glm::normalize(rotation);
  hasMoveRotation_ = true;
}

void Rigidbody::setIsBullet(bool on) {
  if (isBullet_ == on) return;
  isBullet_ = on;
  changed();
}

void Rigidbody::setFreezeRotation(bool on) {
  if (freezeRotation_ == on) return;
  freezeRotation_ = on;
  changed();
}

void Rigidbody::setMass(float kilograms) {
  if (!std::isfinite(kilograms)) return;
  // Zero and negative masses become 0.001 instead of being refused.
  mass_ = std::max(kilograms, 0.001f);
  changed();
}

void Rigidbody::setDrag(float drag) {
  if (!std::isfinite(drag)) return;
  drag_ = std::max(drag, 0.0f);
  changed();
}

void Rigidbody::setAngularDrag(float drag) {
  if (!std::isfinite(drag)) return;
  angularDrag_ = std::max(drag, 0.0f);
  changed();
}

void Rigidbody::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->addRigidbody(*this);
}

void Rigidbody::onDisable() {
  if (world_) world_->removeRigidbody(*this);
}

}  // namespace volley::physics
