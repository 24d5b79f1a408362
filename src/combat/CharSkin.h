// CharSkin: the visible side of a fighter (or the lobby character): the skin model and its
// animators, the hand model, the footfalls, and the launch of thrown weapons.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "catalogues/PerkType.h"
#include "combat/Projectile.h"
#include "combat/WeaponInSlot.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class Animator;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace volley::engine

namespace volley {

class Bullet;
class CharStep;
class Character;
class WeaponEffectPivot;
struct SkinData;
struct WeaponView;

// On the fighter's "Skin" child. The skin model and the hand model are pooled copies swapped by
// SetSkin and SetWeapon. Throwing: SpawnBullet asks for a volley, UpdateBullets (every physics
// step of a living owner) launches it 0.075 s later and shows the hand model again near the end
// of the reload.
class CharSkin : public engine::Component {
 public:
  static constexpr float LaunchDelay = 0.075f;     // seconds from the throw animation to the volley
  static constexpr float ShowWeaponBefore = 0.1f;  // reload left when the hand model comes back

  engine::Animator* _animator = nullptr;
  engine::Animator* additionalAnimator = nullptr;  // tagged "AdditinalAnimator", optional
  float speedZ = 0.0f;
  float speedX = 0.0f;
  const ::volley::SkinData* skinData = nullptr;
  engine::GameObject* skinView = nullptr;    // the skin model
  engine::GameObject* weaponView = nullptr;  // the hand model
  engine::Transform* weaponPivot = nullptr;  // the hand point
  const WeaponView* weaponViewData = nullptr;
  engine::Renderer* rend = nullptr;  // the skin model's first renderer
  CharStep* stepper = nullptr;
  Character* owner = nullptr;  // none in the lobby
  WeaponEffectPivot* weaponEffectPivot = nullptr;
  engine::Transform* cameraTarget = nullptr;  // the child "CameraTarget"
  bool initialized = false;
  engine::Transform* t = nullptr;
  bool isRunning = false;
  std::vector<Projectile> projectiles;  // capacity 20, never filled
  std::vector<Projectile> impacts;      // capacity 20, never filled
  engine::ParticleSystem* muzzleFlash = nullptr;
  bool spawnBulletRequest = false;
  float bulletDelayCounter = 0.0f;
  float bulletDelay = LaunchDelay;
  std::vector<engine::Ref<Bullet>> spawnedBullets;  // this fighter's weapons flying or lying

  void Init(Character* owner);
  void SetSkin(int id);
  int SkinId() const;
  const ::volley::SkinData* SkinData() const { return skinData; }
  void SetActive(bool active);
  void SetDeath(bool isDead);
  void SetVictory(bool active);
  void UpdateRun(bool run);
  void SetSpeedFactor(float factor);
  void SetLobby(bool lobby);
  // No camera sees the skin model (true without one).
  bool IsOffScreen() const;
  void MuzzleEffect();

  // --- weapon and throwing
  void SetWeapon(int id);
  void SetThrow();
  void SpawnBullet();
  void UpdateBullets();
  // Returns every weapon of this fighter still flying; stuck ones lie on.
  void DestroyBullets();
  void SetQuadDamageGlow(bool active);
  // The volley of `slot` (nothing if the owner is gone or dead).
  void spawnBulletWithDelay(const WeaponInSlot& slot);
  // One thrown weapon of `slot`; the root at `startPosition`, the model at `viewStartPosition`.
  Bullet* spawnBullet(const WeaponInSlot& slot, Character& owner, Character* dontTouchThisCharacter,
                      glm::vec3 direction, glm::vec3 startPosition, glm::vec3 viewStartPosition, float damageFactor);
  // Four weapons of `slot` from `fromPosition` along +x, −x, +z, −z, sparing `dontTouchThisCharacter`.
  void SpawnGiftBullets(const WeaponInSlot& slot, Character& owner, glm::vec3 fromPosition,
                        Character* dontTouchThisCharacter);
  // A thrown weapon of this fighter was disabled.
  void onBulletDestroyed(Bullet& bullet);
  void setActiveWeaponView(bool active);

  void awake() override;
  void onDestroy() override;

 private:
  void onPerksUpgraded(PerkType type, int level);
  void applyWeaponScale();
  void applyWeaponPose(bool lobby);
  void releaseSkinModel();
  void releaseWeaponModel();
  void onStepLeft();
  void onStepRight();
  void setBool(int32_t id, bool value);
  bool lobby_ = false;
  engine::Ref<Character> subscribedTo_;
};

}  // namespace volley
