// Character: a fighter in a match, the local player's or a bot's; the same template for both.
#pragma once

// Index (the rules are split over several files, one concern each)
//   Character.cpp            creation, spawn, the per-frame, physics-step and per-second updates,
//                            the guided first game, activation and the small setters
//   CharacterExperience.cpp  experience, levels, kills and kill streaks
//   CharacterEffects.cpp     poisonings, traps, healing, power-ups, bottles, health items, island
//   CharacterDamage.cpp      hits, damage, death, kill credit, second life, giving up, bumping and
//                            the finished-game report

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "catalogues/CharConfig.h"
#include "catalogues/PerkType.h"
#include "catalogues/StatsContainer.h"
#include "combat/Hit.h"
#include "combat/PerksProgress.h"
#include "combat/PowerUpType.h"
#include "match/MatchServices.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class ParticleSystem;
class Transform;
}  // namespace volley::engine
namespace volley::physics {
class CapsuleCollider;
class Rigidbody;
}  // namespace volley::physics

namespace volley {

class BotInput;
class CharSkin;
class CharWeapon;
class CharacterRotatingWeapon;
class PlayerDataUI;
class PlayerInput;
class PowerUp;
class Trap;

class Character : public engine::Component {
 public:
  using DamageSource = ::volley::DamageSource;

  // A running power-up on this fighter.
  struct PowerUpActive {
    PowerUpType type = PowerUpType::None;
    float timeLeft = 0.0f;   // seconds
    float totalTime = 0.0f;  // seconds
  };

  static constexpr int maxPlayerNameLength = 12;
  static constexpr float killStreakTime = 6.0f;

  // The local player is dead and the second-life popup is open.
  static bool meWaitingForAdsLife;
  // Whether a rewarded video is ready for the second-life offer; the advertising service by
  // default. Tests put their own answer here.
  static bool (*IsVideoReady)();

  // --- identity and events
  int viewID = 0;                                  // random in [0, 2147483647) at creation, unique within the match
  engine::Event<int, int> onStatsChanged;          // kills, deaths
  engine::Event<int64_t, int64_t> onChangeHealth;  // health, maxHealth
  engine::Event<int, int, int> onChangeExp;        // exp, targetExp, level
  engine::Event<Character*, Character*> onKill;    // killer, victim; raised on the victim
  engine::Event<Character*> onDead;                // victim
  engine::Event<> onLevelUp;
  engine::Event<PerkType, int> onPerksUpgraded;  // type, new level

  // --- effect objects (found on the template by child name; any may be absent)
  engine::ParticleSystem* poisonParticles = nullptr;
  engine::ParticleSystem* candyPoisonParticles = nullptr;
  engine::ParticleSystem* cloudParticles = nullptr;
  engine::ParticleSystem* stepsParticles[2] = {nullptr, nullptr};  // left, right footprints
  engine::ParticleSystem* collectParticles = nullptr;
  engine::ParticleSystem* healParticle = nullptr;
  engine::ParticleSystem* perkParticle = nullptr;
  engine::ParticleSystem* respawnParticle = nullptr;
  engine::GameObject* powerUpHasteEffect = nullptr;
  engine::GameObject* powerUpRegenerateEffect = nullptr;

  // --- companions on the same object (found at creation)
  CharSkin* skin = nullptr;
  CharWeapon* weapon = nullptr;
  CharacterRotatingWeapon* rotationWeapon = nullptr;
  PlayerInput* input = nullptr;
  BotInput* bot = nullptr;  // present exactly for bots
  physics::CapsuleCollider* col = nullptr;
  physics::Rigidbody* rb = nullptr;
  engine::Transform* t = nullptr;
  engine::Transform* forwardDirection = nullptr;  // the scene object tagged "ForwardDirection"
  PlayerDataUI* playerUI = nullptr;               // null while there is no in-match screen

