// CharacterRotatingWeapon: the ring of blades that circles a fighter with the RotatingWeapon1
// perk and hurts whoever touches it; RotatingBlade is the blade that reports the touch.
#pragma once

#include <array>
#include <cstdint>

#include "catalogues/PerkType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class Transform;
}
namespace volley::physics {
class Collider;
}

namespace volley {

class Character;

// Added to every fighter at creation and bound with SetChar. The points are children of a child
// "CharacterRotatingWeapon" named "Point1" … "Point5"; an active point holds one pooled blade.
class CharacterRotatingWeapon : public engine::Component {
 public:
  static constexpr int maxPoints = 5;
  static constexpr const char* RingName = "CharacterRotatingWeapon";

  std::array<engine::Transform*, maxPoints> points{};
  std::array<engine::ObjectRef, maxPoints> blades{};  // the blade each point holds, or none
  int activePointsNumber = 0;
  Character* character = nullptr;
  float rotatingSpeed = 1.0f;      // turns per second
  float rotatingValue = 0.0f;      // radians
  float lastFrameRotation = 0.0f;  // the owner's yaw at the previous frame, degrees

  // Binds the owner and follows its RotatingWeapon1 upgrades.
  void SetChar(Character& owner);
  // Blades for the owner's current RotatingWeapon1 level.
  void CheckLevel();
  // No blades.
  void ResetWeapon();
  bool IsDamageApplyed(const Character& forChar) const { return &forChar != character; }
  // The damage of one touch: 40 + 10 per active blade.
  int16_t GetDamage() const;
  Character* GetChar() const { return character; }
  // A blade's trigger volume was entered by `victim`'s body.
  void OnBladeTouched(Character& victim);

  void update() override;
  void onDestroy() override;

 private:
  void ensurePoints();
  void updatePoints();
  void onPerksUpgraded(PerkType type, int level);
  void unsubscribe();
  engine::Ref<Character> subscribedTo_;
  // Frames without blades: the owner's rotation whose yaw lastFrameRotation stands for.
  glm::quat yawRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool yawPending_ = false;
};

// The component of the "RotatingBlade" template: a trigger volume tagged "RotatingWeapon" that
// passes fighters it touches to the ring it hangs under.
class RotatingBlade : public engine::Component {
 public:
  void onTriggerEnter(physics::Collider& other) override;
};

}  // namespace volley