  // --- configuration and state
  std::unique_ptr<PerksProgress> perksProgress;
  CharConfig charConfigs;
  std::string playerName;
  float moveSpeedFactor = 1.0f;
  float turnSpeed = 1000.0f;  // degrees per second; 540 for bots
  float collisionForce = 10.0f;
  float collisionVelocityDecrease = 25.0f;
  float deathTimer = 0.0f;
  float timeBeforePoison = 2.0f;
  float poisonTimer = 0.0f;
  int poisonDamage = 0;
  engine::Ref<Character> poisonAttacker;
  int candyPoisonDamage = 0;
  float candyPoisonTimer = 0.0f;
  engine::Ref<Character> candyPoisonAttacker;
  float moveSpeed = 0.0f;
  glm::vec3 velocity{0.0f};
  bool Initialized = false;
  bool Spawned = false;
  bool isVictory = false;
  float poisonDamageReductionFactor = 1.0f;
  float weaponDamageReductionFactor = 1.0f;
  float trapsDamageReductionFactor = 1.0f;
  float punchDamageReductionFactor = 1.0f;
  bool isHastePowerUpActive = false;
  bool isRegenPowerUpActive = false;
  bool isQuadDamagePowerUpActive = false;
  bool isCharOnIsland = false;  // no rule sets it
  bool suicied = false;
  LifeOfferType adsForLifeType = LifeOfferType::Ads;
  bool skipPhysicsStep = false;
  glm::vec3 lastPosition{0.0f};
  float healOverTimeCounter = 0.0f;
  int poisonsApplyed = 0;
  int candyPoisonsApplied = 0;
  float poisonApplyTimer = 0.0f;
  float candyPoisonApplyTimer = 0.0f;
  float poisonStep = 0.25f;
  float poisonParticlesTimer = 0.0f;
  float candyPoisonParticlesTimer = 0.0f;
  float timeFromRegeneration = 0.0f;
  float cloudParticlesTimer = 0.0f;
  float nonZeroVelocityTimer = 0.0f;
  float prevAngle = 0.0f;
  int steps = 0;
  glm::vec3 prevPosition{0.0f};
  int Kills = 0;
  int Deaths = 0;
  int killStreakCounter = 0;
  // Engine running time of the last kill; unset until the first kill, so that a first kill is
  // never taken for the second of a streak however early in the process it comes.
  float lastKillTime = 0.0f;
  bool hasKilled = false;
  glm::vec3 collisionVelocity{0.0f};
  bool islandBonusHealTaken = false;
  bool islandBonusPerkTaken = false;
  bool islandBonusDamageTaken = false;
  bool islandBonusMaxHealthTaken = false;
  bool teleportTaken = false;
  std::vector<engine::Ref<Trap>> activeTraps;  // capacity kept across spawns
  float applyTrapDamageTimer = 0.0f;
  std::vector<PowerUpActive> activePowerUps;  // capacity kept across spawns

  // --- read-only properties
  bool isDead() const;
  bool isBot() const { return bot != nullptr; }
  bool isMine() const { return !isBot(); }
  bool isLocalPlayer() const { return true; }
  float GetMoveSpeed() const;
  float BulletSpeed() const;
  float scaleFactor() const { return 1.0f; }
  glm::vec3 position() const;
  engine::Ref<Character> ref() { return gameObject().getComponentRef<Character>(); }

  // --- life cycle and movement (Character.cpp)
  void SpawnRandom(bool firstSpawn);
  void SetActive(bool active);
  void SetHealthPercent(float percent);
  void SetMoveSpeedFactor(float factor) { moveSpeedFactor = factor; }
  float GetMoveSpeedFactor() const { return moveSpeedFactor; }
  void SetCharSkin(int skinId);
  void SetCharWeapons(int weaponId);
  void chooseWeaponSlot(int slotIndex);
  void SetPlayerName(const std::string& name);  // "" → "Player"; cut to 12 characters
  // The fighter's perk handler, subscribed to every new record's onUpgraded.
  void onPerksUpgradedCall(PerkType perkType, int perkLevel);
  // Raises onChangeHealth and shows the health on the panel.
  void raiseHealthChanged();
  // The rules of the running match that the experience curve reads.
  MatchExpRules expRules() const;

  // --- experience, levels, kills (CharacterExperience.cpp)
  void AddExp(int exp);
  void AddKillExp(int victimLevel, bool fake);
  void addKill(bool checkStreak);
  void addDeath();
  void SetGameLevel(int level);
  void SetVictory(bool active);
  void updateMaxHealth();
  void updateScale();

  // --- effects (CharacterEffects.cpp)
  void addHealth(int number);
  void activatePowerUp(PowerUp& powerup);
  bool IsPowerUpActive(PowerUpType type) const;
  float GetPowerUpTimeLeft(PowerUpType type) const;
  void SpawnStepParticles(int stepType);  // left = 1, right = 0

  // --- hits, damage, death (CharacterDamage.cpp)
  // `hit` from this fighter on the registered fighter `toCharViewId`, as weapon damage (whatever
  // hit.source says); an unknown view id is logged and does nothing.
  void ApplyHit(int toCharViewId, const Hit& hit);
  // `hit` taken by this fighter from `from` (null: nobody, e.g. a trap).
  void ApplyDamage(const Hit& hit, Character* from);
  void Suicide();
  void AdsForLife(bool success);
  void RpcCountKillFor(int killerViewId, bool isCriticalDamage);
  void sendFinishGameAnalytics();
  // A hit from `from` on a fighter at `to` is a long shot (the bullseye effect): 7 units or more
  // apart on the ground plane, 7.0 itself included.
  static bool IsLongShot(const glm::vec3& from, const glm::vec3& to);

  // --- engine
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerStay(physics::Collider& other) override;
  void onTriggerExit(physics::Collider& other) override;
  void onCollision(physics::Collision& collision) override;

  // The global-event handlers.
  void onUpdateDelta(float dt);
  void onPhysicsStep();
  void onSecondUpdate();

 private:
  // The last stick reading's facing and its quaternion, and its dust-cloud angle: fighters hold
  // the stick still for many frames, and the same reading gives the same results bit for bit.
  struct TurnMemo {
    glm::vec2 move{0.0f};
    glm::quat frame{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat target{1.0f, 0.0f, 0.0f, 0.0f};
    bool facing = false;  // `target` holds for `move` seen through `frame`
    bool turned = false;  // the wanted direction had a length
  };
  TurnMemo turnMemo_;
  glm::vec2 dustMove_{0.0f};
  float dustAngle_ = 0.0f;
  bool dustKnown_ = false;
  StatsContainer spawnStats_;  // the equipment stats of the last spawn; its room is reused
  // Split over the files of the index; each is one step of the rules named after it.
  void create();
  void chooseSpawnPosition();
  void guidedGameEndCheck();
  void moveByInput(float dt);
  void updateHealOverTime(float dt);
  void updatePoison(float dt);
  void updateCandyPoison(float dt);
  void updateRegeneration(float dt);
  void updateHasteAndQuad();
  void updateDustCloud(float dt);
  void collectBottles();
  void collectCell(int x, int z);
  void applyTrapDamage(float dt);
  void updatePowerUpTimers(float dt);
  void ringPoison();
  void killStreak();
  void myDeath();
  void bump(Character& other);
  void takeIslandMarker(engine::GameObject& marker);
  // A new perk record for charConfigs, with onPerksUpgradedCall subscribed.
  void newPerksProgress();
  // Whether grid cell (x, z) is within reach of `p`; if so, its bottle (if any) is collected.
  bool tryCell(int x, int z, const glm::vec3& p);

  bool tutorialMoveReported = false;  // the guided game's movement step was reported
};

}  // namespace volley
